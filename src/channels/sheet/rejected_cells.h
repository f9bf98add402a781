// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rejected cells of an import as the window lists them: where each cell is, what it
// held and what the import expects there.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "channels/sheet/error_lines.h"

namespace bintool {

class SpreadsheetReader;

struct RejectedCell {
    std::uint32_t row = 0;
    char column = 'A';
    std::string_view field;  // the sheet's header word for the column
    std::string text;        // the cell as read, UTF-8
    CellError error{};       // the rule it broke, which says what the cell must hold
};

// One entry per error-log line, in log order; lines that name no cell are left out.
std::vector<RejectedCell> rejectedCells(const std::vector<std::string>& errorLines,
                                        const SpreadsheetReader& sheet);

// The same lines naming where each row came from (`rowNames[0]` is row 2) instead of a sheet
// row that exists only in memory, with the cell's text and what it must hold:
// `lamedb line 57, service "ZDF": Program Name Error ("…": a program name of at most 12 bytes)`.
std::vector<std::string> namedRowLines(const std::vector<std::string>& errorLines,
                                       const SpreadsheetReader& sheet,
                                       const std::vector<std::string>& rowNames);

}  // namespace bintool
