// SPDX-License-Identifier: GPL-3.0-or-later
// A Flat list starts a satellite row wherever the values its programs carry change: a move can
// need rows a full list no longer has.
#include <gtest/gtest.h>

#include "channels/edit/list_limits.h"
#include "edit_fixtures.h"

namespace bintool {
namespace {

using test::sample;

// "Above" (zeros), A1 and A2 (Astra's values), H1 and the copies that fill the sheet to 1,499
// rows (Hotbird's).
ChannelList fullFlatList() {
    ChannelList list = sample(DatabaseLayout::Flat, 2000);
    const std::vector<ChannelProgram> copies(kMaxDataRows - measureList(list).sheetRows,
                                             list.programs[3]);
    EXPECT_TRUE(addPrograms(list, ProgramPlace{std::nullopt, list.programs.size()}, copies));
    EXPECT_EQ(measureList(list).sheetRows, kMaxDataRows);
    return list;
}

TEST(FlatMoves, AMoveThatNeedsASatelliteRowNamesItsValues) {
    ChannelList list = fullFlatList();
    const ChannelList before = list;
    const std::size_t last = list.programs.size() - 1;
    // Between A1 and A2: Hotbird's values need a row in front of it, Astra's one behind it.
    const EditResult moved = movePrograms(list, {last}, ProgramPlace{std::nullopt, 2});
    ASSERT_FALSE(moved);
    EXPECT_EQ(moved.refusal.reason, RefusalReason::MoveNeedsSatelliteRow);
    EXPECT_EQ(moved.refusal.values, (CurrentSatellite{10600, 4, 1}));
    EXPECT_EQ(moved.refusal.text(),
              "The move needs a new satellite row for the programs of LNB 10600, DiSEqC 4, 22K 1: "
              "the sheet would have 1501 data rows; the import takes at most 1499. Moves among "
              "programs of the same satellite values need no new row.");
    EXPECT_EQ(list.programs, before.programs);
    EXPECT_FALSE(shiftPrograms(list, {3}, -1)) << "H1 up past A2";
    EXPECT_EQ(shiftPrograms(list, {3}, -1).refusal.reason, RefusalReason::MoveNeedsSatelliteRow);

    // Among programs of the same values nothing needs a row.
    EXPECT_TRUE(movePrograms(list, {last}, ProgramPlace{std::nullopt, 4}));
    EXPECT_TRUE(shiftPrograms(list, {1}, 1));
}

TEST(FlatMoves, OtherEditsKeepTheirOwnRefusal) {
    ChannelList list = fullFlatList();
    EXPECT_EQ(duplicatePrograms(list, {1}).refusal.reason, RefusalReason::TooManyRows);
}

}  // namespace
}  // namespace bintool
