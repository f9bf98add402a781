// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "channels/enigma2/enigma2_bouquets.h"
#include "channels/enigma2/enigma2_lamedb.h"
#include "channels/enigma2/enigma2_rows.h"
#include "channels/enigma2/enigma2_satellites.h"
#include "channels/enigma2/enigma2_source.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

namespace bintool {
namespace {

// Ends in a slash so that fixture names can be appended directly. The directory macro comes from
// the build.
const std::string kFixtures = std::string(BINTOOL_FIXTURES_DIR) + "/enigma2/";

using Rows = std::vector<std::vector<std::string>>;

// Every selected service of the fixtures, grouped by position and band in order of first
// appearance.
const Rows kAllRows{
    {"#Astra 19.2E", "192", "9750", "10600", "0", "0", "0", "0"},
    {"Das Erste", "11778", "27500", "V", "101", "110", "101", "0", "0", "0"},
    {"Radio Eins", "11778", "27500", "V", "0", "112", "0", "0", "1", "0"},
    {"ZDF", "11778", "27500", "V", "110", "120", "110", "0", "0", "0"},
    {"#100.0E", "1000", "5150", "5150", "0", "0", "0", "0"},
    {"C Band News", "3841", "26666", "H", "256", "257", "256", "1", "0", "0"},
    {"#Hispasat", "3300", "9750", "10600", "0", "0", "0", "0"},
    {"West TV", "12380", "27500", "H", "512", "513", "514", "0", "0", "0"},
};

// Reads and selects where success is expected. The checks are EXPECT because the ASSERT macros
// return without a value and cannot be used in a function that returns rows. After a failure the
// caller gets whatever rows exist, and its own comparison fails too.
Enigma2Rows rowsOf(const std::string& source, const Enigma2Selection& selection = {}) {
    Enigma2Files files;
    Enigma2Rows rows;
    std::string error;
    EXPECT_TRUE(readEnigma2Source(source, files, error)) << error;
    EXPECT_TRUE(selectEnigma2Rows(files, selection, rows, error)) << error;
    return rows;
}

// Keeps the '#' satellite headings among the names, so comparing the result also checks grouping
// and satellite order. at(0) throws on an empty row where an index would be undefined.
std::vector<std::string> names(const Rows& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) {
        out.push_back(row.at(0));
    }
    return out;
}

bool noted(const Enigma2Rows& rows, const std::string& text) {
    return std::any_of(rows.notes.begin(), rows.notes.end(), [&](const Enigma2Note& n) {
        return n.text().find(text) != std::string::npos;
    });
}

// Format 4 and format 5 of one list, as a folder or as the lamedb file itself.
TEST(Enigma2Source, BothFormatsGiveTheSameRowsByTheMappingRules) {
    // Each list is given twice, as its folder and as the lamedb file inside. The file form must
    // still find the neighbouring satellites.xml, or "#Hispasat" would be named by its position.
    for (const std::string& source :
         {kFixtures + "settings4", kFixtures + "settings5", kFixtures + "settings4/lamedb",
          kFixtures + "settings5/lamedb5"}) {
        SCOPED_TRACE(source);
        EXPECT_TRUE(isEnigma2Source(source));
        const Enigma2Rows rows = rowsOf(source);
        // Eight rows in all: three headings and five programs, which the two counts below must
        // agree with.
        EXPECT_EQ(rows.rows, kAllRows);
        EXPECT_EQ(rows.satellites, 3u);
        EXPECT_EQ(rows.programs, 5u);
        EXPECT_TRUE(noted(rows, "3 satellites and 5 programs taken")) << rows.notes.back().text();
        EXPECT_TRUE(noted(rows, "1 services not on a satellite left out"));
        EXPECT_TRUE(noted(rows, "1 services of other types left out"));
        // The service left out for its type is also named in a note, so a user can tell which one
        // is absent.
        EXPECT_TRUE(noted(rows, "\"Data\""));
    }
}

// The last path is the folder above settings4 and settings5. It holds no list itself, so a plain
// folder is not searched downwards, unlike a pack.
TEST(Enigma2Source, AWorkbookOrAnImageIsNone) {
    for (const std::string& path :
         {std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/same_sheet/valid_channels.csv",
          std::string(BINTOOL_FIXTURES_DIR), kFixtures}) {
        EXPECT_FALSE(isEnigma2Source(path)) << path;
    }
}

Enigma2Selection bouquet(const char* name) {
    Enigma2Selection s;
    s.bouquet = name;
    return s;
}

// Positions are tenths of a degree counted eastwards through the full circle, so 30.0W is 3600 -
// 300 = 3300. With freeOnly the scrambled services are dropped as well.
Enigma2Selection positions(std::vector<int> tenthsEast, bool freeOnly = false) {
    Enigma2Selection s;
    s.positions = std::move(tenthsEast);
    s.freeOnly = freeOnly;
    return s;
}

Enigma2Selection ofType(Enigma2ServiceType type, bool freeOnly = false) {
    Enigma2Selection s;
    s.type = type;
    s.freeOnly = freeOnly;
    return s;
}

// One parameter of the suite below. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct SelectionCase {
    const char* name;
    Enigma2Selection selection;
    std::vector<std::string> names;
};

