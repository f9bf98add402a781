// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The log line of every cell the import can reject.

#include <cstdint>
#include <string>

namespace bintool {

enum class CellError : std::uint8_t {
    SatelliteName,
    SatelliteLongitude,
    SatelliteLocalFre1,
    SatelliteLocalFre2,
    Satellite12V,
    Satellite22K,
    SatelliteDiSEqC,
    SatelliteDiSEqC12,
    ProgramName,
    ProgramFre,
    ProgramSymbolRate,
    ProgramPolar,
    ProgramVideoPid,
    ProgramAudioPidGrouped,
    ProgramAudioPidFlat,
    ProgramPcrPid,
    ProgramScramble,
    ProgramHide,
    ProgramTrackMode,
};

// "Line <row> : <field> … Error", without the line end.
std::string errorLine(CellError error, std::uint32_t row);

}  // namespace bintool
