// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One sheet row as a row step sees it: its cell texts, and the log for the cells it rejects.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "channels/sheet/error_lines.h"
#include "channels/sheet/error_log.h"
#include "channels/sheet/numeric_cell.h"
#include "text/code_page.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool {

class RowCells {
public:
    RowCells(const SpreadsheetReader& sheet, std::uint32_t row, const CodePage& codePage,
             ErrorLog& log)
        : sheet_(sheet), row_(row), codePage_(codePage), log_(log) {}

    // The cell's text in the receiver's code page: every length and test counts its bytes.
    // Valid until the next call; most cells are ASCII, which every code page holds as it is.
    std::string_view text(char column) {
        const std::string_view utf8 = sheet_.cellText(row_, column);
        if (std::all_of(utf8.begin(), utf8.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            return utf8;
        }
        converted_ = codePage_.fromUtf8(utf8);
        return converted_;
    }
    const CodePage& codePage() const { return codePage_; }
    std::uint32_t row() const { return row_; }

    // Logs the cell's line unless `accepted`; returns `accepted`.
    bool check(bool accepted, CellError error) {
        if (!accepted) {
            log_.append(errorLine(error, row_));
        }
        return accepted;
    }

    // The numeric-cell rule: the field is staged before any test, so a rejected cell still
    // leaves its converted value behind; the range test runs only on digits-only text, and on
    // the whole converted value. White space, signs and digits are the same bytes in UTF-8 and
    // in every code page, and nothing else is one of them in either, so the UTF-8 text gives
    // the same value and test. A cell the file holds as a number is read as that number.
    template <typename Field, typename Stage, typename InRange>
    bool numeric(char column, CellError error, Field& staged, Stage stage, InRange inRange) {
        const std::optional<double> number = sheet_.cellNumber(row_, column);
        const NumericCell cell =
            number ? readNumericCell(*number) : readNumericCell(sheet_.cellText(row_, column));
        staged = stage(cell.value);
        return check(cell.digitsOnly && inRange(cell.value), error);
    }

private:
    const SpreadsheetReader& sheet_;
    std::uint32_t row_;
    const CodePage& codePage_;
    ErrorLog& log_;
    std::string converted_;
};

}  // namespace bintool
