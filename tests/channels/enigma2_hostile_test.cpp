// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files made to cost time and memory: each is read in one pass, with what it holds
// of use, and what it says about itself bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channels/enigma2/enigma2_lamedb.h"
#include "channels/enigma2/enigma2_satellites.h"

namespace bintool {
namespace {

const std::string kHeader5 =
    "eDVB services /5/\n"
    "t:00c00000:0001:0001,s:11778000:27500000:1:3:192:2:0\n";

// Lines that are neither transponders nor services are named up to a bound and then counted.
TEST(Enigma2Hostile, MalformedLinesWithoutNumberAreCountedNotListed) {
    std::string lamedb = kHeader5;
    for (int i = 0; i < 200000; ++i) {
        lamedb += ",\n";
    }
    lamedb += "s:0001:00c00000:0001:0001:1:0,\"Das Erste\",c:000065\n";
    std::string error;
    const auto parsed = parseLamedb(lamedb, error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_EQ(parsed->services.size(), 1u);
    EXPECT_EQ(parsed->services[0].line, 200003u);
    ASSERT_EQ(parsed->warnings.size(), 101u);
    EXPECT_EQ(parsed->warnings.front().text(),
              "lamedb line 3: neither a transponder nor a service; skipped.");
    EXPECT_EQ(parsed->warnings.back().text(),
              "lamedb: 199900 more malformed lines or items; skipped.");
}

// Lines of nothing but separators, and empty lines by the million, leave the services after them.
TEST(Enigma2Hostile, LongRunsOfSeparatorsOrEmptyLinesAreReadThrough) {
    const std::string commas(1u << 20, ',');
    const std::string colons(1u << 20, ':');
    const std::string lamedb = kHeader5 + std::string(1u << 20, '\n') + "t:" + colons + "\n" +
                               "s:0001:00c00000:0001:0001:1:0,\"Das Erste\"," + commas +
                               "c:000065" + commas + "\n" + "s:" + colons + ",\"x\"\n";
    std::string error;
    const auto parsed = parseLamedb(lamedb, error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_EQ(parsed->services.size(), 1u);
    EXPECT_EQ(parsed->services[0].cache.at(0), 0x65);
    EXPECT_EQ(parsed->warnings.size(), 2u);  // the transponder and the service of colons
}

// An entity reference in an attribute stays as written; character references and the
// predefined entities are read.
TEST(Enigma2Hostile, EntityReferencesInSatelliteNamesAreNotExpanded) {
    std::string entities = "<!ENTITY a0 \"Astra\">";
    for (int i = 1; i < 3; ++i) {
        std::string refs;
        for (int k = 0; k < 10; ++k) {
            refs += "&a" + std::to_string(i - 1) + ";";
        }
        entities += "<!ENTITY a" + std::to_string(i) + " \"" + refs + "\">";
    }
    std::vector<Enigma2Note> warnings;
    const auto names = parseSatellitesXml(
        "<?xml version=\"1.0\"?><!DOCTYPE satellites [" + entities +
            "]><satellites><sat name=\"&a2; 1 &amp; 2 &#233;\" position=\"192\"/>"
            "<sat name=\"Hispasat\" position=\"-3&#48;0\"/></satellites>",
        warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front().text();
    EXPECT_EQ(names,
              (std::map<int, std::string>{{192, "&a2; 1 & 2 \xC3\xA9"}, {3300, "Hispasat"}}));
}

}  // namespace
}  // namespace bintool
