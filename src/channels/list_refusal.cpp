// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/list_refusal.h"

#include "channels/channel_fields.h"

namespace bintool {
namespace {

std::string n(std::size_t value) {
    return std::to_string(value);
}

std::string ruleText(const ValueRule& r) {
    switch (r.kind) {
        case RuleKind::Lnb:
            return "5150, 5750, 9750, 10600, 10750 or 11300";
        case RuleKind::Polar:
            return "H or V";
        case RuleKind::Range:
            break;
    }
    return r.high == 1 ? "0 or 1" : n(r.low) + " to " + n(r.high);
}

// The item a refused value belongs to, as a whole list names it.
std::string itemPrefix(const ListRefusal& r) {
    if (r.number == 0 || !r.field) {
        return {};
    }
    const bool satellite = std::holds_alternative<SatelliteField>(*r.field) ||
                           *r.field == ListField{NameOf::Satellite};
    return (satellite ? "Satellite " : "Program ") + n(r.number) + ": ";
}

std::string sentence(const ListRefusal& r) {
    const std::string page = "code page " + n(r.codePage);
    const std::string words = r.field ? std::string(fieldWords(*r.field)) : std::string();
    switch (r.reason) {
        case RefusalReason::None:
            return {};
        case RefusalReason::NothingChanges:
            return "Nothing changes.";
        case RefusalReason::NoSuchSatellite:
            return "There is no satellite " + n(r.number) + ".";
        case RefusalReason::NoSuchProgram:
            return "There is no program " + n(r.number) + ".";
        case RefusalReason::NoProgramSelected:
            return "No program is selected.";
        case RefusalReason::NoProgramGiven:
            return "No program is given.";
        case RefusalReason::FlatHasNoSatellites:
            return "The Flat layout has no satellites.";
        case RefusalReason::GroupedCarriesNoValues:
            return "In the Grouped layout a program carries no satellite values.";
        case RefusalReason::Value:
            return words + ": " + ruleText(r.rule);
        case RefusalReason::NameCharacters:
            return words + ": characters " + page + " cannot hold";
        case RefusalReason::NameTooLong:
            return words + ": at most " + n(r.limit) + " bytes in " + page;
        case RefusalReason::NameEmpty:
            return words + ": an empty name ends the sheet";
        case RefusalReason::NameMakesSatelliteRow:
            return words + ": a name starting with \"#\" makes a satellite row";
        case RefusalReason::TooManyRows:
            return "The sheet would have " + n(r.count) + " data rows; the import takes at most " +
                   n(r.limit) + ".";
        case RefusalReason::TooManySatelliteRows:
            return "The sheet would have " + n(r.count) +
                   " satellite rows; the import takes at most " + n(r.limit) + ".";
        case RefusalReason::TooManyRecords:
            return n(r.count) + " records do not fit the region's " + n(r.limit) +
                   " slots, two of which the import keeps free.";
        case RefusalReason::UncarriedBehindCarried:
            return "Programs that carry no satellite values must stand in front of all others.";
        case RefusalReason::ClipboardEmpty:
            return "The clipboard holds no rows.";
        case RefusalReason::ClipboardTooManyRows:
            return "The clipboard holds " + n(r.count) + " rows; the import takes at most " +
                   n(r.limit) + ".";
        case RefusalReason::ClipboardSatelliteRow:
            return "Line " + n(r.number) + " is a satellite row; only program rows can be pasted.";
        case RefusalReason::LayoutDiffers:
            return "The channel list is not in the layout of the loaded image.";
        case RefusalReason::NoSatelliteLeft:
            return "No satellite is left to take the programs.";
        case RefusalReason::MoveNeedsSatelliteRow:
            return "The move needs a new satellite row for the programs of LNB " +
                   n(r.values.localFre1) + ", DiSEqC " + n(r.values.diseqc) + ", 22K " +
                   n(r.values.tone22K) + ": the sheet would have " + n(r.count) +
                   " data rows; the import takes at most " + n(r.limit) +
                   ". Moves among programs of the same satellite values need no new row.";
    }
    return {};
}

}  // namespace

std::string ListRefusal::text() const {
    return itemPrefix(*this) + sentence(*this);
}

}  // namespace bintool
