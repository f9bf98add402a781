// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/records.h"
#include "channels/sheet/row_cells.h"

namespace bintool {

// Reads, stages and tests cells A…H of a satellite row, logging each rejected cell. Numeric
// fields are staged whether accepted or not; the name only when accepted. True when every
// cell was accepted.
bool ParseSatelliteRow(RowCells& cells, bool autoFitNames, SatelliteFields& staged);

}  // namespace bintool
