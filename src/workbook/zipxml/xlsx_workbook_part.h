// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace bintool {

// Whether the part (or its beginning) is a spreadsheet workbook, by its root element.
bool isXlsxWorkbookPart(std::string_view xml);

// From the workbook part: the relationship id of the sheet named "Sheet1". False with `error`
// set when the part is damaged or holds no such sheet.
bool findXlsxSheetRelationship(std::string_view workbookXml, const std::string& part,
                               std::string& relationshipId, std::string& error);

}  // namespace bintool
