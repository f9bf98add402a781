// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/xls/biff_workbook.h"

#include <algorithm>

#include "workbook/wanted_sheet.h"
#include "workbook/xls/biff_globals.h"
#include "workbook/xls/biff_sheet.h"
#include "workbook/xls/xls_messages.h"

namespace bintool {
namespace {

bool isSheet1(const biff::SheetEntry& sheet) {
    return sheet.kind == biff::kSheetKindWorksheet && isWantedSheet(sheet.name);
}

}  // namespace

bool readBiffWorkbook(std::span<const std::uint8_t> stream, SheetCells& cells, std::string& error) {
    biff::Globals globals;
    if (!biff::readGlobals(stream, globals, error)) {
        return false;
    }
    const auto sheet = std::find_if(globals.sheets.begin(), globals.sheets.end(), isSheet1);
    // Only the strings the sheet's cells name are kept; the table is read through whole, so
    // that a damaged one is refused as before, whatever the sheet uses of it.
    biff::SharedStrings strings;
    if (!strings.read(globals.sharedStringPieces,
                      sheet == globals.sheets.end()
                          ? std::vector<std::uint32_t>{}
                          : biff::sharedStringsUsed(stream, sheet->offset, cells))) {
        error = xls_messages::damaged("a shared string is cut short");
        return false;
    }
    if (sheet == globals.sheets.end()) {
        error = xls_messages::kNoSheet1;
        return false;
    }
    return biff::readSheet(stream, sheet->offset, globals, strings, cells, error);
}

}  // namespace bintool
