// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/zipxml/xlsx_sheet_part.h"

#include <charconv>
#include <map>

#include "text/display_path.h"
#include "workbook/capped_text.h"
#include "workbook/cell_text.h"
#include "workbook/zipxml/cell_sink.h"
#include "workbook/zipxml/number_text.h"
#include "workbook/zipxml/xlsx_strings.h"
#include "workbook/zipxml/xml_reader.h"

namespace bintool {
namespace {

// Turns worksheet XML into a list of cells in one forward pass over an XmlReader. parseXlsxSheet
// tracks the current row and the next column, asks SheetCells which positions matter, lets
// readCellContent gather a cell's raw text and has cellText turn that into text by the cell's
// type. Shared strings stay an index in the cell, for the caller to resolve. The first damaged
// value ends the pass with false and a message in `error`; cells found before it stay in the
// vector.
constexpr std::uint64_t kMaxRow = 1048576;
constexpr std::uint64_t kMaxColumn = 16384;

// The whole text must be digits: "", "12a" and "+5" fail. `row` may be overwritten even when the
// answer is false, as with "0", so a caller must not go on with it then.
bool parseRowNumber(std::string_view text, std::uint64_t& row) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), row);
    return ec == std::errc() && end == text.data() + text.size() && row >= 1 && row <= kMaxRow;
}

// What one <c> element holds, before its type is applied.
struct RawCell {
    std::string type;
    CappedText value{kXlsxRawTextLimit};    // <v>
    std::optional<std::string> inlineText;  // <is>
};

// Reads the children of <c> up to its end.
bool readCellContent(XmlReader& reader, RawCell& cell) {
    if (reader.isEmptyElement()) {
        return true;
    }
    // An end element has the same depth as its start, so this depth tells the closing </c> from
    // the ends of its children.
    const int start = reader.depth();
    int valueDepth = -1;
    while (reader.read()) {
        if (reader.isStartElement()) {
            // An empty <v/> has no end node of its own that would reset valueDepth, so it must not
            // set it.
            if (reader.localName() == "v" && !reader.isEmptyElement()) {
                valueDepth = reader.depth();
            } else if (reader.localName() == "is") {
                std::string text;
                // Success leaves the reader on </is>, already consumed, so the loop goes on with
                // whatever follows it.
                if (!readXlsxRichText(reader, text)) {
                    return false;
                }
                cell.inlineText = std::move(text);
            } else if (valueDepth < 0) {
                // Other children, such as the <f> of a formula, are passed over whole, so nothing
                // inside them is taken for the value.
                reader.skipSubtree();
            }
        } else if (reader.isText() && valueDepth >= 0) {
            cell.value.append(reader.value());
        } else if (reader.isEndElement()) {
            if (reader.depth() == valueDepth) {
                valueDepth = -1;
            } else if (reader.depth() == start) {
                return true;
            }
        }
    }
    // The part ended or broke before </c>. The caller then finds the reason in the reader, not
    // here.
    return false;
}

// The cell's text by its type; false with `error` for a value its type cannot hold.
bool cellText(const RawCell& raw, const std::string& where, XlsxCell& cell, std::string& error) {
    const std::string& type = raw.type;
    const std::string& value = raw.value.str();
    // Tested before the check for an empty value, because this type keeps its text in <is> and
    // normally has no <v>.
    if (type == "inlineStr") {
        cell.text = raw.inlineText.value_or("");
        return true;
    }
    // A cell with formatting but no value is no error, whatever its type says; its text stays
    // empty.
    if (value.empty()) {
        return true;
    }
    if (type == "s") {
        std::uint32_t index = 0;
        // The index must fill the whole value and fit 32 bits: "7 " and "4294967296" are both
        // refused.
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
        if (ec != std::errc() || end != value.data() + value.size()) {
            error = "the workbook is damaged: cell " + where + " names no valid shared string";
            return false;
        }
        cell.sharedIndex = index;
        return true;
    }
    if (type == "str" || type == "e" || type == "d") {
        // Only "str" has its _xHHHH_ escapes decoded, and that before the cut, so that no escape
        // is cut in half.
        cell.text = capCellText(type == "str" ? decodeXlsxEscapes(value) : value);
        return true;
    }
    if (type == "b") {
        if (value == "1" || value == "true" || value == "0" || value == "false") {
            cell.text = booleanCellText(value == "1" || value == "true");
            return true;
        }
        error = "the workbook is damaged: cell " + where + " holds no valid boolean";
        return false;
    }
    // A missing type means a number. The parsed value is kept beside its text, so that a reader of
    // the cell need not parse the text again.
    if (type.empty() || type == "n") {
        double number = 0;
        if (!parseNumberText(value, number)) {
            error = "the workbook is damaged: cell " + where + " holds no valid number";
            return false;
        }
        cell.text = numberCellText(number);
        cell.number = number;
        return true;
    }
    error = "the workbook is damaged: cell " + where + " has the unknown type \"" + type + "\"";
    return false;
}

}  // namespace

