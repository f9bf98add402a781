// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sheet/error_lines.h"

#include <array>
#include <string_view>

namespace bintool {
namespace {

// Indexed by CellError; the comments name the sheet column. The padding is the receiver
// tool's own: "Error" lines up in one column but for the grouped AudioPid line.
constexpr std::array<std::string_view, 19> kCellErrorTexts{
    "Satellite Name      Error",  // A
    "Satellite Longitude Error",  // B
    "Satellite LocalFre1 Error",  // C
    "Satellite LocalFre2 Error",  // D
    "Satellite 12V       Error",  // E
    "Satellite 22K       Error",  // F
    "Satellite DiSEqC    Error",  // G
    "Satellite DiSEqC1.2 Error",  // H
    "Program Name       Error",   // A
    "Program Fre        Error",   // B
    "Program SymbolRate Error",   // C
    "Program Polar      Error",   // D
    "Program VideoPid   Error",   // E
    "Program AudioPid    Error",  // F, grouped form
    "Program AudioPid   Error",   // F, flat form
    "Program PcrPid     Error",   // G
    "Program Scramble   Error",   // H
    "Program Hide       Error",   // I
    "Program TrackMode  Error",   // J
};
static_assert(kCellErrorTexts.size() == static_cast<std::size_t>(CellError::ProgramTrackMode) + 1);

}  // namespace

std::string errorLine(CellError error, std::uint32_t row) {
    return "Line " + std::to_string(row) + " : " +
           std::string(kCellErrorTexts[static_cast<std::size_t>(error)]);
}

}  // namespace bintool
