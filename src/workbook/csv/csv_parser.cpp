// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/csv/csv_parser.h"

#include "workbook/cell_text.h"

namespace bintool {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx: 0xE4 starts a character, 0xB8 does not.
bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Letters as in a sheet, from a column counted from 0. There is no zero digit, hence the n - 1:
// column 27 starts with n = 28, gives 'B', goes on with n = 1, gives 'A', and the name is "AB".
std::string columnName(std::uint64_t column) {
    std::string name;
    for (std::uint64_t n = column + 1; n > 0; n = (n - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return name;
}

}  // namespace

void CsvParser::append(char c) {
    if (!cells_.wants(row_, column_)) {
        return;
    }
    if (!cells_.keeps(row_, column_)) {
        // Past the kept rows only whether the field holds anything counts.
        if (field_.empty()) {
            field_ += c;
        }
        return;
    }
    // Counts characters, not bytes: a continuation byte skips the increment. Character 32,768 is
    // the one that fails, and feed() then stops at the next byte.
    if (startsCharacter(c) && ++fieldCharacters_ > kCsvMaxCellCharacters) {
        fail("cell " + columnName(column_) + std::to_string(row_) + " holds more than " +
             std::to_string(kCsvMaxCellCharacters) + " characters");
        return;
    }
    field_ += c;
}

// Empty fields are not stored but still move the column on, so later cells keep their place.
void CsvParser::endField() {
    if (cells_.wants(row_, column_) && !field_.empty()) {
        cells_.set(row_, static_cast<unsigned>(column_), cells_.storedText(field_));
    }
    field_.clear();
    fieldCharacters_ = 0;
    ++column_;
}

void CsvParser::endRow() {
    // Must run before the row moves on, since it stores the last field under the current row_ and
    // column_.
    endField();
    ++row_;
    column_ = 0;
}

// A non-empty error_ is itself the failed state; the fixed prefix makes sure it is never empty.
void CsvParser::fail(std::string reason) {
    error_ = "the .csv file cannot be read: " + reason;
}

// All progress lives in members, so a piece may end anywhere, even between CR and LF or between
// two quotes.
bool CsvParser::feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (done()) {
            break;
        }
        // The CR has already ended the row. An LF right after it is swallowed, or CRLF would count
        // as two rows; any other character falls through and is handled as the start of a field.
        if (state_ == State::AfterCr) {
            state_ = State::FieldStart;
            if (c == '\n') {
                continue;
            }
        }
        switch (state_) {
            case State::FieldStart:
            case State::Unquoted:
                if (closesField(c)) {
                } else if (c == '"' && state_ == State::FieldStart) {
                    state_ = State::Quoted;
                } else {
                    // A quote inside an unquoted field is kept as written.
                    append(c);
                    state_ = State::Unquoted;
                }
                break;
            case State::Quoted:
                if (c == '"') {
                    state_ = State::QuoteInQuoted;
                } else {
                    append(c);
                }
                break;
            case State::QuoteInQuoted:
                // A quote inside a quoted field either ends it or is the first of a pair, which
                // the next character decides: "a""b" yields a"b.
                if (c == '"') {
                    append(c);
                    state_ = State::Quoted;
                } else if (closesField(c)) {
                } else {
                    // Text after the closing quote joins the field, as spreadsheet programs do.
                    append(c);
                    state_ = State::Unquoted;
                }
                break;
            case State::AfterCr:
                break;
        }
    }
    return !done();
}

bool CsvParser::closesField(char c) {
    if (c == ',') {
        endField();
        state_ = State::FieldStart;
        return true;
    }
    if (c == '\n' || c == '\r') {
        endRow();
        state_ = c == '\r' ? State::AfterCr : State::FieldStart;
        return true;
    }
    return false;
}

bool CsvParser::finish() {
    // Asked before done(), which is true after a failure as well.
    if (failed()) {
        return false;
    }
    if (done()) {
        return true;
    }
    if (state_ == State::Quoted) {
        fail("it ends inside the quoted cell " + columnName(column_) + std::to_string(row_));
        return false;
    }
    // Input ending in a line end is in FieldStart or AfterCr and adds no row. After a trailing
    // comma the open field is empty, so leaving it unclosed loses nothing.
    if (state_ == State::Unquoted || state_ == State::QuoteInQuoted) {
        endRow();  // the last line has no line end
    }
    return true;
}

}  // namespace bintool
