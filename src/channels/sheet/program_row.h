// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/records.h"
#include "channels/sheet/row_cells.h"
#include "image/database_region.h"

namespace bintool {

// Reads, stages and tests cells A…J of a program row, logging each rejected cell. Numeric
// fields are staged whether accepted or not; the name and the polarisation only when
// accepted. The layout picks the AudioPid line. True when every cell was accepted.
bool ParseProgramRow(RowCells& cells, bool autoFitNames, DatabaseLayout layout,
                     ProgramFields& staged);

}  // namespace bintool
