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
    // and reads its sheet "Sheet1". On failure error() tells why, in words for the user.
    bool open(const std::string& path);
    const std::string& error() const { return error_; }

    // The cell's text as the spreadsheet application shows it, in code page 936; "" for an
    // empty or missing cell. row counts from 1 (the header); column is 'A' … 'J'.
    const std::string& cellText(std::uint32_t row, char column) const {
        return cells_.text(row, column);
    }

private:
    SheetCells cells_;
    std::string error_;
};

}  // namespace bintool
