// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/sheet/sheet_count.h"
#include "import_fixtures.h"

namespace bintool {
namespace {

using test::programRow;
using test::Row;
using test::satelliteRow;

// Flattens the groups to pairs of row and program count in their given order, so that one
// comparison checks rows, counts, order and number of groups.
std::vector<std::pair<std::uint32_t, std::uint16_t>> groupsOf(const SheetCount& count) {
    std::vector<std::pair<std::uint32_t, std::uint16_t>> out;
    for (const SatelliteGroup& g : count.groups) {
        out.emplace_back(g.row, g.programCount);
    }
    return out;
}

TEST(SheetCount, HeaderOnlyGivesLastRowOne) {
    const SheetCount count = countSheet(test::sheetOf({}));
    EXPECT_EQ(count.lastRow, 1u);
    EXPECT_TRUE(count.groups.empty());
    EXPECT_EQ(count.programRows(), 0u);
}

// The header is row 1, so item k of the list, counted from 0, is row k + 2, and the satellites
// stand in rows 4, 6 and 7. Nothing lies between rows 6 and 7, yet the empty group of row 6 is
// still listed. programRows() takes in the two loose rows as well: 2 + 1 + 0 + 3 = 6.
TEST(SheetCount, GroupsCountTheProgramRowsUnderThem) {
    // Rows 2 and 3 stand above the first satellite and belong to no group.
    const SheetCount count = countSheet(
        test::sheetOf({programRow(), programRow(), satelliteRow(), programRow(), satelliteRow(),
                       satelliteRow(), programRow(), programRow(), programRow()}));
    EXPECT_EQ(count.lastRow, 10u);
    EXPECT_EQ(groupsOf(count),
              (std::vector<std::pair<std::uint32_t, std::uint16_t>>{{4, 1}, {6, 0}, {7, 3}}));
    EXPECT_EQ(count.programRows(), 6u);
}

TEST(SheetCount, OnlyAHashAsFirstByteMakesASatelliteRow) {
    const SheetCount count = countSheet(
        test::sheetOf({Row{"#"}, Row{" #Astra"}, Row{"Astra#"}, Row{"#Astra"}, Row{"##"}}));
    EXPECT_EQ(groupsOf(count),
              (std::vector<std::pair<std::uint32_t, std::uint16_t>>{{2, 2}, {5, 0}, {6, 0}}));
}

TEST(SheetCount, TheFirstEmptyNameEndsTheSheet) {
    std::vector<Row> rows(8, programRow());
    rows[5] = Row{"", "11836"};  // row 7: other cells do not count
    // Row 8 is a satellite past the end, so the empty group list below shows that counting stopped
    // at row 7.
    rows[6] = satelliteRow();
    EXPECT_EQ(countSheet(test::sheetOf(rows)).lastRow, 6u);
    EXPECT_TRUE(countSheet(test::sheetOf(rows)).groups.empty());
}

TEST(SheetCount, StopsOneRowPastTheLimit) {
    std::vector<Row> rows(1499, programRow());
    // 1499 rows and the header end at row 1500. With 1600 rows the count halts at 1501, enough to
    // tell a sheet that is too long from a full one.
    EXPECT_EQ(countSheet(test::sheetOf(rows)).lastRow, 1500u);
    rows.resize(1600, programRow());
    EXPECT_EQ(countSheet(test::sheetOf(rows)).lastRow, 1501u);
}

}  // namespace
}  // namespace bintool
