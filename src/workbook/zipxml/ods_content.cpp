// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/zipxml/ods_content.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "text/display_path.h"
#include "workbook/capped_text.h"
#include "workbook/cell_text.h"
#include "workbook/wanted_sheet.h"
#include "workbook/zipxml/cell_sink.h"
#include "workbook/zipxml/number_text.h"
#include "workbook/zipxml/xml_reader.h"

namespace bintool {
namespace {

// Reads the cells of Sheet1 out of OpenDocument content.xml in one forward pass over an XmlReader.
// ContentParser works down level by level: parse finds the table, readTable its rows, readRow the
// cells and readCell a number or a text, which readParagraphs and readInline gather. A level reads
// to the end element at its own depth, so the level above goes on with the next sibling. A
// finished row goes to the CellSink for each kept row it repeats over. A failing level leaves its
// reason in error_, or leaves that empty when the XML itself gave out, and parse picks the
// message.
constexpr std::string_view kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kDrawNs = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
constexpr std::string_view kCalcExtNs =
    "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

// Any count at or above this reaches past every kept row and column alike.
constexpr std::uint64_t kRepeatCeiling = 1u << 30;

// One kept cell of a table row: its text, and its number where it holds one.
struct RowCell {
    std::string text;
    std::optional<double> number;
};
using RowTexts = std::vector<RowCell>;

// Good for a single parse: the reader only moves forward, and row_ and the sink's byte count are
// not reset. The reader and the cells are held by reference, so both must outlive it.
class ContentParser {
public:
    ContentParser(XmlReader& reader, const std::string& part, SheetCells& cells)
        : reader_(reader), part_(displayPath(part)), sink_(cells) {}

    bool parse(std::string& error);

private:
    bool readTable();
    bool readRow(RowTexts& texts);
    bool readCell(CappedText& text, std::optional<double>& number);
    bool readParagraphs(CappedText& text);
    bool readInline(CappedText& text);
    bool repeatCount(std::string_view attribute, std::uint64_t& count);
    unsigned columns() const { return sink_.cells().request().columns; }
    std::uint32_t rows() const { return sink_.cells().request().rows; }

    XmlReader& reader_;
    std::string part_;
    CellSink sink_;
    std::uint64_t row_ = 1;     // the sheet row the next table row starts at
    std::uint64_t column_ = 0;  // the column the next cell starts at
    std::string error_;
};

bool ContentParser::parse(std::string& error) {
    bool spreadsheet = false;
    while (reader_.read()) {
        if (!reader_.isStartElement()) {
            continue;
        }
        if (reader_.is(kOfficeNs, "spreadsheet")) {
            spreadsheet = true;
        } else if (reader_.is(kOfficeNs, "automatic-styles") ||
                   reader_.is(kOfficeNs, "font-face-decls") || reader_.is(kOfficeNs, "scripts")) {
            reader_.skipSubtree();
        } else if (reader_.is(kTableNs, "table")) {
            // A table counts only once the spreadsheet element has been seen, so a text document
            // with a table of that name is still reported as no spreadsheet.
            if (spreadsheet && isWantedSheet(reader_.attribute("name", kTableNs).value_or(""))) {
                if (readTable()) {
                    return true;
                }
                break;
            }
            reader_.skipSubtree();
        }
    }
    // The most exact reason wins: damage noted by the parser itself, then broken XML, then a
    // missing body or sheet. Broken XML has to come before the last two, since a file cut short
    // may have held the sheet further on.
    if (!error_.empty()) {
        error = error_;
    } else if (reader_.failed()) {
        error = reader_.error();
    } else if (!spreadsheet) {
        error = "the workbook is not a spreadsheet";
    } else {
        error = "the workbook has no sheet named \"Sheet1\"";
    }
    return false;
}

// A missing attribute means one. On success the count lies between 1 and kRepeatCeiling, so row_ +
// repeat cannot wrap: unclamped, a count of 2^64 - 1 at row 2 would put the end at row 1.
bool ContentParser::repeatCount(std::string_view attribute, std::uint64_t& count) {
    const auto text = reader_.attribute(attribute, kTableNs);
    if (!text) {
        count = 1;
        return true;
    }
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), count);
    // from_chars leaves count untouched on overflow, so the ceiling is set by hand.
    // "99999999999999999999" passes as a huge count, while the same digits followed by a letter
    // fall through to the error.
    if (ec == std::errc::result_out_of_range &&
        std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; })) {
        count = kRepeatCeiling;
        return true;
    }
    if (ec != std::errc() || end != text->data() + text->size() || count == 0) {
        error_ = "the workbook is damaged: " + part_ + " has the bad repeat count \"" +
                 displayPath(*text) + "\" near cell " + cellName(row_, column_);
        return false;
    }
    count = std::min(count, kRepeatCeiling);
    return true;
}

