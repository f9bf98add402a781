// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/longitude_text.h"

namespace bintool {
namespace {

// Values are tenths of a degree counted eastwards. Up to 1800 they show as east; above that 3600 -
// v shows as west, so 3300 gives 300, or 30.0°W.
TEST(LongitudeText, ShowsDegreesEastOrWest) {
    EXPECT_EQ(longitudeText(3300), "30.0°W");
    EXPECT_EQ(longitudeText(192), "19.2°E");
    EXPECT_EQ(longitudeText(1055), "105.5°E");
    EXPECT_EQ(longitudeText(1800), "180.0°E");
    EXPECT_EQ(longitudeText(1801), "179.9°W");
    EXPECT_EQ(longitudeText(0), "0.0°E");
    EXPECT_EQ(longitudeText(3600), "0.0°W");
}

// A west value is stored as 3600 minus its tenths. "3300" is taken as the stored value, "105.5" as
// degrees.
TEST(LongitudeText, ReadsWhatATechnicianTypes) {
    const std::pair<const char*, std::optional<unsigned>> cases[] = {
        {"30.0W", 3300},          {"30W", 3300},           {"330.0E", 3300},
        {"3300", 3300},           {"19.2E", 192},          {" 19.2 °e ", 192},
        {"30.0°W", 3300},         {"105.5", 1055},         {"0W", 3600},
        {"361W", std::nullopt},   {"", std::nullopt},      {"E", std::nullopt},
        {"12.3N", std::nullopt},  {"1.2.3", std::nullopt}, {"-5", std::nullopt},
        {"19.25E", std::nullopt},
    };
    for (const auto& [text, stored] : cases) {
        EXPECT_EQ(parseLongitude(text), stored) << text;
    }
    // Every shown text reads back as the value it shows.
    for (unsigned v = 0; v <= 3600; ++v) {
        // Both ends must survive: 0 shows as 0.0°E and 3600 as 0.0°W, so the letter alone tells
        // them apart.
        ASSERT_EQ(parseLongitude(longitudeText(v)), v) << v;
    }
}

}  // namespace
}  // namespace bintool
