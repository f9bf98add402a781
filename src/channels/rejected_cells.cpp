// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/rejected_cells.h"

#include <array>
#include <charconv>
#include <optional>

#include "channels/error_lines.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool {
namespace {

// Turns the text lines of an import's error log back into the cells they are about. The row number
// is read from the start of a line; the rule is then found by writing the line anew for each entry
// of the table and comparing. The match supplies the column, header word and error code, and the
// sheet supplies the cell's text. The lines must therefore be in errorLine()'s own wording and
// carry the row numbers of the sheet passed in.
struct CellRule {
    CellError error;
    char column;
    std::string_view field;
};

// Satellite rows and program rows share the columns; the header words are the exported
// sheet's, which name both uses.
constexpr std::array kCellRules{
    CellRule{CellError::SatelliteName, 'A', "Name"},
    CellRule{CellError::SatelliteLongitude, 'B', "Fre / Longitude"},
    CellRule{CellError::SatelliteLocalFre1, 'C', "SymbolRate / LocalFre1"},
    CellRule{CellError::SatelliteLocalFre2, 'D', "Polar / LocalFre2"},
    CellRule{CellError::Satellite12V, 'E', "VideoPid / 12V"},
    CellRule{CellError::Satellite22K, 'F', "AudioPid / 22K"},
    CellRule{CellError::SatelliteDiSEqC, 'G', "PcrPid / DiSEqC"},
    CellRule{CellError::SatelliteDiSEqC12, 'H', "Scramble / DiSEqC1.2"},
    CellRule{CellError::ProgramName, 'A', "Name"},
    CellRule{CellError::ProgramFre, 'B', "Fre / Longitude"},
    CellRule{CellError::ProgramSymbolRate, 'C', "SymbolRate / LocalFre1"},
    CellRule{CellError::ProgramPolar, 'D', "Polar / LocalFre2"},
    CellRule{CellError::ProgramVideoPid, 'E', "VideoPid / 12V"},
    CellRule{CellError::ProgramAudioPidGrouped, 'F', "AudioPid / 22K"},
    CellRule{CellError::ProgramAudioPidFlat, 'F', "AudioPid / 22K"},
    CellRule{CellError::ProgramPcrPid, 'G', "PcrPid / DiSEqC"},
    CellRule{CellError::ProgramScramble, 'H', "Scramble / DiSEqC1.2"},
    CellRule{CellError::ProgramHide, 'I', "Hide"},
    CellRule{CellError::ProgramTrackMode, 'J', "TrackMode"},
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

std::vector<RejectedCell> rejectedCells(const std::vector<std::string>& errorLines,
                                        const SpreadsheetReader& sheet) {
    std::vector<RejectedCell> cells;
    for (const std::string& line : errorLines) {
        const std::optional<std::uint32_t> row = rowOf(line);
        if (!row) {
            continue;
        }
        // The log line is the one errorLine() writes, so matching it names the cell.
        for (const CellRule& rule : kCellRules) {
            // The whole line is compared, so a change of wording in errorLine() needs no change
            // here. A new CellError does need an entry in the table, or its lines are dropped.
            if (errorLine(rule.error, *row) == line) {
                // The text is copied, so the entry does not depend on the sheet staying open; the
                // header word is a view of a literal and needs no copy.
                cells.push_back({*row, rule.column, rule.field,
                                 std::string(sheet.cellText(*row, rule.column)), rule.error});
                // The first match ends the search, so a line yields at most one entry.
                break;
            }
        }
    }
    return cells;
}

}  // namespace bintool
