// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel workbook, opened once for both passes of an import: the counting pass walks
// column A, the cell pass reads cells by row number and column letter.

#include <cstdint>
#include <string>

#include "workbook/sheet_cells.h"

namespace bintool {

class SpreadsheetReader {
public:
    SpreadsheetReader() = default;
    // A reader over cells already in memory (tests, fuzzing).
    explicit SpreadsheetReader(SheetCells cells) : cells_(std::move(cells)) {}

    // Opens the workbook, whatever its format (.xls, .xlsx, .ods by content, .csv by name),
    // and reads the cells `request` asks for from its sheet "Sheet1" (a .csv's only sheet).
    // On failure error() tells why, in words for the user.
    bool open(const std::string& path, SheetRequest request = {});
    // A source that is no workbook and could not be read: error() tells why.
    void refuse(std::string error) {
        cells_ = SheetCells();
        error_ = std::move(error);
        isOpen_ = false;
    }
    // Whether the last open() succeeded (a reader over cells in memory always is).
    bool isOpen() const { return isOpen_; }
    const std::string& error() const { return error_; }

    // The cell's text as the spreadsheet application shows it, in the requested form; "" for
    // an empty or missing cell. row counts from 1 (the header); column is 'A', 'B', ….
    std::string_view cellText(std::uint32_t row, char column) const {
        return cells_.text(row, column);
    }
    // The cell's number where the file holds the cell as a number; nullopt otherwise.
    std::optional<double> cellNumber(std::uint32_t row, char column) const {
        return cells_.number(row, column);
    }
    const SheetCells& cells() const { return cells_; }

private:
    SheetCells cells_;
    std::string error_;
    bool isOpen_ = true;
};

}  // namespace bintool
