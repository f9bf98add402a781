// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An Enigma2 service list as the rows of a channel sheet: the services a selection takes,
// grouped into one satellite row per orbital position and band.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "channels/enigma2/enigma2_source.h"
#include "workbook/sheet_cells.h"
#include "workbook/sheet_writer.h"

namespace bintool {

enum class Enigma2ServiceType { All, Tv, Radio };

struct Enigma2Selection {
    std::optional<std::string> bouquet;  // a userbouquet's file name, its middle part or #NAME
    std::vector<int> positions;          // tenths east; empty takes every position
    Enigma2ServiceType type = Enigma2ServiceType::All;
    bool freeOnly = false;
    bool operator==(const Enigma2Selection&) const = default;
};

// What a selection reads: bouquets only when it names one.
inline Enigma2BouquetNeed bouquetsNeededBy(const Enigma2Selection& selection) {
    return selection.bouquet ? Enigma2BouquetNeed::All : Enigma2BouquetNeed::None;
}

// "19.2E", "30W", "30.0W" in tenths east (0 … 3599).
std::optional<int> parseOrbitalPosition(std::string_view text);
// The other way round: "19.2E", "30.0W".
std::string orbitalPositionText(int tenthsEast);

struct Enigma2Rows {
    std::vector<std::vector<std::string>> rows;  // under the header, UTF-8, from column A
    // Where each row came from ("lamedb line 57, service \"ZDF\""), for the lines that name a
    // refused row: the sheet's rows exist only in memory.
    std::vector<std::string> origins;
    std::size_t satellites = 0;
    std::size_t programs = 0;
    std::vector<Enigma2Note> notes;  // what came in and what was left out
    // Every service left out, for reports: the notes name the first ones of each reason.
    struct LeftOut {
        Enigma2LeftOut reason = Enigma2LeftOut::OtherTypes;
        std::size_t line = 0;                           // its lamedb line
        std::string name;                               // as the lamedb holds it
        Enigma2Refused refused = Enigma2Refused::None;  // for RefusedValues, which value
        unsigned value = 0;
    };
    std::vector<LeftOut> leftOut;
};

// What a source offers to choose from.
struct Enigma2Choices {
    struct Bouquet {
        std::string fileName;  // "userbouquet.favourites.tv": what --bouquet takes for it alone
        std::string name;      // its #NAME
    };
    struct Position {
        int tenthsEast = 0;
        std::string label;  // "19.2E", with the satellites.xml name when there is one
    };
    std::vector<Bouquet> bouquets;
    std::vector<Position> positions;  // of satellite transponders, west to east of 0
};
Enigma2Choices enigma2Choices(const Enigma2Files& files);

// False with `problem` for a lamedb that cannot be read, an unknown bouquet, or a selection
// that takes no service.
bool selectEnigma2Rows(const Enigma2Files& files, const Enigma2Selection& selection,
                       Enigma2Rows& out, Enigma2Note& problem);
// The same with the problem's text.
bool selectEnigma2Rows(const Enigma2Files& files, const Enigma2Selection& selection,
                       Enigma2Rows& out, std::string& error);

// The rows under the sheet's header, as a workbook reader would give them.
SheetCells enigma2Sheet(const Enigma2Rows& rows);
// The same as the sheet the channel export writes: numbers as numbers.
WrittenSheet channelSheetOf(const Enigma2Rows& rows);

}  // namespace bintool
