// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/clipboard_rows.h"

#include "channels/edit/list_limits.h"
#include "channels/sheet/sheet_count.h"

namespace bintool {
namespace {

// Reads tab-separated clipboard text into a sheet of cells. The text is cut into lines, a heading
// row is dropped, and an empty or too long rest is refused before any cell is stored. The rows
// then fill the cells, while satellite rows are marked and names are gathered for the check
// against the code page. The pieces are views into the caller's text until a cell is copied out of
// it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end to close the last part, so an empty text gives one empty part and
    // the result is never empty.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// A cell a spreadsheet application quoted: "a ""b""" is a "b".
std::string unquoted(std::string_view cell) {
    if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"') {
        return std::string(cell);
    }
    std::string out;
    // Stops before the closing quote, and of two quotes in a row keeps one.
    for (std::size_t i = 1; i + 1 < cell.size(); ++i) {
        out += cell[i];
        if (cell[i] == '"' && cell[i + 1] == '"') {
            ++i;
        }
    }
    return out;
}

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::string_view line : split(text, '\n')) {
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        out.push_back(line);
    }
    // Only blank lines at the end go. One in the middle stays as a row, so the rows after it keep
    // their numbers.
    while (!out.empty() && out.back().empty()) {
        out.pop_back();
    }
    return out;
}

}  // namespace

ClipboardSheet readClipboardSheet(std::string_view utf8Text, const CodePage& codePage) {
    ClipboardSheet out;
    std::vector<std::string_view> rows = lines(utf8Text);
    if (!rows.empty() && split(rows.front(), '\t').front() == "Name") {
        rows.erase(rows.begin());
    }
    if (rows.empty()) {
        out.refusal = ListRefusal::because(RefusalReason::ClipboardEmpty);
        return out;
    }
    if (rows.size() > kMaxDataRows) {
        out.refusal =
            ListRefusal::over(RefusalReason::ClipboardTooManyRows, rows.size(), kMaxDataRows);
        return out;
    }
    SheetCells cells;
    std::vector<std::string> names;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Rows count from 1 here, so row 0 of the cells is left unset.
        const auto row = static_cast<std::uint32_t>(r + 1);
        const std::vector<std::string_view> columns = split(rows[r], '\t');
        out.satelliteRows.push_back(0);
        // Columns beyond the sheet's are ignored, and a short row leaves its remaining cells
        // unset.
        for (std::size_t c = 0; c < columns.size() && c < kSheetColumns; ++c) {
            const std::string text = unquoted(columns[c]);
            if (c == 0) {
                out.satelliteRows.back() = !text.empty() && text.front() == '#';
                // The marker is taken off only for the name check; the cell below keeps it. Every
                // row has a first column, so names holds one entry per row, in order.
                names.push_back(out.satelliteRows.back() ? text.substr(1) : text);
            }
            cells.set(row, static_cast<unsigned>(c), cells.storedText(text));
        }
    }
    out.lostNames = findLostCharacters(names, codePage);
    // Moving the cells away comes last, as the loop needs them both to convert and to store the
    // text.
    out.sheet = SpreadsheetReader(std::move(cells));
    return out;
}

}  // namespace bintool
