// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sheet/compose_database.h"

#include <algorithm>

#include "channels/sheet/import_messages.h"
#include "channels/sheet/program_row.h"
#include "channels/sheet/row_cells.h"
#include "channels/sheet/satellite_row.h"
#include "channels/sheet/sheet_count.h"
#include "text/messages.h"

namespace bintool {
namespace {

// Turns a sheet into a draft of the region in one pass. The rows are counted and held against the
// limits first, then the draft is laid out, and each row from row 2 on is parsed, encoded and
// placed. A satellite row leaves its fields in the staged rows, where the program rows after it
// pick up their satellite. Running out of room ends the pass at once; a rejected cell only clears
// a flag, so later rows still get their log lines.
Outcome tooLarge() {
    return Outcome::warning(std::string(messages::kDefaultProgramTooLarge));
}

}  // namespace

ComposedDatabase ComposedDatabase::refused(Outcome why) {
    ComposedDatabase out;
    out.refusal = std::move(why);
    return out;
}

ComposedDatabase composeDatabase(const SpreadsheetReader& sheet, const ComposeOptions& options,
                                 ErrorLog& log, StagedRows& staged) {
    const SheetCount count = countSheet(sheet, options.maxLastRow);
    ComposedDatabase out;
    out.satelliteCount = static_cast<std::uint16_t>(count.satelliteRows());
    out.programCount = static_cast<std::uint16_t>(count.programRows());
    // A list too large keeps its counts, to say by how much.
    const auto tooLargeList = [&out] {
        out.refusal = tooLarge();
        // `out` is a captured reference, so a plain return would copy it. It is spent afterwards,
        // which is why each caller returns at once.
        return std::move(out);
    };
    if (count.lastRow > options.maxLastRow) {
        return tooLargeList();
    }
    // This refusal is built by refused(), so its row counts stay 0, unlike those of a list that is
    // too large.
    if (count.groups.size() > options.maxSatelliteGroups) {
        return ComposedDatabase::refused(
            Outcome::failure(import_messages::tooManySatellites(count.groups.size())));
    }

    const DatabaseLayout layout = options.layout;
    DatabaseDraft draft(options.regionSize);
    // A sheet with nothing below row 1 skips the room test and the loop, and ends as Accepted with
    // a draft that holds no rows.
    draft.layOut(layout, out.satelliteCount);
    // The reserved satellite space alone may leave no room: stop before writing anything.
    if (count.lastRow >= 2 && !draft.hasRoom()) {
        return tooLargeList();
    }

    // Names as the sheet gives them; a Flat image stores no satellite names. ASCII names are
    // left out: every code page holds them.
    std::vector<std::string> names;
    const auto note = [&names](std::string_view name) {
        if (!std::all_of(name.begin(), name.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            names.emplace_back(name);
        }
    };
    bool allRowsValid = true;
    // Moves in step with the rows, so the groups must be in ascending row order: one left behind
    // would keep every later satellite row from being recognised.
    auto nextGroup = count.groups.begin();
    // One set of fields serves all program rows, so a name or polarisation that is rejected leaves
    // the previous row's value here.
    ProgramFields& program = staged.program(layout);
    for (std::uint32_t row = 2; row <= count.lastRow; ++row) {
        RowCells cells(sheet, row, options.codePage, log);
        bool placed = true;
        if (nextGroup != count.groups.end() && nextGroup->row == row) {
            // `&=` calls the parser even after an earlier row failed; `&&` would stop the logging
            // at the first bad row.
            allRowsValid &= ParseSatelliteRow(cells, options.autoFitNames, staged.satellite);
            staged.current = currentSatelliteOf(staged.satellite);
            if (layout == DatabaseLayout::Grouped) {
                // The record takes the number of its programs before any of them is read, which is
                // why the sheet is counted beforehand.
                placed = draft.putSatellite(
                    encodeSatelliteRecord(staged.satellite, nextGroup->programCount));
                const std::string_view name = sheet.cellText(row, 'A');
                // Drops the leading marker byte, so "#Ä" is noted as "Ä". An empty name starts at
                // 0, since substr(1) on an empty view throws.
                note(name.substr(name.empty() ? 0 : 1));
            }
            ++nextGroup;
        } else {
            note(sheet.cellText(row, 'A'));
            allRowsValid &= ParseProgramRow(cells, options.autoFitNames, layout, program);
            placed = draft.putProgram(encodeProgramRecord(program, layout, staged.current));
        }
        // Room is tested after the write as well, so a row that was placed can still refuse the
        // list.
        if (!placed || !draft.hasRoom()) {
            return tooLargeList();
        }
    }
    out.end = allRowsValid ? ComposedDatabase::End::Accepted : ComposedDatabase::End::CellsRejected;
    out.draft = std::move(draft);
    if (allRowsValid) {
        out.lostNames = findLostCharacters(names, options.codePage);
    }
    return out;
}

}  // namespace bintool