bool ContentParser::readTable() {
    if (reader_.isEmptyElement()) {
        return true;
    }
    const int depth = reader_.depth();
    while (reader_.read()) {
        if (reader_.isEndElement() && reader_.depth() == depth) {
            return true;
        }
        if (!reader_.isStartElement()) {
            continue;
        }
        if (reader_.is(kTableNs, "table-row")) {
            std::uint64_t repeat = 0;
            // A fresh row with one slot for each wanted column; slots no cell reaches stay empty,
            // and the sink passes over empty texts.
            RowTexts texts(columns());
            if (!repeatCount("number-rows-repeated", repeat) || !readRow(texts)) {
                return false;
            }
            // Texts come from the XML reader as valid UTF-8, in either text form.
            const auto put = [&](std::uint64_t row) {
                for (unsigned column = 0; column < columns(); ++column) {
                    const RowCell& cell = texts[column];
                    if (!(cell.number ? sink_.putNumber(row, column, *cell.number, error_)
                                      : sink_.put(row, column, cell.text, error_))) {
                        return false;
                    }
                }
                return true;
            };
            const std::uint64_t end = row_ + repeat;  // the row after the repeated ones
            // With 100 kept rows, a row at 5 repeated 1000 times gives end 1005 and firstPast 101:
            // rows 5 to 100 are put one by one, then row 101 once for all the rest.
            const std::uint64_t firstPast = std::uint64_t{rows()} + 1;
            for (std::uint64_t row = row_; row < std::min(end, firstPast); ++row) {
                if (!put(row)) {
                    return false;
                }
            }
            // Past the kept rows one copy tells whether the repeated rows hold a text.
            if (end > firstPast && !put(std::max(row_, firstPast))) {
                return false;
            }
            row_ += repeat;
            // Stopping here leaves the rest of the table unread, so the caller must not expect the
            // reader at the table's end.
            if (!sink_.cells().wantsRowsFrom(row_)) {
                return true;
            }
        } else if (!reader_.is(kTableNs, "table-header-rows") &&
                   !reader_.is(kTableNs, "table-rows") &&
                   !reader_.is(kTableNs, "table-row-group")) {
            // The row containers named above are entered, not skipped: their rows then arrive in
            // this same loop, and their end tags lie too deep to end it.
            reader_.skipSubtree();
        }
    }
    return false;
}

// Fills texts, which must have columns() slots. Covered cells, those hidden under a merged one,
// take up a column too, so they are read like the others; without them later cells would shift
// left.
bool ContentParser::readRow(RowTexts& texts) {
    column_ = 0;
    if (reader_.isEmptyElement()) {
        return true;
    }
    const int depth = reader_.depth();
    while (reader_.read()) {
        if (reader_.isEndElement() && reader_.depth() == depth) {
            return true;
        }
        if (!reader_.isStartElement()) {
            continue;
        }
        if (!reader_.is(kTableNs, "table-cell") && !reader_.is(kTableNs, "covered-table-cell")) {
            reader_.skipSubtree();
            continue;
        }
        std::uint64_t repeat = 0;
        if (!repeatCount("number-columns-repeated", repeat)) {
            return false;
        }
        if (column_ < columns()) {
            CappedText text;
            std::optional<double> number;
            if (!readCell(text, number)) {
                return false;
            }
            // With 16 columns, a cell at 14 repeated 1000 times fills 14 and 15 only. column_
            // still moves on by the full repeat, to 1014, so the cells after it are skipped
            // without their content being read.
            const std::uint64_t end = std::min<std::uint64_t>(column_ + repeat, columns());
            for (std::uint64_t column = column_; column < end; ++column) {
                texts[column] = RowCell{text.str(), number};
            }
        } else {
            reader_.skipSubtree();
        }
        column_ += repeat;
    }
    return false;
}

// Leaves either a number or a text, never both. The typed attributes come first because they hold
// the value itself, where the paragraphs can hold a rounded or localized display of it.
bool ContentParser::readCell(CappedText& text, std::optional<double>& number) {
    const std::string type = reader_.attribute("value-type", kOfficeNs).value_or("");
    if (type == "float" || type == "percentage" || type == "currency") {
        double value = 0;
        if (!parseNumberText(reader_.attribute("value", kOfficeNs).value_or(""), value)) {
            error_ = "the workbook is damaged: cell " + cellName(row_, column_) +
                     " of Sheet1 holds no valid number";
            return false;
        }
        number = value;
        reader_.skipSubtree();
        return true;
    }
    if (type == "boolean") {
        const std::string value = reader_.attribute("boolean-value", kOfficeNs).value_or("");
        if (value != "true" && value != "false") {
            error_ = "the workbook is damaged: cell " + cellName(row_, column_) +
                     " of Sheet1 holds no valid boolean";
            return false;
        }
        text.append(booleanCellText(value == "true"));
        reader_.skipSubtree();
        return true;
    }
    // An error shows its text; a string may carry its value apart from what is shown.
    if (type == "string" && reader_.attribute("value-type", kCalcExtNs) != "error") {
        if (auto value = reader_.attribute("string-value", kOfficeNs)) {
            text.append(*value);
            reader_.skipSubtree();
            return true;
        }
    }
    // Dates and times read as the text the sheet shows.
    return readParagraphs(text);
}

