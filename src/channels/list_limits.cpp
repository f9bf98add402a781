// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/list_limits.h"

#include "channels/sheet_count.h"
#include "image/database_region.h"

namespace bintool {

// Counted as the export writes the sheet: a Flat satellite row wherever the carried values
// change, none in front of programs that carry zeros.
ListSize measureList(const ChannelList& list) {
    ListSize size;
    if (list.layout == DatabaseLayout::Grouped) {
        size.satelliteRows = list.satellites.size();
        size.records = list.satellites.size() + list.programs.size();
    } else {
        CurrentSatellite current{};
        for (const ChannelProgram& p : list.programs) {
            if (p.carried != current) {
                ++size.satelliteRows;
                current = p.carried;
            }
            if (p.carried == CurrentSatellite{} && size.satelliteRows > 0) {
                ++size.misplacedZeros;
            }
        }
        size.records = list.programs.size();
    }
    size.sheetRows = size.satelliteRows + list.programs.size();
    return size;
}

std::string limitRefusal(const ListSize& after, const ListSize& before, std::uint32_t slots) {
    const auto over = [](std::size_t a, std::size_t b, std::size_t limit) {
        return a > limit && a > b;
    };
    if (over(after.sheetRows, before.sheetRows, kMaxLastRow - 1)) {
        return "The sheet would have " + std::to_string(after.sheetRows) +
               " data rows; the import takes at most 1499.";
    }
    if (over(after.satelliteRows, before.satelliteRows, kMaxSatelliteGroups)) {
        return "The sheet would have " + std::to_string(after.satelliteRows) +
               " satellite rows; the import takes at most 100.";
    }
    const std::size_t usable = slots >= 2 ? slots - 2 : 0;
    if (after.records > 0 && over(after.records, before.records, usable)) {
        return std::to_string(after.records) + " records do not fit the region's " +
               std::to_string(slots) + " slots, two of which the import keeps free.";
    }
    if (over(after.misplacedZeros, before.misplacedZeros, 0)) {
        return "Programs that carry no satellite values must stand in front of all others.";
    }
    return {};
}

std::string limitRefusal(const ChannelList& list) {
    return limitRefusal(measureList(list), ListSize{}, list.slotCount);
}

}  // namespace bintool
