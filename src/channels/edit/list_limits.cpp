// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/list_limits.h"

#include "channels/edit/edit_operations.h"
#include "channels/sheet/sheet_count.h"
#include "image/database_region.h"

namespace bintool {

// Counted as the export writes the sheet: a Flat satellite row wherever the carried values
// change, none in front of programs that carry zeros.
ListSize measureList(const ChannelList& list) {
    ListSize size;
    if (list.layout == DatabaseLayout::Grouped) {
        size.satelliteRows = list.satellites.size();
        // In a Grouped list satellites take up records as well as sheet rows; in a Flat list they
        // take rows only.
        size.records = list.satellites.size() + list.programs.size();
    } else {
        // Starts at zeros, so leading programs that carry zeros need no satellite row. Carried
        // values 0, A, A, B give 2 satellite rows, 6 sheet rows and 4 records.
        CurrentSatellite current{};
        for (const ChannelProgram& p : list.programs) {
            if (p.carried != current) {
                ++size.satelliteRows;
                current = p.carried;
            }
            // Zeros count as misplaced only once a satellite row has been started: 0, A, 0, 0
            // gives 2.
            if (p.carried == CurrentSatellite{} && size.satelliteRows > 0) {
                ++size.misplacedZeros;
            }
        }
        size.records = list.programs.size();
    }
    size.sheetRows = size.satelliteRows + list.programs.size();
    return size;
}

std::vector<char> satelliteRowStarts(const ChannelList& list) {
    std::vector<char> starts;
    CurrentSatellite current{};
    for (const ChannelProgram& p : list.programs) {
        // Must keep the same comparison and the same zero start as measureList, so that for a Flat
        // list the marks add up to its satelliteRows.
        starts.push_back(p.carried != current ? 1 : 0);
        current = p.carried;
    }
    return starts;
}

ListRefusal limitRefusal(const ListSize& after, const ListSize& before, std::uint32_t slots) {
    // Being over a limit refuses only if the edit made it worse. With a limit of 10 and 12 before,
    // 11 and 12 pass and 13 is refused, so a list that is already too long can still be edited and
    // shortened.
    const auto over = [](std::size_t a, std::size_t b, std::size_t limit) {
        return a > limit && a > b;
    };
    // Rows are tested first, so TooManyRows wins when several limits break; Transaction::finish()
    // looks for that reason.
    if (over(after.sheetRows, before.sheetRows, kMaxDataRows)) {
        return ListRefusal::over(RefusalReason::TooManyRows, after.sheetRows, kMaxDataRows);
    }
    if (over(after.satelliteRows, before.satelliteRows, kMaxSatelliteGroups)) {
        return ListRefusal::over(RefusalReason::TooManySatelliteRows, after.satelliteRows,
                                 kMaxSatelliteGroups);
    }
    if (after.records > 0 && over(after.records, before.records, usableRecords(slots))) {
        return ListRefusal::over(RefusalReason::TooManyRecords, after.records, slots);
    }
    if (over(after.misplacedZeros, before.misplacedZeros, 0)) {
        return ListRefusal::because(RefusalReason::UncarriedBehindCarried);
    }
    return {};
}

ListRefusal limitRefusal(const ChannelList& list) {
    // Compared with an empty list, every excess counts as growth, so this form tests the plain
    // limits.
    return limitRefusal(measureList(list), ListSize{}, list.slotCount);
}

std::size_t usableRecords(std::uint32_t slots) {
    // The test keeps the unsigned subtraction from wrapping to a huge number when there are fewer
    // slots than are kept free.
    return slots >= kKeptFreeSlots ? slots - kKeptFreeSlots : 0;
}

// Flat rows grow by a satellite row now and then, records by one a program: the limit with
// less room left is the one a growing list meets first.
DatabaseRoom databaseRoom(const ListSize& size, std::uint32_t slots) {
    DatabaseRoom room{.rowsUsed = size.sheetRows,
                      .rowLimit = kMaxDataRows,
                      .recordsUsed = size.records,
                      .recordLimit = usableRecords(slots),
                      .slotCount = slots};
    // A list already over a limit has no room left rather than a wrapped negative one.
    const auto left = [](std::size_t used, std::size_t limit) {
        return used < limit ? limit - used : 0;
    };
    // With 40 rows and 25 records left, Records binds. On a tie, including no room in either, Rows
    // does.
    room.binding = left(room.recordsUsed, room.recordLimit) < left(room.rowsUsed, room.rowLimit)
                       ? RoomLimit::Records
                       : RoomLimit::Rows;
    return room;
}

DatabaseRoom databaseRoom(const ChannelList& list) {
    return databaseRoom(measureList(list), list.slotCount);
}

DatabaseRoom databaseRoom(const FlashImage& image, DatabaseLayout layout) {
    // The list is measured as the editor would hold it, after empty records are dropped and the
    // layout is changed, so the numbers match those of the list being edited.
    return databaseRoom(editableList(decodeDatabase(image, CodePage{}), layout));
}

std::string capacityText(const DatabaseRoom& room) {
    return std::to_string(room.capacity());
}

}  // namespace bintool
