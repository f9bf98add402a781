// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the row steps keep from row to row and from one import to the next.

#include "channels/records.h"
#include "image/database_region.h"

namespace bintool {

struct StagedRows {
    SatelliteFields satellite;
    // Set by every satellite row, read by flat program records.
    CurrentSatellite current;
    // One staged set per record form.
    ProgramFields groupedProgram;
    ProgramFields flatProgram;

    ProgramFields& program(DatabaseLayout layout) {
        return layout == DatabaseLayout::Grouped ? groupedProgram : flatProgram;
    }
};

}  // namespace bintool
