// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why an edit, a paste or a whole channel list is refused, as data: the window words it in its
// own language and names a field as its column does; text() says it in the core's own words.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "channels/records.h"

namespace bintool {

enum class SatelliteField : std::uint8_t;
enum class ProgramField : std::uint8_t;
enum class NameOf : std::uint8_t { Satellite, Program };

// A value of a satellite or program row, or its name.
using ListField = std::variant<SatelliteField, ProgramField, NameOf>;

// What the import takes in a field: a range, one of the LNB frequencies, or H/V.
enum class RuleKind : std::uint8_t { Range, Lnb, Polar };
struct ValueRule {
    RuleKind kind = RuleKind::Range;
    unsigned low = 0;
    unsigned high = 0;
    bool operator==(const ValueRule&) const = default;
};

enum class RefusalReason : std::uint8_t {
    None,
    NothingChanges,
    NoSuchSatellite,  // number
    NoSuchProgram,    // number
    NoProgramSelected,
    NoProgramGiven,
    FlatHasNoSatellites,
    GroupedCarriesNoValues,  // a program's satellite values in the Grouped layout
    Value,                   // field, rule
    NameCharacters,          // field, codePage
    NameTooLong,             // field, limit (bytes), codePage
    NameEmpty,               // ends the sheet
    NameMakesSatelliteRow,   // starts with "#"
    TooManyRows,             // count, limit
    TooManySatelliteRows,    // count, limit
    TooManyRecords,          // count, limit (the region's slots, two kept free)
    UncarriedBehindCarried,  // Flat: programs carrying zeros behind others
    ClipboardEmpty,
    ClipboardTooManyRows,   // count, limit
    ClipboardSatelliteRow,  // number (the line)
    LayoutDiffers,          // the list is not in the image's layout
    NoSatelliteLeft,        // deleting every satellite while keeping their programs
    // Flat: a move puts programs of `values` where a new satellite row must start; count,
    // limit (rows)
    MoveNeedsSatelliteRow,
};

struct ListRefusal {
    RefusalReason reason = RefusalReason::None;
    std::optional<ListField> field;
    ValueRule rule{};
    // A satellite, program or clipboard line, counted from 1. With a field: the list's item
    // whose value is refused, none (0) when the refusal concerns a value being typed.
    std::size_t number = 0;
    std::size_t count = 0;
    std::size_t limit = 0;
    unsigned codePage = 0;
    CurrentSatellite values{};  // a Flat satellite row's values

    static ListRefusal because(RefusalReason reason, std::size_t number = 0) {
        ListRefusal r;
        r.reason = reason;
        r.number = number;
        return r;
    }
    static ListRefusal over(RefusalReason reason, std::size_t count, std::size_t limit) {
        ListRefusal r = because(reason);
        r.count = count;
        r.limit = limit;
        return r;
    }
    static ListRefusal about(RefusalReason reason, ListField field) {
        ListRefusal r = because(reason);
        r.field = field;
        return r;
    }

    bool empty() const { return reason == RefusalReason::None; }
    bool operator==(const ListRefusal&) const = default;
    // One sentence in the words of the import's error lines, e.g. "Program Fre: 3000 to 13450".
    std::string text() const;
};

}  // namespace bintool
