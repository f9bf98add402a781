// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// RFC 4180 comma-separated text, fed in pieces of any size: quoted fields with "" escapes
// and embedded commas and line breaks; CRLF, LF or CR line ends. Cells of the kept rows and
// columns go into a SheetCells exactly as written, in the form it asks for; past the kept rows,
// reading goes on until a row holds a text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "workbook/sheet_cells.h"

namespace bintool {

// The most characters a spreadsheet cell holds; a longer field is refused, not cut.
inline constexpr std::size_t kCsvMaxCellCharacters = 32767;

class CsvParser {
public:
    explicit CsvParser(SheetCells& cells) : cells_(cells) {}

    // False once the input is refused (see error()) or no later cell is wanted, so the rest
    // need not be fed.
    bool feed(std::string_view bytes);
    // At the end of the input: false with error() when it ends inside a quoted field.
    bool finish();
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterCr };

    void append(char c);
    void endField();
    void endRow();
    // A comma or a line end closes the field; true when c was one of them.
    bool closesField(char c);
    void fail(std::string reason);
    bool done() const { return failed() || !cells_.wantsRowsFrom(row_); }

    SheetCells& cells_;
    State state_ = State::FieldStart;
    std::uint64_t row_ = 1;
    std::uint64_t column_ = 0;  // wide enough for any line length
    std::string field_;
    std::size_t fieldCharacters_ = 0;
    std::string error_;
};

}  // namespace bintool
