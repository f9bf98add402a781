// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Orbital positions as a technician writes them. The record keeps tenths of a degree east,
// 0 to 3600; positions past 180.0°E read as degrees west (3300 is 30.0°W).

#include <optional>
#include <string>
#include <string_view>

namespace bintool {

// "19.2°E", "30.0°W", "180.0°E".
std::string longitudeText(unsigned tenthsEast);

// "30.0W", "30W", "330.0E", "19.2 °e" or the stored number itself ("3300"); nothing for
// any other text. The range is the caller's to test.
std::optional<unsigned> parseLongitude(std::string_view text);

}  // namespace bintool