// GoogleTest finds this by its argument type and prints the case name on failure; without it the
// struct would be shown as raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no state of its own; it ties TEST_P to the parameter type.
class Enigma2Selections : public ::testing::TestWithParam<SelectionCase> {};

// Reads the settings again for each case, so no selection can affect the next one.
TEST_P(Enigma2Selections, TakeTheServicesAskedFor) {
    EXPECT_EQ(names(rowsOf(kFixtures + "settings5", GetParam().selection).rows), GetParam().names);
}

// The two positions are asked for as 3300, 1000 but come out in the order of the list, 1000 first.
// TvFreeOnly loses "C Band News", the one row of kAllRows with a 1 in its eighth cell, and with it
// the heading "#100.0E": a satellite without a selected program gets no row.
INSTANTIATE_TEST_SUITE_P(
    Cases, Enigma2Selections,
    ::testing::Values(
        // A bouquet's order, its markers, stream and unknown entries left out.
        SelectionCase{"BouquetByFileName",
                      bouquet("favourites"),
                      {"#Astra 19.2E", "ZDF", "Das Erste", "#Hispasat", "West TV"}},
        SelectionCase{"BouquetByNameCaseBlind",
                      bouquet("FAVOURITES"),
                      {"#Astra 19.2E", "ZDF", "Das Erste", "#Hispasat", "West TV"}},
        SelectionCase{"Position", positions({3300}), {"#Hispasat", "West TV"}},
        SelectionCase{"TwoPositions",
                      positions({3300, 1000}),
                      {"#100.0E", "C Band News", "#Hispasat", "West TV"}},
        SelectionCase{"Radio", ofType(Enigma2ServiceType::Radio), {"#Astra 19.2E", "Radio Eins"}},
        SelectionCase{"TvFreeOnly",
                      ofType(Enigma2ServiceType::Tv, true),
                      {"#Astra 19.2E", "Das Erste", "ZDF", "#Hispasat", "West TV"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Entries that cannot become rows are counted by reason. A bouquet file that the index names but
// the folder lacks gives a note and does not stop the read, which rowsOf requires to succeed.
TEST(Enigma2Source, BouquetSkipsAreCountedAndAMissingBouquetFileIsNamed) {
    const Enigma2Rows rows = rowsOf(kFixtures + "settings4", bouquet("Favourites"));
    EXPECT_TRUE(noted(rows, "2 bouquet entries that are markers or streams left out"));
    EXPECT_TRUE(noted(rows, "1 bouquet entries naming no service of the list left out"));
    EXPECT_TRUE(noted(rows, "userbouquet.missing.tv, which is missing"));
}

// The refusal repeats the selection as command line options, so 130 is shown as 13.0E. An unknown
// bouquet name is answered with the names there are. The third case has a service at the position,
// but it is scrambled and --free-only removes it.
TEST(Enigma2Source, AnEmptySelectionOrAnUnknownBouquetIsRefused) {
    const struct {
        Enigma2Selection selection;
        const char* error;
    } cases[] = {
        {positions({130}), "No services selected with --position 13.0E"},
        {bouquet("news"), "no bouquet \"news\"; it has favourites"},
        {positions({1000}, true), "No services selected with --position 100.0E --free-only"},
    };
    // Read once and shared by the cases, while the rows are fresh in each, so the emptiness check
    // below speaks for that one refusal.
    Enigma2Files files;
    std::string error;
    ASSERT_TRUE(readEnigma2Source(kFixtures + "settings4", files, error)) << error;
    for (const auto& c : cases) {
        Enigma2Rows rows;
        EXPECT_FALSE(selectEnigma2Rows(files, c.selection, rows, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(rows.rows.empty());
    }
}

// Turns the bytes of a fixture into a string so they can be packed as an archive member.
std::string fixtureText(const std::string& name) {
    const auto bytes = test::readFile(kFixtures + name);
    return std::string(bytes.begin(), bytes.end());
}

// Settings packs are read in memory, at any depth; the shallowest settings folder wins.
TEST(Enigma2Pack, AZipOrTarGzHoldingASettingsFolderGivesItsRows) {
    test::TempDir dir;
    std::vector<test::ZipMember> members{{"backup/readme.txt", "a settings pack"}};
    // Copies the fixture below backup/etc/enigma2, three folders deep, which shows that the
    // settings need not lie at the top of the archive.
    for (const char* name :
         {"lamedb5", "satellites.xml", "bouquets.tv", "userbouquet.favourites.tv"}) {
        members.push_back({std::string("backup/etc/enigma2/") + name,
                           fixtureText(std::string("settings5/") + name)});
    }
    // A second list two levels further down, with a header and no services. If it were chosen, the
    // favourites selection would find nothing and the test would fail.
    members.push_back({"backup/etc/enigma2/deeper/settings/lamedb", "eDVB services /4/\n"});
    test::writeFile(dir.file("pack.zip"), test::zipOf(members));
    // Without options, copy takes the files of settings4 into the existing folder but not any
    // subfolders.
    std::filesystem::create_directories(dir.file("tree/a/b"));
    std::filesystem::copy(kFixtures + "settings4", dir.file("tree/a/b"));
    // -C makes the member names start at "a", so the settings are at a/b inside the archive and
    // the temporary path does not appear.
    const std::string tar =
        "tar -czf " + dir.file("pack.tar.gz") + " -C " + dir.file("tree") + " a";
    ASSERT_EQ(std::system(tar.c_str()), 0);
    // The zip holds the format 5 list and the tar the format 4 one; both must give the same rows,
    // in the bouquet's order.
    for (const char* name : {"pack.zip", "pack.tar.gz"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(isEnigma2Source(dir.file(name)));
        const Enigma2Rows rows = rowsOf(dir.file(name), bouquet("favourites"));
        EXPECT_EQ(names(rows.rows), (std::vector<std::string>{"#Astra 19.2E", "ZDF", "Das Erste",
                                                              "#Hispasat", "West TV"}));
    }
}

// A pack without settings is one the Enigma2 reader refuses, with its reason.
TEST(Enigma2Pack, APackWithoutSettingsIsRefusedAndAWorkbookIsNoSource) {
    // In this zip "lamedb" is a folder and not a file, so its name alone must not count as a
    // settings list.
    test::TempDir dir;
    test::writeFile(dir.file("other.zip"), test::zipOf({{"docs/lamedb/readme", "a folder"}}));
    // Recognised as a source although it has no settings: that way the reader handles it and can
    // say what is lacking.
    EXPECT_TRUE(isEnigma2Source(dir.file("other.zip")));
    Enigma2Files files;
    std::string error;
    EXPECT_FALSE(readEnigma2Source(dir.file("other.zip"), files, error));
    EXPECT_NE(error.find("holds no folder with a lamedb or lamedb5"), std::string::npos) << error;
    // An .xlsx is a zip archive too, and must be left to the workbook reader.
    EXPECT_FALSE(isEnigma2Source(std::string(BINTOOL_FIXTURES_DIR) +
                                 "/workbooks/same_sheet/valid_channels.xlsx"));
    // Starts with the two gzip signature bytes but goes on as plain text, so unpacking has to fail
    // with an error.
    test::writeFile(dir.file("junk.tar.gz"), std::string("\x1f\x8bnot really gzip"));
    EXPECT_FALSE(readEnigma2Source(dir.file("junk.tar.gz"), files, error));
    EXPECT_NE(error.find("no readable .zip or .tar.gz"), std::string::npos) << error;
}

// A satellites.xml is data: entities it declares do not grow without bound.
TEST(Enigma2Satellites, NestedEntitiesAreNotExpandedWithoutBound) {
    // Eleven levels of ten references each: 10^11 "lol"s if expanded.
    std::string laughs = "<!ENTITY a0 \"lol\">";
    // Each entity refers ten times to the one before it: a1 is ten a0, a2 a hundred, up to a11.
    // Fully expanded, the three letters of a0 would take 3 * 10^11 bytes.
    for (int i = 1; i < 12; ++i) {
        std::string refs;
        for (int k = 0; k < 10; ++k) {
            refs += "&a" + std::to_string(i - 1) + ";";
        }
        laughs += "<!ENTITY a" + std::to_string(i) + " \"" + refs + "\">";
    }
    std::vector<Enigma2Note> warnings;
    const auto names =
        parseSatellitesXml("<?xml version=\"1.0\"?><!DOCTYPE s [" + laughs +
                               "]><satellites><sat name=\"&a11;\" position=\"192\"/>"
                               "<sat name=\"Hispasat\" position=\"-300\"/></satellites>",
                           warnings);
    // Holds for an empty result too, so the parser may drop the name or the whole file. What
    // counts is that no name grows large and that a warning tells of it.
    for (const auto& [position, name] : names) {
        EXPECT_LT(name.size(), 1000u) << position;
    }
    EXPECT_FALSE(warnings.empty());
}

// A member that would unpack to more than a settings file can hold is refused unread.
TEST(Enigma2Pack, AMemberTooLargeUnpackedIsRefused) {
    test::TempDir dir;
    test::writeFile(dir.file("bomb.zip"),
                    test::zipOf({{"settings/lamedb",
                                  "eDVB services /4/\n" + std::string(1 << 20, '\n'), 130}}));
    Enigma2Files files;
    std::string error;
    EXPECT_FALSE(readEnigma2Source(dir.file("bomb.zip"), files, error));
    EXPECT_NE(error.find("larger than 128 MiB unpacked"), std::string::npos) << error;
    // After the refusal no part of the list may be left behind in files.
    EXPECT_TRUE(files.lamedb.empty());
}

// The transponder key appears twice with 11778000 and 12000000 kHz; the later one replaces the
// earlier. Services with equal keys are both kept, since they are a list and not looked up by key
// here.
TEST(Enigma2Lamedb, DuplicateKeysKeepTheLastTransponderAndEveryService) {
    std::string error;
    const auto lamedb = parseLamedb(
        "eDVB services /4/\ntransponders\n00c00000:0001:0001\n\ts "
        "11778000:27500000:1:3:192:2:0\n/\n"
        "00c00000:0001:0001\n\ts 12000000:27500000:0:3:192:2:0\n/\nend\nservices\n"
        "0001:00c00000:0001:0001:1:0\nOne\np:X\n0001:00c00000:0001:0001:1:0\nTwo\np:X\nend\n",
        error);
    ASSERT_TRUE(lamedb) << error;
    ASSERT_EQ(lamedb->transponders.size(), 1u);
    EXPECT_EQ(lamedb->transponders.begin()->second.frequencyKHz, 12000000u);
    EXPECT_EQ(lamedb->services.size(), 2u);
}

TEST(Enigma2Lamedb, MalformedAndTruncatedInputIsWarnedOfByLine) {
    // Junk contains zero bytes, so its length of 7 is given; otherwise the string would end at the
    // first zero. Its literal is split after \x7f because the "E" would be read as a hexadecimal
    // digit. Truncated4 stops inside the last service, after its name, and that service still
    // counts.
    const struct {
        const char* name;
        std::string text;
        std::size_t services;
        const char* warning;  // nullptr: refused as no lamedb
    } cases[] = {
        {"Junk",
         std::string("\x7f"
                     "ELF\0\0\0",
                     7),
         0, nullptr},
        {"Empty", "", 0, nullptr},
        {"BadTransponderKey4",
         "eDVB services /4/\ntransponders\nzz:1:1\n\ts 1:1:0:0:0:0:0\n/\nend\n", 0,
         "lamedb line 3: a malformed transponder"},
        {"BadService5", "eDVB services /5/\ns:xyz\ns:1:c00000:1:1:1:0,\"Ok\"\n", 1,
         "lamedb line 2: a malformed service"},
        {"Truncated4",
         "eDVB services /4/\ntransponders\n00c00000:0001:0001\n\ts 11778000:27500000:1:3:192:2:0\n"
         "/\nend\nservices\n0001:00c00000:0001:0001:1:0\nCut",
         1, nullptr},
        {"UnknownLine5", "eDVB services /5/\nhello\n", 0, "lamedb line 2: neither"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto lamedb = parseLamedb(c.text, error);
        // These two have no valid header and give no list at all, just an error. The other cases
        // are accepted, and their faults are reported as warnings that carry the line number.
        if (std::string(c.name) == "Junk" || std::string(c.name) == "Empty") {
            EXPECT_FALSE(lamedb);
            EXPECT_NE(error.find("no Enigma2 service list"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(lamedb) << error;
        EXPECT_EQ(lamedb->services.size(), c.services);
        if (c.warning) {
            // Stops the test before warnings[0] is read from an empty list. Cases without an
            // expected warning skip this check.
            ASSERT_FALSE(lamedb->warnings.empty());
            EXPECT_NE(lamedb->warnings[0].text().find(c.warning), std::string::npos)
                << lamedb->warnings[0].text();
        }
    }
}

// The cached values come in the order 3, 0 and are stored by index: c:030065 is index 3 with 0x65.
// A C: item marks the service as scrambled. The name keeps its spaces at this stage, and the
// missing transponder section is no error.
TEST(Enigma2Lamedb, ThePropertyLineMayListItsItemsInAnyOrder) {
    std::string error;
    const auto lamedb = parseLamedb(
        "eDVB services /4/\nservices\n0001:00c00000:0001:0001:1:0\n Spaced  Name \n"
        "f:2,C:0100,c:030065,p:Prov,c:000064\nend\n",
        error);
    ASSERT_TRUE(lamedb) << error;
    ASSERT_EQ(lamedb->services.size(), 1u);
    const Enigma2Service& s = lamedb->services[0];
    EXPECT_EQ(s.name, " Spaced  Name ");
    EXPECT_EQ(s.flags, 2u);
    EXPECT_TRUE(s.scrambled);
    EXPECT_EQ(s.cache.at(0), 0x64);
    EXPECT_EQ(s.cache.at(3), 0x65);
}

// The second entry points out of the folder and is dropped without affecting its neighbours;
// otherwise an index could make the reader open files elsewhere. Television and radio bouquets are
// both accepted, with either line ending.
TEST(Enigma2Bouquets, IndexNamesOnlyUserbouquetFilesOfTheFolder) {
    EXPECT_EQ(parseBouquetIndex("bouquets.tv",
                                "#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET \"userbouquet.a.tv\" "
                                "ORDER BY bouquet\r\n"
                                "#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET \"../../etc/passwd\" "
                                "ORDER BY bouquet\n"
                                "#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET \"userbouquet.b.radio\" "
                                "ORDER BY bouquet\n")
                  .files,
              (std::vector<std::string>{"userbouquet.a.tv", "userbouquet.b.radio"}));
    EXPECT_EQ(bouquetShortName("userbouquet.favourites.tv"), "favourites");
}

// West is turned into east by subtracting from 3600: 0.8W is 3600 - 8 = 3592. An empty optional
// means refused: beyond 180 degrees, more than one decimal, no E or W, no digits, or a sign.
TEST(OrbitalPosition, ReadsDegreesEastAndWest) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"19.2E", 192}, {"19.2e", 192}, {"30W", 3300},  {"30.0W", 3300}, {"0.8W", 3592},
        {"180E", 1800}, {"0E", 0},      {"180.1E", {}}, {"19.25E", {}},  {"19.2", {}},
        {"E", {}},      {"-5E", {}},    {"x.1E", {}}};
    for (const auto& [text, position] : cases) {
        EXPECT_EQ(parseOrbitalPosition(text), position) << text;
    }
    // The way back: values above 1800 are written as west, 3600 - 3300 = 300, with one decimal
    // even when it is zero.
    EXPECT_EQ(orbitalPositionText(3300), "30.0W");
    EXPECT_EQ(orbitalPositionText(192), "19.2E");
}

}  // namespace
}  // namespace bintool
