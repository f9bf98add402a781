// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "workbook/sheet_cells.h"

namespace bintool {
namespace {

TEST(SheetCells, KeepsOnlyTheRequestedRowsAndColumns) {
    SheetCells cells(SheetRequest{2, 3});
    cells.set(1, 0, "A1");
    cells.set(3, 1, "B3");
    cells.set(4, 0, "below the rows kept");
    cells.set(1, 2, "right of the columns kept");
    cells.set(0, 0, "no row 0");
    EXPECT_EQ(cells.rowCount(), 3u);
    EXPECT_EQ(cells.text(1, 'A'), "A1");
    EXPECT_EQ(cells.text(3, 'B'), "B3");
    EXPECT_EQ(cells.text(2, 'A'), "");
    EXPECT_EQ(cells.text(4, 'A'), "");
    EXPECT_EQ(cells.text(1, 'C'), "");
}

// A file may write the same cell over and over; the last text counts, every other cell keeps
// its own, and the replaced texts do not pile up.
TEST(SheetCells, ACellWrittenAgainKeepsItsLastTextAndTheOthersTheirs) {
    SheetCells cells;
    cells.set(1, 0, "first");
    cells.set(2, 1, "neighbour");
    const std::string big(1000, 'x');
    for (int i = 0; i < 10000; ++i) {
        cells.set(1, 0, big + std::to_string(i));
    }
    cells.set(3, 2, "after");
    EXPECT_EQ(cells.text(1, 'A'), big + "9999");
    EXPECT_EQ(cells.text(2, 'B'), "neighbour");
    EXPECT_EQ(cells.text(3, 'C'), "after");
    cells.set(1, 0, "");
    EXPECT_EQ(cells.text(1, 'A'), "");
    EXPECT_EQ(cells.text(2, 'B'), "neighbour");
}

}  // namespace
}  // namespace bintool
