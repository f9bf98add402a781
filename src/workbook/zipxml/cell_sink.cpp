// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/zipxml/cell_sink.h"

namespace bintool {

// Names cells and feeds texts and numbers into a SheetCells while counting the bytes kept. Both
// put methods charge the new text, take off the one it replaces and ask withinCap, so a cell
// written twice counts once. Rows are 1-based and columns 0-based: column 27 starts with n = 28,
// which gives 'B', then n = 1 puts 'A' in front, so row 3 there is "AB3".
std::string cellName(std::uint64_t row, std::uint64_t column) {
    std::string letters;
    for (std::uint64_t n = column + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters + std::to_string(row);
}

std::size_t CellSink::keptSize(std::uint64_t row, std::uint64_t column) const {
    return cells_.text(static_cast<std::uint32_t>(row), static_cast<unsigned>(column)).size();
}

bool CellSink::withinCap(std::string& error) const {
    if (keptBytes_ > kMaxSheetTextBytes) {
        error = "Sheet1 holds more than " + std::to_string(kMaxSheetTextBytes >> 20) +
                " MiB of text in its first " + std::to_string(cells_.request().rows) + " rows";
        return false;
    }
    return true;
}

bool CellSink::put(std::uint64_t row, std::uint64_t column, std::string_view text,
                   std::string& error) {
    if (!cells_.wants(row, column) || text.empty()) {
        return true;
    }
    if (!keeps(row, column)) {
        cells_.set(row, static_cast<unsigned>(column), text);  // notes the row only
        return true;
    }
    // Charged before it is stored, so a text that breaks the cap never reaches the sheet.
    keptBytes_ += text.size();
    keptBytes_ -= keptSize(row, column);
    if (!withinCap(error)) {
        return false;
    }
    cells_.set(static_cast<std::uint32_t>(row), static_cast<unsigned>(column), text);
    return true;
}

bool CellSink::putNumber(std::uint64_t row, std::uint64_t column, double number,
                         std::string& error) {
    if (!cells_.wants(row, column)) {
        return true;
    }
    // The sheet makes the number's text itself, so its size is known only after storing; the old
    // size must be read first.
    const std::size_t before = keeps(row, column) ? keptSize(row, column) : 0;
    cells_.setNumber(row, static_cast<unsigned>(column), number);
    if (!keeps(row, column)) {
        return true;  // noted the row only
    }
    keptBytes_ += keptSize(row, column);
    keptBytes_ -= before;
    return withinCap(error);
}

}  // namespace bintool
