// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sheet/rejected_cells.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "channels/sheet/error_lines.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool {
namespace {

// Works back from the log's text to the cells behind it. The row number is read from the line,
// then errorLine() is called for each rule in the table until one gives the same line; that rule
// supplies the column, header word and expected content. One function returns the cells as data,
// the other rewrites the lines around row names. Both need the sheet the log was made from, and a
// change to the line format must be matched in rowOf() and in the search for " : ".
struct CellRule {
    CellError error;
    char column;
    // Views a string literal, so the copy handed out in a RejectedCell stays valid.
    std::string_view field;
    std::string_view problem;  // in the words of the command line and the log
};

// Satellite rows and program rows share the columns; the header words are the exported
// sheet's, which name both uses.
constexpr std::array kCellRules{
    CellRule{CellError::SatelliteName, 'A', "Name",
             "a satellite name of at most 14 bytes, \"#\" included"},
    CellRule{CellError::SatelliteLongitude, 'B', "Fre / Longitude", "a whole number 0–3600"},
    CellRule{CellError::SatelliteLocalFre1, 'C', "SymbolRate / LocalFre1",
             "one of 5150, 5750, 9750, 10600, 10750, 11300"},
    CellRule{CellError::SatelliteLocalFre2, 'D', "Polar / LocalFre2",
             "one of 5150, 5750, 9750, 10600, 10750, 11300"},
    CellRule{CellError::Satellite12V, 'E', "VideoPid / 12V", "0 or 1"},
    CellRule{CellError::Satellite22K, 'F', "AudioPid / 22K", "0 or 1"},
    CellRule{CellError::SatelliteDiSEqC, 'G', "PcrPid / DiSEqC", "a whole number 0–4"},
    CellRule{CellError::SatelliteDiSEqC12, 'H', "Scramble / DiSEqC1.2", "0 or 1"},
    CellRule{CellError::ProgramName, 'A', "Name", "a program name of at most 12 bytes"},
    CellRule{CellError::ProgramFre, 'B', "Fre / Longitude", "a whole number 3000–13450"},
    CellRule{CellError::ProgramSymbolRate, 'C', "SymbolRate / LocalFre1", "a whole number 1–45000"},
    CellRule{CellError::ProgramPolar, 'D', "Polar / LocalFre2", "a text holding H or V"},
    CellRule{CellError::ProgramVideoPid, 'E', "VideoPid / 12V", "a whole number 0–8191"},
    CellRule{CellError::ProgramAudioPidGrouped, 'F', "AudioPid / 22K", "a whole number 0–8191"},
    CellRule{CellError::ProgramAudioPidFlat, 'F', "AudioPid / 22K", "a whole number 0–8191"},
    CellRule{CellError::ProgramPcrPid, 'G', "PcrPid / DiSEqC", "a whole number 0–8191"},
    CellRule{CellError::ProgramScramble, 'H', "Scramble / DiSEqC1.2", "0 or 1"},
    CellRule{CellError::ProgramHide, 'I', "Hide", "0 or 1"},
    CellRule{CellError::ProgramTrackMode, 'J', "TrackMode", "0 or 1"},
};

std::optional<std::uint32_t> rowOf(std::string_view line) {
    constexpr std::string_view kPrefix = "Line ";
    if (!line.starts_with(kPrefix)) {
        return std::nullopt;
    }
    std::uint32_t row = 0;
    const char* digits = line.data() + kPrefix.size();
    const auto [end, ec] = std::from_chars(digits, line.data() + line.size(), row);
    return ec == std::errc() && end != digits ? std::optional(row) : std::nullopt;
}

}  // namespace

std::vector<std::string> namedRowLines(const std::vector<std::string>& errorLines,
                                       const SpreadsheetReader& sheet,
                                       const std::vector<std::string>& rowNames) {
    std::vector<std::string> lines;
    // Each input line yields one output line in the same order, reworded or copied as it is.
    for (const std::string& line : errorLines) {
        const std::optional<std::uint32_t> row = rowOf(line);
        // Without a row number no rule can match, so the search ends at end() and the test below
        // never reads the empty `row`.
        const auto rule = std::find_if(
            kCellRules.begin(), kCellRules.end(),
            [&](const CellRule& r) { return row && errorLine(r.error, *row) == line; });
        // Row 2 is the first data row. With three names, rows 2 to 4 are renamed and row 5 is
        // copied unchanged. Testing for rows below 2 first keeps the unsigned subtraction from
        // wrapping.
        if (rule == kCellRules.end() || *row < 2 || *row - 2 >= rowNames.size()) {
            lines.push_back(line);
            continue;
        }
        // "Program Name       Error" with its padding closed up.
        std::string field;
        // The match above guarantees that " : " is there; the 3 skips it. A space is kept only
        // after another character that is not a space, so a run of padding shrinks to one.
        for (const char c : line.substr(line.find(" : ") + 3)) {
            if (c != ' ' || (!field.empty() && field.back() != ' ')) {
                field += c;
            }
        }
        // The cell is quoted from the sheet itself, not in the receiver's code page that the
        // length limits count in.
        lines.push_back(rowNames[*row - 2] + ": " + field + " (\"" +
                        std::string(sheet.cellText(*row, rule->column)) +
                        "\": " + std::string(rule->problem) + ")");
    }
    return lines;
}

std::vector<RejectedCell> rejectedCells(const std::vector<std::string>& errorLines,
                                        const SpreadsheetReader& sheet) {
    // Lines that match no rule are dropped, so an index into this list need not be the index of
    // the log line.
    std::vector<RejectedCell> cells;
    for (const std::string& line : errorLines) {
        const std::optional<std::uint32_t> row = rowOf(line);
        if (!row) {
            continue;
        }
        // The log line is the one errorLine() writes, so matching it names the cell.
        for (const CellRule& rule : kCellRules) {
            // The padding counts: the two AudioPid texts differ by a single space, and that alone
            // tells the grouped form from the flat one. No two rules share a text, so the first
            // match is the only one.
            if (errorLine(rule.error, *row) == line) {
                // The text is copied, so the entry does not depend on the sheet staying alive.
                cells.push_back({*row, rule.column, rule.field,
                                 std::string(sheet.cellText(*row, rule.column)), rule.error});
                break;
            }
        }
    }
    return cells;
}

}  // namespace bintool
