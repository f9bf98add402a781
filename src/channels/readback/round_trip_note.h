// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why an exported sheet would not import back byte for byte, as data: the window words it in
// its own language; text() says it in the core's own words.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bintool {

enum class RoundTrip : std::uint8_t {
    // A row's: the values named are the row's.
    CarriedLnb,          // value: the LocalFre1 flat programs carry
    CarriedDiseqc,       // value: the DiSEqC flat programs carry
    Longitude,           // value
    Lnb,                 // value
    Diseqc,              // value
    GroupCount,          // value becomes `becomes`
    UnwrittenBits,       // the record holds bits or bytes the import never writes
    EmptyName,           // ends the sheet
    NameMakesSatellite,  // starts with "#"
    NameNotInCodePage,   // value: the code page
    Fre,                 // value
    SymbolRate,          // value
    // The database's.
    LoadsFlat,     // a Grouped list the image loads as Flat
    CountsDiffer,  // satellites `value` -> `becomes`, programs `programs` -> `programsBecome`
    TooManyRows,   // value: the sheet's data rows
    TooManySatelliteRows,  // value
    NoFreeSlots,           // value: the records
};

struct RoundTripReason {
    RoundTripReason(RoundTrip kindOf, std::size_t valueOf = 0, std::size_t becomesOf = 0,
                    std::size_t programsOf = 0, std::size_t programsBecomeOf = 0)
        : kind(kindOf),
          value(valueOf),
          becomes(becomesOf),
          programs(programsOf),
          programsBecome(programsBecomeOf) {}

    RoundTrip kind;
    std::size_t value;
    std::size_t becomes;
    std::size_t programs;
    std::size_t programsBecome;
    bool operator==(const RoundTripReason&) const = default;
};

struct RoundTripNote {
    std::size_t row = 0;  // the sheet's row, counted from 1; 0 for the database as a whole
    std::vector<RoundTripReason> reasons;
    bool operator==(const RoundTripNote&) const = default;
    // e.g. "Row 5: Fre 2000 is outside 3000 to 13450."
    std::string text() const;
};

}  // namespace bintool
