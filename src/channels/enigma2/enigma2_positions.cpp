// SPDX-License-Identifier: GPL-3.0-or-later
// Orbital positions as the command line and the window write them: "19.2E", "30.0W".
#include <charconv>

#include "channels/enigma2/enigma2_lamedb.h"
#include "channels/enigma2/enigma2_rows.h"

namespace bintool {

// Converts between a position's text and tenths of a degree east. Parsing takes whole degrees up
// to 180, an optional single decimal digit and E or W in either case: "19.2E" gives 192, and
// "30.0W" gives -300, which eastPosition() turns into 3300.
std::optional<int> parseOrbitalPosition(std::string_view text) {
    if (text.size() < 2) {
        return std::nullopt;
    }
    const char side = text.back();
    const bool west = side == 'W' || side == 'w';
    if (!west && side != 'E' && side != 'e') {
        return std::nullopt;
    }
    text.remove_suffix(1);
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view tenth = dot == std::string_view::npos ? "0" : text.substr(dot + 1);
    int degrees = 0, tenths = 0;
    const auto [end1, ec1] = std::from_chars(whole.data(), whole.data() + whole.size(), degrees);
    const auto [end2, ec2] = std::from_chars(tenth.data(), tenth.data() + tenth.size(), tenths);
    // Both numbers must use up their whole text, so "19x2E" fails, as do "19.E" and "19.25E" for
    // their digit count.
    if (whole.empty() || ec1 != std::errc() || end1 != whole.data() + whole.size() ||
        tenth.size() != 1 || ec2 != std::errc() || degrees < 0 || degrees > 180 ||
        (degrees == 180 && tenths > 0)) {
        return std::nullopt;
    }
    const int east = degrees * 10 + tenths;
    return west ? eastPosition(-east) : east;
}

std::string orbitalPositionText(int tenthsEast) {
    // Exactly 1800 stays east, as "180.0E"; 3300 becomes 300 and "30.0W".
    const bool west = tenthsEast > 1800;
    const int tenths = west ? 3600 - tenthsEast : tenthsEast;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + (west ? "W" : "E");
}
}  // namespace bintool
