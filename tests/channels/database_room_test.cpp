// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/edit/list_limits.h"
#include "image/image_document.h"
#include "import_fixtures.h"
#include "support/case_name.h"
#include "support/test_images.h"

namespace bintool {
namespace {

// Checks how much room a channel list has under two limits: 1499 sheet rows, and two records fewer
// than the region has slots. A RoomCase gives a list size and a slot count, then the record limit,
// the limit that is reached first and the capacity text expected for them. One test compares these
// figures with databaseRoom, and a second confirms that limitRefusal draws the line at the same
// place. The remaining tests take the room from an image instead of from given numbers.
struct RoomCase {
    const char* name;
    ListSize size;
    std::uint32_t slots;
    std::size_t recordLimit;
    RoomLimit binding;
    const char* capacity;
};

// In the Grouped layout a satellite has a record of its own, so rows and records stay equal.
ListSize grouped(std::size_t satellites, std::size_t programs) {
    return ListSize{.sheetRows = satellites + programs,
                    .satelliteRows = satellites,
                    .records = satellites + programs};
}

// Only programs count as records: flat(40, 1450) has 1490 rows but 1450 records.
ListSize flat(std::size_t satelliteRows, std::size_t programs) {
    return ListSize{
        .sheetRows = satelliteRows + programs, .satelliteRows = satelliteRows, .records = programs};
}

// The binding limit is the one with less left, not the smaller one. With flat(40, 1450), 9 rows
// are left; 1530 slots leave 78 records, so rows bind, while 1460 slots leave 8, so records bind.
// At 1501 slots both limits are 1499, and the tie goes to rows. Without slots the record limit
// stays at 0 instead of going below it.
const RoomCase kRooms[] = {
    // 29 more rows fit, though the region has slots for 1,245 more records.
    {"LargeRegionRowsBind", grouped(30, 1440), 2717, 2715, RoomLimit::Rows, "1499"},
    {"SmallRegionRecordsBind", grouped(2, 10), 100, 98, RoomLimit::Records, "98"},
    {"Slots1500HoldOnly1498", grouped(0, 0), 1500, 1498, RoomLimit::Records, "1498"},
    {"Slots1501HoldTheRowLimit", grouped(0, 0), 1501, 1499, RoomLimit::Rows, "1499"},
    // Flat satellite rows take rows but no record: here they leave less room than records.
    {"FlatSatelliteRowsBindFirst", flat(40, 1450), 1530, 1528, RoomLimit::Rows, "1499"},
    {"FlatRecordsBindFirst", flat(40, 1450), 1460, 1458, RoomLimit::Records, "1458"},
    {"NoSlotsNoRoom", grouped(0, 0), 0, 0, RoomLimit::Records, "0"},
};

class DatabaseRooms : public ::testing::TestWithParam<RoomCase> {};

TEST_P(DatabaseRooms, NameTheLimitThatBindsFirst) {
    const RoomCase& c = GetParam();
    const DatabaseRoom room = databaseRoom(c.size, c.slots);
    EXPECT_EQ(room.rowsUsed, c.size.sheetRows);
    EXPECT_EQ(room.rowLimit, 1499u);
    EXPECT_EQ(room.recordsUsed, c.size.records);
    EXPECT_EQ(room.recordLimit, c.recordLimit);
    EXPECT_EQ(room.binding, c.binding);
    EXPECT_EQ(capacityText(room), c.capacity);
}

// The figure is the limit the edits and the import enforce: a list that fills the binding
// limit is taken, one row or record more is refused.
TEST_P(DatabaseRooms, CapacityIsWhatTheImportTakes) {
    const RoomCase& c = GetParam();
    const DatabaseRoom room = databaseRoom(c.size, c.slots);
    // What is left under the binding limit, such as 1499 - 1470 = 29 for the first case. Adding it
    // to rows and records alike stands for adding programs, which take one of each in both
    // layouts.
    const std::size_t more = room.capacity() - room.used();
    ListSize full = c.size;
    full.sheetRows += more;
    full.records += more;
    // With no slots there is no full list to accept, so only the refusal below is checked.
    if (room.capacity() > 0) {
        EXPECT_TRUE(limitRefusal(full, ListSize{}, c.slots).empty())
            << limitRefusal(full, ListSize{}, c.slots).text();
    }
    ListSize over = full;
    ++over.sheetRows;
    ++over.records;
    EXPECT_FALSE(limitRefusal(over, ListSize{}, c.slots).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DatabaseRooms, ::testing::ValuesIn(kRooms), test::CaseName{});

TEST(DatabaseRoom, OfAnImageCountsItsListAsTheEditorReadsIt) {
    const std::vector<test::Row> rows{test::satelliteRow("#Astra"), test::programRow("A1"),
                                      test::programRow("A2"), test::satelliteRow("#Hotbird"),
                                      test::programRow("H1")};
    ImageDocument document = test::documentWith(50, 3);
    // Uses the same 50 slots as the document, so the copied bytes fill exactly its region.
    const test::Region region = test::imported(rows, DatabaseLayout::Grouped, 50);
    const auto buffer = document.image().buffer();
    std::copy(region.bytes.begin(), region.bytes.end(), buffer.begin() + test::kRegionStart);
    buffer[test::kSettingsOffset + test::kBlockSatCount + 1] = 2;
    // The counts are stored high byte first. documentWith leaves a program count of 0x1234, so
    // without clearing the high byte it would read as 0x1203 instead of 3.
    buffer[test::kSettingsOffset + test::kBlockProgCount] = 0;
    buffer[test::kSettingsOffset + test::kBlockProgCount + 1] = 3;
    const DatabaseRoom room = databaseRoom(document.image(), DatabaseLayout::Grouped);
    EXPECT_EQ(room.rowsUsed, 5u);
    EXPECT_EQ(room.recordsUsed, 5u);
    // Two fewer than the 50 slots. That leaves 43 records against 1494 rows, so records bind.
    EXPECT_EQ(room.recordLimit, 48u);
    EXPECT_EQ(room.slotCount, 50u);
    EXPECT_EQ(room.binding, RoomLimit::Records);
}

// Without the marker the region's start lies behind its end: nothing can be written there.
TEST(DatabaseRoom, RegionOutsideTheImageHasNone) {
    FlashImage image;
    // Loading must still succeed without the marker; only the room comes out as zero.
    ASSERT_TRUE(image.loadBytes(test::buildImage({.markerAt = -1}), "image.bin"));
    EXPECT_EQ(capacityText(databaseRoom(image, DatabaseLayout::Flat)), "0");
}

}  // namespace
}  // namespace bintool
