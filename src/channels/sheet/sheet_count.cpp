// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sheet/sheet_count.h"

namespace bintool {

// Walks down column A once, counting rows and groups together. Names "#A", "x", "y" and an empty
// cell in rows 2 to 5 give lastRow 4 and one group at row 2 with programCount 2.
SheetCount countSheet(const SpreadsheetReader& sheet, std::uint32_t maxLastRow) {
    SheetCount count;
    for (std::uint32_t row = 2; row <= maxLastRow + 1; ++row) {
        const std::string_view name = sheet.cellText(row, 'A');
        if (name.empty()) {
            break;
        }
        count.lastRow = row;
        if (name.front() == '#') {
            count.groups.push_back(SatelliteGroup{row, 0});
        } else if (!count.groups.empty()) {
            ++count.groups.back().programCount;
        }
    }
    return count;
}

}  // namespace bintool
