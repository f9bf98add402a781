// SPDX-License-Identifier: GPL-3.0-or-later
// A selection's rows as the sheet a workbook reader gives and as the export writes it.
#include <algorithm>

#include "channels/enigma2/enigma2_rows.h"
#include "channels/readback/export_channels.h"

namespace bintool {

// Every row is kept: a list only read may run past the import's rows, and the import refuses
// such a sheet by its count all the same.
SheetCells enigma2Sheet(const Enigma2Rows& rows) {
    SheetCells cells(SheetRequest{
        .rows = std::max(kSheetRowsKept, static_cast<std::uint32_t>(rows.rows.size() + 1))});
    const auto& header = channelSheetHeader();
    for (unsigned column = 0; column < header.size(); ++column) {
        cells.set(1, column, std::get<std::string>(header[column]));
    }
    std::uint32_t row = 2;
    for (const auto& cellsOfRow : rows.rows) {
        for (unsigned column = 0; column < cellsOfRow.size(); ++column) {
            cells.set(row, column, cells.storedText(cellsOfRow[column]));
        }
        ++row;
    }
    return cells;
}

WrittenSheet channelSheetOf(const Enigma2Rows& rows) {
    WrittenSheet sheet{"Sheet1", {channelSheetHeader()}};
    for (const auto& cells : rows.rows) {
        std::vector<WrittenCell>& written = sheet.rows.emplace_back();
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const std::string& text = cells[column];
            const bool number = column > 0 && !text.empty() &&
                                text.find_first_not_of("0123456789") == std::string::npos;
            written.push_back(number ? WrittenCell(std::stod(text)) : WrittenCell(text));
        }
    }
    return sheet;
}

}  // namespace bintool
