// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sheet/compose_database.h"

#include "channels/sheet/import_messages.h"
#include "channels/sheet/program_row.h"
#include "channels/sheet/row_cells.h"
#include "channels/sheet/satellite_row.h"
#include "channels/sheet/sheet_count.h"
#include "text/messages.h"

namespace bintool {
namespace {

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
    if (count.lastRow > options.maxLastRow) {
        return ComposedDatabase::refused(tooLarge());
    }
    if (count.groups.size() > options.maxSatelliteGroups) {
        return ComposedDatabase::refused(
            Outcome::failure(import_messages::tooManySatellites(count.groups.size())));
    }

    const DatabaseLayout layout = options.layout;
    ComposedDatabase out;
    out.satelliteCount = static_cast<std::uint16_t>(count.satelliteRows());
    out.programCount = static_cast<std::uint16_t>(count.programRows());
    DatabaseDraft& draft = out.draft.emplace(options.regionSize);
    draft.layOut(layout, out.satelliteCount);
    // The reserved satellite space alone may leave no room: stop before writing anything.
    if (count.lastRow >= 2 && !draft.hasRoom()) {
        return ComposedDatabase::refused(tooLarge());
    }

    bool allRowsValid = true;
    auto nextGroup = count.groups.begin();
    ProgramFields& program = staged.program(layout);
    for (std::uint32_t row = 2; row <= count.lastRow; ++row) {
        RowCells cells(sheet, row, options.codePage, log);
        bool placed = true;
        if (nextGroup != count.groups.end() && nextGroup->row == row) {
            allRowsValid &= ParseSatelliteRow(cells, options.autoFitNames, staged.satellite);
            staged.current = currentSatelliteOf(staged.satellite);
            if (layout == DatabaseLayout::Grouped) {
                placed = draft.putSatellite(
                    encodeSatelliteRecord(staged.satellite, nextGroup->programCount));
            }
            ++nextGroup;
        } else {
            allRowsValid &= ParseProgramRow(cells, options.autoFitNames, layout, program);
            placed = draft.putProgram(encodeProgramRecord(program, layout, staged.current));
        }
        if (!placed || !draft.hasRoom()) {
            return ComposedDatabase::refused(tooLarge());
        }
    }
    out.end = allRowsValid ? ComposedDatabase::End::Accepted : ComposedDatabase::End::CellsRejected;
    return out;
}

}  // namespace bintool
