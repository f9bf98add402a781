// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet's rows, staged, tested, encoded and placed in a draft of the region.

#include <cstdint>
#include <optional>

#include "channels/sheet/error_log.h"
#include "channels/sheet/sheet_count.h"
#include "channels/sheet/staged_rows.h"
#include "image/database_region.h"
#include "text/code_page.h"
#include "text/name_loss.h"
#include "text/outcome.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool {

struct ComposedDatabase {
    enum class End { Accepted, CellsRejected, Refused } end = End::Refused;
    Outcome refusal = Outcome::cancelled();  // the message, when Refused
    std::optional<DatabaseDraft> draft;      // when Accepted
    // The sheet's rows, also when it was refused as too large.
    std::uint16_t satelliteCount = 0;
    std::uint16_t programCount = 0;
    // The stored names that lost characters to the code page, when Accepted.
    NameLoss lostNames;

    static ComposedDatabase refused(Outcome why);
};

struct ComposeOptions {
    std::uint32_t regionSize = 0;
    DatabaseLayout layout = DatabaseLayout::Flat;
    bool autoFitNames = true;
    CodePage codePage{};  // the receiver's: names are cut and tested in its bytes
    // The import's limits; a list only read takes more.
    std::uint32_t maxLastRow = kMaxLastRow;
    std::size_t maxSatelliteGroups = kMaxSatelliteGroups;
};

// Counts the sheet, refuses one that cannot fit, then runs every data row through its row
// step, logging every rejected cell of the sheet. Touches no image.
ComposedDatabase composeDatabase(const SpreadsheetReader& sheet, const ComposeOptions& options,
                                 ErrorLog& log, StagedRows& staged);

}  // namespace bintool
