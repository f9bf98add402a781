// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where both readers put the texts they find: keeps the sheet's memory bounded, whatever a
// file repeats or claims. Texts come converted once, however often they are put.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "workbook/sheet_cells.h"

namespace bintool {

// All kept texts together, after conversion.
inline constexpr std::size_t kMaxSheetTextBytes = 64u << 20;

// "C12" for row 12, column 2.
std::string cellName(std::uint64_t row, std::uint64_t column);

class CellSink {
public:
    explicit CellSink(SheetCells& cells) : cells_(cells) {}

    const SheetCells& cells() const { return cells_; }
    bool keeps(std::uint64_t row, std::uint64_t column) const { return cells_.keeps(row, column); }
    // False with `error` set once the kept texts grow past kMaxSheetTextBytes. A cell past
    // the kept rows costs nothing: the sheet notes only its row.
    bool put(std::uint64_t row, std::uint64_t column, std::string_view text, std::string& error);
    // A cell the file holds as a number; its text counts as the sheet shows it.
    bool putNumber(std::uint64_t row, std::uint64_t column, double number, std::string& error);

private:
    std::size_t keptSize(std::uint64_t row, std::uint64_t column) const;
    bool withinCap(std::string& error) const;

    SheetCells& cells_;
    std::size_t keptBytes_ = 0;
};

}  // namespace bintool
