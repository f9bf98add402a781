// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where an import's rows come from: a channel workbook, or an Enigma2 receiver's settings
// turned into the same sheet.

#include <string>
#include <vector>

#include "channels/enigma2/enigma2_rows.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool {

struct ChannelSource {
    SpreadsheetReader sheet;            // refused with the reason when the source cannot be read
    std::vector<std::string> notes;     // what an Enigma2 source gave and what it left out
    std::vector<std::string> rowNames;  // an Enigma2 source's: where each row from row 2 came from
};

// The files a channel source reads: a workbook itself, or every file of Enigma2 settings
// (see enigma2SourceFiles).
std::vector<std::string> channelSourceFiles(const std::string& path, bool enigma2);

// Reads `path` as an Enigma2 source when it is one (see isEnigma2Source), as a workbook
// otherwise; the selection applies to Enigma2 sources only.
void openChannelSource(ChannelSource& source, const std::string& path,
                       const Enigma2Selection& selection);

}  // namespace bintool
