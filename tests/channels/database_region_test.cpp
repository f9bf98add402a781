// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "image/database_region.h"
#include "import_fixtures.h"

namespace bintool {
namespace {

// Checks where a DatabaseDraft places its records and how commitDatabase puts a finished draft
// into an image. layOut fixes the positions before records are put; without it programs start at
// the front. Each test record repeats a single byte value, so the region's content shows which
// record landed where, and 0xFF marks space that was not written.
RecordBytes recordOf(std::uint8_t value) {
    RecordBytes r;
    r.fill(value);
    return r;
}

// True for an empty span as well, so the length of what is passed matters.
bool allEmpty(std::span<const std::uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0xFF; });
}

TEST(DatabaseDraft, GroupedReservesTheSatelliteSpaceInFrontOfThePrograms) {
    DatabaseDraft draft(24 * 10);
    EXPECT_TRUE(allEmpty(test::regionOf(draft)));
    draft.layOut(DatabaseLayout::Grouped, 3);
    // Three reserved satellites of 24 bytes each put the first program at byte 72.
    EXPECT_EQ(draft.programPosition(), 72u);
    ASSERT_TRUE(draft.putProgram(recordOf(0x22)));
    // Put after the program, yet it lands in front of it: the two kinds of record advance separate
    // positions.
    ASSERT_TRUE(draft.putSatellite(recordOf(0x11)));
    const std::vector<std::uint8_t> region = test::regionOf(draft);
    const std::span<const std::uint8_t> bytes(region);
    EXPECT_TRUE(
        std::all_of(bytes.begin(), bytes.begin() + 24, [](std::uint8_t b) { return b == 0x11; }));
    // Only one of the three reserved slots was used; the other two, bytes 24 to 71, must stay
    // empty rather than be closed up.
    EXPECT_TRUE(allEmpty(bytes.subspan(24, 48)));
    EXPECT_TRUE(std::all_of(bytes.begin() + 72, bytes.begin() + 96,
                            [](std::uint8_t b) { return b == 0x22; }));
    EXPECT_TRUE(allEmpty(bytes.subspan(96)));
    EXPECT_EQ(draft.written().size(), 96u);  // the empty rest is never stored
}

TEST(DatabaseDraft, FlatLeavesBothPositionsAtTheStart) {
    DatabaseDraft draft(24 * 10);
    // The satellite count has no effect here, because a Flat database reserves no satellite
    // records.
    draft.layOut(DatabaseLayout::Flat, 3);
    EXPECT_EQ(draft.programPosition(), 0u);
    EXPECT_EQ(draft.satellitePosition(), 0u);
}

TEST(DatabaseDraft, RoomNeedsTwoFreeSlotsBehindThePrograms) {
    // Of these 119 bytes, 95, 71 and 47 are left after one, two and three programs. Two slots take
    // 48 bytes, so room ends at 47 although one whole slot is still free.
    DatabaseDraft draft(24 * 4 + 23);  // a ragged end is not a slot
    EXPECT_TRUE(draft.hasRoom());
    ASSERT_TRUE(draft.putProgram(recordOf(1)));
    EXPECT_TRUE(draft.hasRoom());
    ASSERT_TRUE(draft.putProgram(recordOf(2)));
    EXPECT_TRUE(draft.hasRoom());  // 71 bytes left
    ASSERT_TRUE(draft.putProgram(recordOf(3)));
    EXPECT_FALSE(draft.hasRoom());  // 47 bytes left
}

TEST(DatabaseDraft, NeverWritesPastItsEnd) {
    DatabaseDraft tiny(30);
    EXPECT_TRUE(tiny.putProgram(recordOf(1)));
    // Six bytes remain, too few for a record, and a refused record must leave them untouched.
    EXPECT_FALSE(tiny.putProgram(recordOf(2)));
    EXPECT_EQ(tiny.written().size(), 24u);
    const std::vector<std::uint8_t> region = test::regionOf(tiny);
    EXPECT_EQ(region.size(), 30u);
    EXPECT_TRUE(allEmpty(std::span(region).subspan(24)));

    DatabaseDraft reserved(48);
    // Reserves 24,000 bytes in a draft of 48. Free space worked out by plain unsigned subtraction
    // would wrap to a huge number and report room.
    reserved.layOut(DatabaseLayout::Grouped, 1000);  // reservation far past the end
    EXPECT_FALSE(reserved.hasRoom());
    EXPECT_FALSE(reserved.putProgram(recordOf(3)));
    EXPECT_TRUE(reserved.written().empty());
}

TEST(CommitDatabase, WritesTheRegionAndTheCountsOfTheLayout) {
    ImageDocument grouped = test::documentWith(10, 3);
    DatabaseDraft draft(24 * 10);
    ASSERT_TRUE(draft.putProgram(recordOf(0x33)));
    ASSERT_TRUE(commitDatabase(grouped.image(), draft, DatabaseLayout::Grouped, 7, 9));
    EXPECT_EQ(test::countAt(grouped, 0x0A), 7);
    EXPECT_EQ(test::countAt(grouped, 0x0C), 9);
    const std::vector<std::uint8_t> expected = test::regionOf(draft);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), test::regionOf(grouped).begin()));
    // The region is 10 slots of 24 bytes, so offset 240 is the first byte behind it and must keep
    // its value.
    EXPECT_EQ(grouped.image().buffer()[test::kRegionStart + 240], 0x5A);  // font region

    ImageDocument flat = test::documentWith(10, 0);
    ASSERT_TRUE(commitDatabase(flat.image(), draft, DatabaseLayout::Flat, 7, 9));
    // The 7 passed for satellites does not reach the settings block in the Flat layout.
    EXPECT_EQ(test::countAt(flat, 0x0A), 0);
    EXPECT_EQ(test::countAt(flat, 0x0C), 9);
}

TEST(CommitDatabase, RefusesADraftOfAnotherSize) {
    ImageDocument document = test::documentWith(10, 3);
    // A copy is needed, because loadedBytes gives the document's current content, which a partial
    // write would change along with the expectation.
    const std::vector<std::uint8_t> before(document.image().loadedBytes().begin(),
                                           document.image().loadedBytes().end());
    ASSERT_FALSE(
        commitDatabase(document.image(), DatabaseDraft(24 * 11), DatabaseLayout::Grouped, 1, 1));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), document.image().loadedBytes().begin()));
}

}  // namespace
}  // namespace bintool
