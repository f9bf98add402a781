// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rejected cells of an import as the window lists them: where each cell is, what it
// held and what the import expects there.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "channels/error_lines.h"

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

}  // namespace bintool
