// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/lnb_reach.h"

#include <gtest/gtest.h>

#include "edit_fixtures.h"

namespace bintool {
namespace {

using test::sample;

// What counts is the distance between the two frequencies, 950 to 2150 with both ends included:
// 10700 - 9750 = 950 passes and 949 fails, 11900 gives 2150 and passes, 11901 fails. The LNB may
// also lie above the program, as in 5150 - 3760 = 1390.
TEST(LnbReach, TunerTakesNineFiftyToTwentyOneFifty) {
    struct Case {
        unsigned lnb, fre;
        bool received;
    };
    const Case cases[] = {
        {9750, 11836, true},  {10600, 12000, true}, {9750, 12000, false}, {9750, 10700, true},
        {9750, 10699, false}, {9750, 11900, true},  {9750, 11901, false}, {5150, 3760, true},
        {5150, 4200, true},   {5150, 11836, false}, {9750, 3760, false},  {5750, 3400, false},
        {5150, 3400, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lnbReceives(c.lnb, c.fre), c.received) << c.lnb << " " << c.fre;
    }
}

// Astra (9750, 10600) holds A1 (12000) and A2 (11836), Hotbird (10600, 10600) H1 (11000);
// "Above" has no satellite.
TEST(LnbReach, NamesProgramsTheirSatelliteCannotReceive) {
    ChannelList list = sample(DatabaseLayout::Grouped);
    const std::vector<std::size_t> all{0, 1, 2, 3};
    // A1 is 2250 from 9750 but 1400 from 10600, so its second LNB frequency saves it. H1 has 11000
    // - 10600 = 400 on both.
    EXPECT_EQ(programsOutOfLnbReach(list, all), std::vector<std::size_t>{3}) << "400 MHz apart";
    ASSERT_TRUE(setSatelliteField(list, 1, SatelliteField::LocalFre1, 9750));
    EXPECT_TRUE(programsOutOfLnbReach(list, all).empty()) << "either LNB frequency will do";
    ASSERT_TRUE(setSatelliteField(list, 0, SatelliteField::LocalFre1, 5150));
    ASSERT_TRUE(setSatelliteField(list, 0, SatelliteField::LocalFre2, 5750));
    EXPECT_EQ(programsOutOfLnbReach(list, all), (std::vector<std::size_t>{1, 2}));
    // Only the programs asked about are judged: A1 and A2 are still out of reach but don't appear.
    EXPECT_EQ(programsOutOfLnbReach(list, {3}), std::vector<std::size_t>{});

    // Flat: only the first LNB frequency, which a program carries; zeros carry none to test.
    ChannelList flat = sample(DatabaseLayout::Flat);
    // With 9750 alone A1 is 2250 away and drops out, while A2 at 2086 stays within reach.
    EXPECT_EQ(programsOutOfLnbReach(flat, all), (std::vector<std::size_t>{1, 3}));
    ASSERT_TRUE(setProgramField(flat, 1, ProgramField::CarriedLocalFre1, 10600));
    EXPECT_EQ(programsOutOfLnbReach(flat, all), std::vector<std::size_t>{3});
}

}  // namespace
}  // namespace bintool
