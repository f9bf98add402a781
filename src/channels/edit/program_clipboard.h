// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program rows on the clipboard as a spreadsheet application copies them: tab-separated
// text, one row a line, in the sheet's column order.

#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_list.h"
#include "channels/list_refusal.h"
#include "channels/sheet/rejected_cells.h"
#include "text/code_page.h"

namespace bintool {

// The programs' sheet rows, columns A to J.
std::string programRowsText(const ChannelList& list, const std::vector<std::size_t>& programs);

struct PastedPrograms {
    std::vector<ChannelProgram> programs;  // every row, when no cell was rejected
    std::vector<std::string> errorLines;   // "Line <pasted row> : …", as in Error.log
    std::vector<RejectedCell> rejectedCells;
    NameLoss lostNames;   // characters the code page lacks become "?"
    ListRefusal refusal;  // the paste as a whole, when it cannot be taken
};

// Each line checked with the import's program row rules; with `autoFitNames` names are cut to
// their 12 bytes as the import cuts them, else a longer name is a rejected cell. A first line
// that is the sheet's header is skipped.
PastedPrograms parsePastedPrograms(std::string_view utf8Text, const CodePage& codePage,
                                   bool autoFitNames = true);

}  // namespace bintool
