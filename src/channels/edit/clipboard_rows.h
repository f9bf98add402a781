// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sheet rows as a spreadsheet application puts them on the clipboard: tab-separated text, one
// row a line, in the sheet's column order, read as a sheet the import's row steps can take.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "channels/list_refusal.h"
#include "channels/sheet/rejected_cells.h"
#include "text/code_page.h"
#include "text/name_loss.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool {

struct ClipboardSheet {
    SpreadsheetReader sheet;          // the pasted rows from row 1 on, columns A to J
    std::vector<char> satelliteRows;  // per row: its name starts with "#"
    NameLoss lostNames;               // characters the code page lacks become "?"
    ListRefusal refusal;              // the paste as a whole, when it cannot be taken

    std::size_t rowCount() const { return satelliteRows.size(); }
};

// A first line that is the sheet's header is skipped; more rows than an import takes, or
// none, are refused.
ClipboardSheet readClipboardSheet(std::string_view utf8Text, const CodePage& codePage);

}  // namespace bintool
