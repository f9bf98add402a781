// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Satellites with their programs on the clipboard as sheet rows: each satellite row followed
// by its program rows, as the export writes them, so that another list (in this window or
// another image's) takes them in with the import's row rules.

#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_list.h"
#include "channels/edit/edit_operations.h"
#include "channels/sheet/rejected_cells.h"
#include "text/code_page.h"

namespace bintool {

// The satellites' sheet rows, each followed by its programs' rows, columns A to J.
std::string satelliteRowsText(const ChannelList& list, const std::vector<std::size_t>& satellites);

struct PastedSatellite {
    ChannelSatellite satellite;
    std::vector<ChannelProgram> programs;
};

struct PastedSatellites {
    // False when the first row is a program row: the rows are programs to paste as such.
    bool holdsSatellites = false;
    std::vector<PastedSatellite> satellites;  // every row, when no cell was rejected
    std::vector<std::string> errorLines;      // "Line <pasted row> : …", as in Error.log
    std::vector<RejectedCell> rejectedCells;
    NameLoss lostNames;   // characters the code page lacks become "?"
    ListRefusal refusal;  // the paste as a whole, when it cannot be taken
};

// Each satellite row checked with the import's satellite row rules, each program row below it
// with its program row rules (the AudioPid line as `layout` words it); names are cut or
// refused as `autoFitNames` says. A first line that is the sheet's header is skipped.
PastedSatellites parsePastedSatellites(std::string_view utf8Text, const CodePage& codePage,
                                       bool autoFitNames, DatabaseLayout layout);

// The satellites go in before satellite `at` (at the end when past it), each with its
// programs, as one edit; a Flat list has no satellites to add.
EditResult addSatellites(ChannelList& list, std::size_t at,
                         std::vector<PastedSatellite> satellites);

// What an import makes of the rows in a Flat database: the programs alone, each carrying its
// satellite row's first LNB frequency, DiSEqC port and 22K.
std::vector<ChannelProgram> carriedPrograms(std::vector<PastedSatellite> satellites);

}  // namespace bintool
