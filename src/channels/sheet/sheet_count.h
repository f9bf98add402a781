// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The counting pass: how far the sheet's data rows run and where its satellite groups stand.

#include <cstdint>
#include <vector>

#include "workbook/spreadsheet_reader.h"

namespace bintool {

// The header is row 1; row 1500 is the last data row an import takes.
inline constexpr std::uint32_t kMaxLastRow = 1500;
inline constexpr std::size_t kMaxSatelliteGroups = 100;
// A list that is only read, never imported, may run past the import's rows up to what the
// records' 16-bit counts hold.
inline constexpr std::uint32_t kMaxReadOnlyLastRow = 0xFFFF;

// A satellite row and the program rows under it, up to the next satellite row.
struct SatelliteGroup {
    std::uint32_t row = 0;
    std::uint16_t programCount = 0;
};

struct SheetCount {
    // Row of the last data row; 1 for a sheet with a header only. Counting stops one row
    // past the last row taken, since such a sheet is refused anyway.
    std::uint32_t lastRow = 1;
    // In sheet order; may hold more than kMaxSatelliteGroups, which the import refuses.
    std::vector<SatelliteGroup> groups;

    std::uint32_t satelliteRows() const { return static_cast<std::uint32_t>(groups.size()); }
    std::uint32_t programRows() const { return lastRow - 1 - satelliteRows(); }
};

// Data rows run from row 2 down to the first empty cell in column A. A text whose first byte
// is "#" makes a satellite row; program rows above the first one belong to no group.
SheetCount countSheet(const SpreadsheetReader& sheet, std::uint32_t maxLastRow = kMaxLastRow);

}  // namespace bintool
