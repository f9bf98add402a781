// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the decoder found wrong in a channel database, as data: the window words it in its own
// language; text() says it in the core's own words.

#include <cstddef>
#include <cstdint>
#include <string>

namespace bintool {

enum class ListWarningKind : std::uint8_t {
    RegionOutside,      // the region lies outside the image
    ReadAsGrouped,      // satellite count 0, records of the Grouped form
    CountBeyondRoom,    // item, count, room
    GroupCountsExceed,  // count (sum of group counts), limit (the settings block's count)
    EmptyRecord,        // item, number
    NameNotInCodePage,  // item, number, codePage
};

enum class ListItem : std::uint8_t { Satellite, Program };

struct ListWarning {
    ListWarningKind kind = ListWarningKind::RegionOutside;
    ListItem item = ListItem::Program;
    std::size_t number = 0;  // counted from 1
    std::size_t count = 0;
    std::size_t limit = 0;
    unsigned codePage = 0;

    bool operator==(const ListWarning&) const = default;
    std::string text() const;
};

}  // namespace bintool