// Reads the letters as base 26 with A as 1, then takes one off. "AB12" gives 1, then 1 * 26 + 2 =
// 28, so column 27, and the rest, "12", is the row. `column` is already set when a bad row makes
// the answer false.
bool parseCellReference(std::string_view reference, std::uint64_t& row, std::uint64_t& column) {
    std::size_t letters = 0;
    std::uint64_t number = 0;
    // Three letters reach the last column, "XFD" = 16384. A fourth is read only so that the range
    // check refuses it ("AAAA" is 18279), and stopping there keeps `number` from overflowing.
    while (letters < reference.size() && letters < 4) {
        const char c = reference[letters];
        const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        if (upper < 'A' || upper > 'Z') {
            break;
        }
        number = number * 26 + static_cast<std::uint64_t>(upper - 'A' + 1);
        ++letters;
    }
    if (letters == 0 || number > kMaxColumn) {
        return false;
    }
    column = number - 1;
    return parseRowNumber(reference.substr(letters), row);
}

bool parseXlsxSheet(std::string_view xml, const std::string& part, std::vector<XlsxCell>& cells,
                    std::string& error, const SheetRequest& request) {
    XmlReader reader(xml, part);
    return parseXlsxSheet(reader, part, cells, error, request);
}

bool parseXlsxSheet(XmlReader& reader, const std::string& part, std::vector<XlsxCell>& cells,
                    std::string& error, const SheetRequest& request) {
    cells.clear();
    const SheetCells kept(request);
    // Holds indexes into `cells`, not pointers, since the vector moves its elements as it grows.
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> byPosition;
    bool inData = false;
    std::uint64_t row = 0;
    std::uint64_t nextColumn = 0;
    while (reader.read()) {
        if (reader.isEndElement() && reader.localName() == "sheetData") {
            break;
        }
        if (!reader.isStartElement()) {
            continue;
        }
        const std::string_view name = reader.localName();
        if (name == "sheetData") {
            inData = true;
        } else if (inData && name == "row") {
            const auto number = reader.attribute("r");
            // A row without a number follows the one before it.
            const bool valid = number ? parseRowNumber(*number, row) : ++row <= kMaxRow;
            if (!valid) {
                error = "the workbook is damaged: " + displayPath(part) +
                        " has a row with a bad number";
                return false;
            }
            nextColumn = 0;
        } else if (inData && name == "c") {
            std::uint64_t cellRow = row;
            // A cell without a reference sits right after the one before it: after D5 comes E5.
            // With a reference, both its row and column replace these defaults.
            std::uint64_t column = nextColumn;
            const auto reference = reader.attribute("r");
            if (reference && !parseCellReference(*reference, cellRow, column)) {
                error = "the workbook is damaged: " + displayPath(part) +
                        " has the bad cell reference \"" + displayPath(*reference) + "\"";
                return false;
            }
            // Must come before the skip below, since an unwanted cell also moves the position of
            // the next one.
            nextColumn = column + 1;
            if (!kept.wants(cellRow, column)) {
                reader.skipSubtree();
                continue;
            }
            RawCell raw;
            raw.type = reader.attribute("t").value_or("");
            if (!readCellContent(reader, raw)) {
                // Leaves the loop instead of returning, so that the check of reader.failed() at
                // the end supplies the message.
                break;
            }
            XlsxCell cell;
            cell.row = static_cast<std::uint32_t>(cellRow);
            cell.column = static_cast<unsigned>(column);
            if (!cellText(raw, cellName(cellRow, column), cell, error)) {
                return false;
            }
            if (!kept.keeps(cellRow, column)) {
                // Past the kept rows the first value is all the sheet notes; rows come in
                // ascending order, so nothing kept follows.
                if (!cell.text.empty() || cell.sharedIndex) {
                    cells.push_back(std::move(cell));
                    break;
                }
                continue;
            }
            // The map records the index the cell would get if appended. A repeated position finds
            // the earlier index instead, and the later cell takes over that slot, so the order of
            // `cells` does not change.
            const auto [slot, added] = byPosition.try_emplace({cellRow, column}, cells.size());
            if (added) {
                cells.push_back(std::move(cell));
            } else {
                cells[slot->second] = std::move(cell);
            }
        }
    }
    // Reached after </sheetData>, an early stop or the end of the part. A sheet without any cells
    // is a success with an empty list.
    if (reader.failed()) {
        error = reader.error();
        return false;
    }
    return true;
}

}  // namespace bintool
