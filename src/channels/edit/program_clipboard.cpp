// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/program_clipboard.h"

#include "channels/edit/list_limits.h"
#include "channels/sheet/error_log.h"
#include "channels/sheet/program_row.h"
#include "channels/sheet/row_cells.h"
#include "channels/sheet/sheet_count.h"
#include "text/code_page.h"

namespace bintool {
namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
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
    while (!out.empty() && out.back().empty()) {
        out.pop_back();
    }
    return out;
}

}  // namespace

std::string programRowsText(const ChannelList& list, const std::vector<std::size_t>& programs) {
    std::string text;
    for (const std::size_t i : programs) {
        const ProgramFields& f = list.programs.at(i).fields;
        const unsigned numbers[] = {f.videoPid, f.audioPid, f.pcrPid,
                                    f.scramble, f.hide,     f.trackMode};
        text += list.programs[i].name + '\t' + std::to_string(f.fre) + '\t' +
                std::to_string(f.symbolRate) + '\t' + (f.polarisation ? "V" : "H");
        for (const unsigned n : numbers) {
            text += '\t' + std::to_string(n);
        }
        text += "\r\n";
    }
    return text;
}

PastedPrograms parsePastedPrograms(std::string_view utf8Text, const CodePage& codePage,
                                   bool autoFitNames) {
    PastedPrograms out;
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
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto row = static_cast<std::uint32_t>(r + 1);
        const std::vector<std::string_view> columns = split(rows[r], '\t');
        for (std::size_t c = 0; c < columns.size() && c < kSheetColumns; ++c) {
            const std::string text = unquoted(columns[c]);
            if (c == 0 && !text.empty() && text.front() == '#') {
                out.refusal = ListRefusal::because(RefusalReason::ClipboardSatelliteRow, row);
                return out;
            }
            if (c == 0) {
                bool lossy = false;
                codePage.fromUtf8(text, &lossy);
                out.namesWithQuestionMarks += lossy ? 1 : 0;
            }
            cells.set(row, static_cast<unsigned>(c), cells.storedText(text));
        }
    }
    const SpreadsheetReader sheet(std::move(cells));
    ErrorLog log;  // never opened: the lines stay in memory
    for (std::size_t r = 0; r < rows.size(); ++r) {
        RowCells rowCells(sheet, static_cast<std::uint32_t>(r + 1), codePage, log);
        ChannelProgram program;
        ParseProgramRow(rowCells, autoFitNames, DatabaseLayout::Grouped, program.fields);
        program.name = codePage.toUtf8(nameText(program.fields.name));
        out.programs.push_back(std::move(program));
    }
    out.errorLines = log.lines();
    if (!out.errorLines.empty()) {
        out.rejectedCells = rejectedCells(out.errorLines, sheet);
        out.programs.clear();
    }
    return out;
}

}  // namespace bintool
