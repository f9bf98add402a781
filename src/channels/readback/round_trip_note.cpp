// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/readback/round_trip_note.h"

namespace bintool {
namespace {

using std::to_string;

// Puts round-trip notes into English. RoundTripNote::text() chooses between two forms by the row
// number: a note on the whole database is one reason that is already a full sentence, while a
// row's note joins short fragments behind its row number and adds the full stop itself.
std::string counts(std::size_t satellites, std::size_t programs) {
    return to_string(satellites) + " satellites and " + to_string(programs) + " programs";
}

// A new kind needs a case here in the right form: a row's reason has no capital or full stop of
// its own, a database reason has both. The limits in these texts are written out, so they must be
// kept in step with the values the import accepts.
std::string rowReason(const RoundTripReason& r) {
    switch (r.kind) {
        case RoundTrip::CarriedLnb:
            return "programs carry LocalFre1 " + to_string(r.value) +
                   ", which the import refuses in a satellite row";
        case RoundTrip::CarriedDiseqc:
            return "programs carry DiSEqC " + to_string(r.value) + ", which the import refuses";
        case RoundTrip::Longitude:
            return "longitude " + to_string(r.value) + " is above 3600";
        case RoundTrip::Lnb:
            return "LNB frequency " + to_string(r.value) + " is not one the import takes";
        case RoundTrip::Diseqc:
            return "DiSEqC " + to_string(r.value) + " is above 4";
        case RoundTrip::GroupCount:
            return "its group count " + to_string(r.value) + " becomes " + to_string(r.becomes);
        case RoundTrip::UnwrittenBits:
            return "the record holds bits or bytes the import never writes";
        case RoundTrip::EmptyName:
            return "an empty name ends the sheet for the import";
        case RoundTrip::NameMakesSatellite:
            return "a name starting with \"#\" makes it a satellite row";
        case RoundTrip::NameNotInCodePage:
            return "the name is not valid code page " + to_string(r.value);
        case RoundTrip::Fre:
            return "Fre " + to_string(r.value) + " is outside 3000 to 13450";
        case RoundTrip::SymbolRate:
            return "SymbolRate " + to_string(r.value) + " is outside 1 to 45000";
        case RoundTrip::LoadsFlat:
            return "The image loads with the Flat layout, so an import writes Flat records where "
                   "this image holds Grouped ones.";
        case RoundTrip::CountsDiffer:
            // With value 3, programs 40, becomes 3 and programsBecome 38 this reads "The image
            // counts 3 satellites and 40 programs, the sheet holds 3 satellites and 38 programs."
            return "The image counts " + counts(r.value, r.programs) + ", the sheet holds " +
                   counts(r.becomes, r.programsBecome) + ".";
        case RoundTrip::TooManyRows:
            return "The sheet has " + to_string(r.value) +
                   " data rows; the import takes at most 1499.";
        case RoundTrip::TooManySatelliteRows:
            return "The sheet has " + to_string(r.value) +
                   " satellite rows; the import takes at most 100.";
        case RoundTrip::NoFreeSlots:
            return "The " + to_string(r.value) +
                   " records leave fewer than the two free slots the import keeps.";
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

}  // namespace

std::string RoundTripNote::text() const {
    // Only the first reason is used, as the exporter gives each database note exactly one.
    if (row == 0) {
        return reasons.empty() ? std::string() : rowReason(reasons.front());
    }
    std::string text = "Row " + to_string(row) + ": ";
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        // Fre 2000 and SymbolRate 0 in row 5 give "Row 5: Fre 2000 is outside 3000 to 13450;
        // SymbolRate 0 is outside 1 to 45000."
        text += (i ? "; " : "") + rowReason(reasons[i]);
    }
    return text + ".";
}

}  // namespace bintool
