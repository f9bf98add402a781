// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// content.xml of an OpenDocument spreadsheet.

#include <string>
#include <string_view>

#include "workbook/sheet_cells.h"

namespace bintool {

class XmlReader;

// Whether the document body is a spreadsheet; looks no further than the body's start, so the
// beginning of the part is enough.
bool isOdsSpreadsheetContent(std::string_view xml);

// The table named "Sheet1": repeated rows and columns expanded as far as the kept rows and
// columns reach, reading stops past the last kept row.
bool parseOdsContent(std::string_view xml, const std::string& part, SheetCells& cells,
                     std::string& error);
bool parseOdsContent(XmlReader& reader, const std::string& part, SheetCells& cells,
                     std::string& error);

}  // namespace bintool
