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

// A number cell shows its text and keeps its number, also when the texts are compacted; a
// text written over it leaves no number behind.
TEST(SheetCells, ANumberCellKeepsItsNumberBesideItsText) {
    SheetCells cells;
    cells.setNumber(1, 0, 11778.5);
    cells.set(1, 1, "11778.5");
    cells.setNumber(2, 2, -1e300);
    EXPECT_EQ(cells.text(1, 'A'), "11778.5");
    EXPECT_EQ(cells.number(1, 'A'), 11778.5);
    EXPECT_EQ(cells.number(1, 'B'), std::nullopt);
    EXPECT_EQ(cells.number(2, 'A'), std::nullopt);
    EXPECT_EQ(cells.number(9, 'A'), std::nullopt);
    const std::string big(1000, 'x');
    for (int i = 0; i < 200; ++i) {
        cells.set(3, 0, big);
        cells.setNumber(2, 1, i);
    }
    EXPECT_EQ(cells.text(2, 'C'), "-1E+300");
    EXPECT_EQ(cells.number(2, 'C'), -1e300);
    EXPECT_EQ(cells.text(2, 'B'), "199");
    EXPECT_EQ(cells.number(2, 'B'), 199);
    // A text once shown is not shown again for a number written over it.
    cells.setNumber(2, 1, 0.25);
    EXPECT_EQ(cells.text(2, 'B'), "0.25");
    // Texts of several number cells are held at once.
    const std::string_view first = cells.text(1, 'A');
    const std::string_view second = cells.text(2, 'C');
    EXPECT_EQ(first, "11778.5");
    EXPECT_EQ(second, "-1E+300");
    EXPECT_EQ(cells.number(1, 'A'), 11778.5);
    cells.set(1, 0, "text");
    EXPECT_EQ(cells.text(1, 'A'), "text");
    EXPECT_EQ(cells.number(1, 'A'), std::nullopt);
}

// Past the kept rows a number is a value like any text: the sheet notes its row.
TEST(SheetCells, ANumberPastTheKeptRowsIsNoted) {
    SheetCells cells(SheetRequest{2, 3});
    cells.setNumber(5, 0, 0);
    cells.setNumber(4, 1, 7);
    EXPECT_EQ(cells.firstRowPast(), 4u);
    EXPECT_EQ(cells.rowCount(), 0u);
}

}  // namespace
}  // namespace bintool