bool ContentParser::readParagraphs(CappedText& text) {
    if (reader_.isEmptyElement()) {
        return true;
    }
    const int depth = reader_.depth();
    bool first = true;
    while (reader_.read()) {
        if (reader_.isEndElement() && reader_.depth() == depth) {
            return true;
        }
        if (!reader_.isStartElement()) {
            continue;
        }
        // Only the cell's own paragraphs: not those of notes, shapes or frames in it.
        if (reader_.is(kTextNs, "p") || reader_.is(kTextNs, "h")) {
            // The break goes in front of each paragraph but the first, so "a", an empty paragraph
            // and "b" give two breaks between the letters and none at the end.
            if (!first) {
                text.append("\n");
            }
            first = false;
            if (!readInline(text)) {
                return false;
            }
        } else {
            reader_.skipSubtree();
        }
    }
    return false;
}

// Spans and links need no case of their own: the loop enters them, and their text arrives as
// further text nodes of the same paragraph.
bool ContentParser::readInline(CappedText& text) {
    if (reader_.isEmptyElement()) {
        return true;
    }
    const int depth = reader_.depth();
    const std::size_t start = text.size();
    while (reader_.read()) {
        if (reader_.isEndElement() && reader_.depth() == depth) {
            return true;
        }
        if (reader_.isText()) {
            // Paragraph text collapses white space, as the format asks; text:s keeps spaces.
            // The node goes in as one piece, so a full text never ends in half a character.
            std::string piece;
            std::size_t characters = 0;
            // White space at the paragraph's start, or after a space already kept, is dropped: "
            // a  b" becomes "a b". Looking at the gathered text carries this over from one node to
            // the next, and the size test comes first so that back() is not asked of an empty
            // text.
            bool afterSpace = text.size() == start || text.back() == ' ';
            for (const char c : reader_.value()) {
                const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
                if (space && afterSpace) {
                    continue;
                }
                // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx,
                // so C3 A9 counts once, at C3. The break falls on a first byte, which leaves piece
                // ending in a whole character.
                if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 &&
                    ++characters > kMaxCellCharacters) {
                    break;  // more than any cell keeps
                }
                piece += space ? ' ' : c;
                afterSpace = space;
            }
            text.append(piece);
            continue;
        }
        if (!reader_.isStartElement()) {
            continue;
        }
        if (reader_.is(kTextNs, "s")) {
            std::uint64_t count = 1;
            const auto c = reader_.attribute("c", kTextNs);
            if (c) {
                const auto [end, ec] = std::from_chars(c->data(), c->data() + c->size(), count);
                if (ec != std::errc() || end != c->data() + c->size()) {
                    count = kMaxCellCharacters;
                }
            }
            text.append(
                static_cast<std::size_t>(std::min<std::uint64_t>(count, kMaxCellCharacters)), ' ');
        } else if (reader_.is(kTextNs, "tab")) {
            text.append("\t");
        } else if (reader_.is(kTextNs, "line-break")) {
            text.append("\n");
        } else if (reader_.is(kTextNs, "note") || reader_.is(kTextNs, "ruby-text") ||
                   reader_.is(kOfficeNs, "annotation") || reader_.namespaceUri() == kDrawNs) {
            reader_.skipSubtree();
        }
    }
    return false;
}

}  // namespace

// The first element inside office:body decides. Other children of the root are skipped whole,
// while the root itself, at depth 0, has to be entered. Input that ends before that element gives
// false.
bool isOdsSpreadsheetContent(std::string_view xml) {
    XmlReader reader(xml, "content.xml");
    bool inBody = false;
    while (reader.read()) {
        if (!reader.isStartElement()) {
            continue;
        }
        if (inBody) {
            return reader.is(kOfficeNs, "spreadsheet");
        }
        if (reader.is(kOfficeNs, "body")) {
            inBody = true;
        } else if (reader.depth() == 1) {
            reader.skipSubtree();
        }
    }
    return false;
}

bool parseOdsContent(std::string_view xml, const std::string& part, SheetCells& cells,
                     std::string& error) {
    XmlReader reader(xml, part);
    return parseOdsContent(reader, part, cells, error);
}

bool parseOdsContent(XmlReader& reader, const std::string& part, SheetCells& cells,
                     std::string& error) {
    return ContentParser(reader, part, cells).parse(error);
}

}  // namespace bintool
