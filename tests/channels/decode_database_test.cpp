// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/channel_list.h"
#include "import_fixtures.h"

namespace bintool {
namespace {

using test::decoded;
using test::imported;
using test::programRow;
using test::Region;
using test::Row;
using test::satelliteRow;
using test::with;

// Decodes database regions into a ChannelList and checks what is read, what is reported and which
// layout is chosen. Sheet rows are imported into a Region, whose bytes or counts a test may then
// alter before decoded() reads it back. Counts or names that do not fit the region lead to
// warnings, while the readable part is still returned. The last tests decode whole images, where
// the region's bounds and counts come from the image itself. owners() gives each program's index
// into list.satellites, or nullopt for a program outside any group.
std::vector<std::optional<std::size_t>> owners(const ChannelList& list) {
    std::vector<std::optional<std::size_t>> out;
    for (const auto& p : list.programs) {
        out.push_back(p.satellite);
    }
    return out;
}

// The first program stands above any satellite row and so belongs to no group. The cells set with
// with() differ from the fixture's defaults, so a field read from the wrong place or the wrong
// record shows up.
const std::vector<Row> kTwoGroups{
    programRow("Above"),
    satelliteRow("#Astra"),
    programRow("A1"),
    with(with(programRow("A2"), 'D', "V"), 'E', "8191"),
    with(with(satelliteRow("#Hotbird"), 'C', "10600"), 'G', "4"),
    programRow("H1"),
};

TEST(DecodeDatabase, AGroupedImportComesBackAsItsRowsAndGroups) {
    const ChannelList list =
        decoded(imported(kTwoGroups, DatabaseLayout::Grouped), DatabaseLayout::Grouped);
    EXPECT_TRUE(list.warnings.empty());
    EXPECT_EQ(list.layout, DatabaseLayout::Grouped);
    EXPECT_EQ(list.slotCount, 40u);
    ASSERT_EQ(list.satellites.size(), 2u);
    EXPECT_EQ(list.satellites[0].name, "Astra");
    EXPECT_EQ(list.satellites[0].programCount, 2);
    EXPECT_EQ(list.satellites[0].fields.longitude, 192);
    EXPECT_EQ(list.satellites[1].fields.localFre1, 10600);
    EXPECT_EQ(list.satellites[1].fields.diseqc, 4);
    ASSERT_EQ(list.programs.size(), 4u);
    // The groups count 2 + 1 of the 4 programs. The one left over is the program in front, so the
    // groups are matched to the end of the list.
    EXPECT_EQ(owners(list), (std::vector<std::optional<std::size_t>>{std::nullopt, 0, 0, 1}));
    EXPECT_EQ(list.programs[0].name, "Above");
    EXPECT_EQ(list.programs[2].fields.polarisation, 1);
    // 8191 is the largest 13-bit number, so losing a bit or taking one from a neighbouring field
    // would change it.
    EXPECT_EQ(list.programs[2].fields.videoPid, 8191);
    EXPECT_EQ(list.programs[3].fields.fre, 11836);
}

TEST(DecodeDatabase, AFlatImportCarriesEachProgramsSatelliteAndOwnsNone) {
    const ChannelList list =
        decoded(imported(kTwoGroups, DatabaseLayout::Flat), DatabaseLayout::Flat);
    EXPECT_TRUE(list.warnings.empty());
    // A Flat region has no satellite records; what remains of a satellite row is the settings
    // copied into the programs below it.
    EXPECT_TRUE(list.satellites.empty());
    ASSERT_EQ(list.programs.size(), 4u);
    EXPECT_EQ(owners(list), std::vector<std::optional<std::size_t>>(4));
    // No satellite row precedes this program, so it carries the default settings.
    EXPECT_EQ(list.programs[0].carried, CurrentSatellite{});
    EXPECT_EQ(list.programs[1].carried, (CurrentSatellite{9750, 2, 0}));
    // The settings change with the second satellite row, which has 10600 in column C and 4 in
    // column G.
    EXPECT_EQ(list.programs[3].carried, (CurrentSatellite{10600, 4, 0}));
}

TEST(DecodeDatabase, NamesComeBackAsUtf8) {
    const ChannelList list =
        decoded(imported({satelliteRow("#中央"), programRow("中央1")}, DatabaseLayout::Grouped),
                DatabaseLayout::Grouped);
    EXPECT_EQ(list.satellites.at(0).name, "\xE4\xB8\xAD\xE5\xA4\xAE");
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, the "1" would become part of \xAE.
    EXPECT_EQ(list.programs.at(0).name,
              "\xE4\xB8\xAD\xE5\xA4\xAE"
              "1");
    EXPECT_TRUE(list.warnings.empty());
}

// Looks for a part of the text, so callers need not repeat a whole warning. Without warnings it is
// false.
bool mentions(const ChannelList& list, std::string_view text) {
    return std::any_of(list.warnings.begin(), list.warnings.end(), [&](const ListWarning& w) {
        return w.text().find(text) != std::string::npos;
    });
}

TEST(DecodeDatabase, ACountPastTheRegionReadsWhatFitsAndSaysSo) {
    Region r = imported({satelliteRow(), programRow(), programRow()}, DatabaseLayout::Grouped, 5);
    // Only the count is changed; the region still holds one satellite and two programs in five
    // slots.
    r.programCount = 60000;
    const ChannelList list = decoded(r, DatabaseLayout::Grouped);
    EXPECT_EQ(list.programs.size(), 4u);  // 5 slots, one satellite
    EXPECT_TRUE(mentions(list, "counts 60000 programs, but the region has room for only 4"));
    // The two slots past the records are empty.
    EXPECT_TRUE(mentions(list, "Program 3: the record is empty"));
    EXPECT_TRUE(mentions(list, "Program 4: the record is empty"));

    // Satellites are read first, so nine of them claim all five slots and leave none for programs,
    // although the program count is still 60000.
    r.satelliteCount = 9;
    const ChannelList moreSatellites = decoded(r, DatabaseLayout::Grouped);
    EXPECT_EQ(moreSatellites.satellites.size(), 5u);
    EXPECT_TRUE(moreSatellites.programs.empty());
    EXPECT_TRUE(
        mentions(moreSatellites, "counts 9 satellites, but the region has room for only 5"));
}

// Counts that exactly fill the slots are read without a word; one record more is not.
TEST(DecodeDatabase, RoomIsShortOnlyWhenTheCountsPassTheLastSlot) {
    struct Case {
        std::uint16_t satellites;
        std::uint16_t programs;
        const char* warning;  // nullptr: no word of room
    };
    const Case cases[] = {
        {1, 4, nullptr},
        {1, 5, "counts 5 programs, but the region has room for only 4"},
        {5, 0, nullptr},
        {6, 0, "counts 6 satellites, but the region has room for only 5"},
    };
    for (const Case& c : cases) {
        // The region always holds one satellite and one program. Higher counts also take in empty
        // slots, which bring warnings of their own, so the checks look only for the wording about
        // room.
        Region r = imported({satelliteRow(), programRow()}, DatabaseLayout::Grouped, 5);
        r.satelliteCount = c.satellites;
        r.programCount = c.programs;
        const ChannelList list = decoded(r, DatabaseLayout::Grouped);
        // All cases share the same assertions, so a failure needs the counts to tell which one it
        // was.
        SCOPED_TRACE(std::to_string(c.satellites) + " satellites, " + std::to_string(c.programs) +
                     " programs");
        EXPECT_EQ(mentions(list, "room for only"), c.warning != nullptr);
        if (c.warning) {
            EXPECT_TRUE(mentions(list, c.warning));
        }
    }
}

TEST(DecodeDatabase, GroupCountsBeyondTheProgramCountAreReportedAndCut) {
    Region r = imported(kTwoGroups, DatabaseLayout::Grouped);
    // The groups still claim 2 + 1 programs, but only two records are read now.
    r.programCount = 2;
    const ChannelList list = decoded(r, DatabaseLayout::Grouped);
    EXPECT_TRUE(
        mentions(list, "group counts add up to 3 programs, but the settings block counts 2"));
    // With more programs claimed than read, none is left over in front. The first group takes both
    // records, including the one that stood above it in the sheet.
    EXPECT_EQ(owners(list), (std::vector<std::optional<std::size_t>>{0, 0}));
}

struct InvalidNameCase {
    unsigned codePage;
    std::string name;  // bytes the code page does not define
};

class InvalidName : public ::testing::TestWithParam<InvalidNameCase> {};

TEST_P(InvalidName, IsShownAndReportedInTheChosenCodePage) {
    const CodePage codePage = *CodePage::fromNumber(GetParam().codePage);
    // Imports a valid name first, so the rest of the record is sound and only the bytes written
    // over the name can cause the warning.
    Region r = imported({programRow("AB")}, DatabaseLayout::Flat);
    // The Flat program name field starts at byte 12 of the record.
    std::copy(GetParam().name.begin(), GetParam().name.end(), r.bytes.begin() + 12);
    const ChannelList list = decoded(r, DatabaseLayout::Flat, codePage);
    EXPECT_TRUE(mentions(
        list, "Program 1: the name is not valid code page " + std::to_string(GetParam().codePage)));
    // The valid start of the name is kept, and the undefined byte appears as U+FFFD instead of
    // being dropped.
    EXPECT_EQ(list.programs.at(0).name.substr(0, 2), "AB");
    EXPECT_NE(list.programs.at(0).name.find("\uFFFD"), std::string::npos);
}

// A lead byte at the end of the name has no trail byte; single-byte pages leave some bytes out.
INSTANTIATE_TEST_SUITE_P(Cases, InvalidName,
                         ::testing::Values(InvalidNameCase{936, "AB\x81"},
                                           InvalidNameCase{932, "AB\x81"},
                                           InvalidNameCase{1251, "AB\x98"},
                                           InvalidNameCase{1252, "AB\x81"}));

TEST(DecodeDatabase, AGroupedDatabaseWithoutSatellitesIsRecognisedByItsRecords) {
    const Region r =
        imported({programRow("P1"), with(programRow("P2"), 'C', "6111")}, DatabaseLayout::Grouped);
    ASSERT_EQ(r.satelliteCount, 0);
    // Passes Flat on purpose: with a satellite count of 0, only the form of the records can show
    // that they are Grouped.
    const ChannelList list = decoded(r, DatabaseLayout::Flat);
    // loadedLayout keeps the layout that was passed in, while layout is the one the records were
    // read with.
    EXPECT_EQ(list.loadedLayout, DatabaseLayout::Flat);
    EXPECT_EQ(list.layout, DatabaseLayout::Grouped);
    EXPECT_TRUE(mentions(list, "have the Grouped form"));
    // These values only come out right if the records were really read as Grouped, not just
    // labelled so.
    EXPECT_EQ(list.programs.at(1).fields.symbolRate, 6111);
    EXPECT_EQ(list.programs.at(1).fields.fre, 11836);
}

TEST(DecodeDatabase, AFlatDatabaseOnPortOneWithout22KStaysFlat) {
    // Its PidWords look grouped; the LocalFre1 and Fre fields show that it is not.
    const Region r = imported({with(with(satelliteRow(), 'G', "1"), 'F', "0"), programRow("P1")},
                              DatabaseLayout::Flat);
    const ChannelList list = decoded(r, DatabaseLayout::Flat);
    // The counterpart to the test above: records that resemble the Grouped form in one field must
    // not switch the layout.
    EXPECT_EQ(list.layout, DatabaseLayout::Flat);
    EXPECT_TRUE(list.warnings.empty());
    EXPECT_EQ(list.programs.at(0).carried, (CurrentSatellite{9750, 1, 0}));
}

TEST(DecodeDatabase, ArbitraryBytesNeverReadPastTheRegion) {
    // A region of two and a half records, counts far beyond it, every layout.
    std::vector<std::uint8_t> region(60, 0x00);
    for (const auto layout : {DatabaseLayout::Grouped, DatabaseLayout::Flat}) {
        // Both counts are at their 16-bit maximum, so only the size of the region can end the
        // reading.
        const ChannelList list = decodeDatabase(region, layout, 0xFFFF, 0xFFFF, CodePage{});
        EXPECT_LE(list.satellites.size() + list.programs.size(), 2u);
        EXPECT_FALSE(list.warnings.empty());
    }
    // An empty region must give an empty list even when the counts claim a record of each kind.
    EXPECT_TRUE(decodeDatabase({}, DatabaseLayout::Grouped, 1, 1, CodePage{}).programs.empty());
}

TEST(DecodeDatabase, AnImageRegionOutsideTheFileIsReportedNotRead) {
    // Before the settings block, and reaching into the trailer that names the regions.
    for (const std::uint32_t fontStart : {0x50u, 0x60000u - 11, 0x60000u}) {
        test::ImageSpec shape;
        shape.fontStart = fontStart;
        ImageDocument doc;
        ASSERT_TRUE(doc.image().loadBytes(test::buildImage(shape), "odd.bin"));
        const ChannelList list = decodeDatabase(doc.image(), CodePage{});
        EXPECT_TRUE(list.programs.empty()) << fontStart;
        EXPECT_TRUE(mentions(list, "lies outside the image")) << fontStart;
    }
}

TEST(DecodeDatabase, ARegionEndingRightBeforeTheTrailerIsRead) {
    test::ImageSpec shape;
    // The last end that is still accepted; one byte more is refused in the test above.
    shape.fontStart = 0x60000 - 12;
    ImageDocument doc;
    ASSERT_TRUE(doc.image().loadBytes(test::buildImage(shape), "edge.bin"));
    // Asks only about the position, since the region's content may bring other warnings.
    EXPECT_FALSE(mentions(decodeDatabase(doc.image(), CodePage{}), "lies outside the image"));
}

TEST(DecodeDatabase, AnImageGivesItsCountsAndLayout) {
    ImageDocument doc = test::documentWith(20, 3);
    const ChannelList list = decodeDatabase(doc.image(), CodePage{});
    EXPECT_EQ(list.loadedLayout, DatabaseLayout::Grouped);
    EXPECT_EQ(list.satelliteCount, 3);
    // The count as stored, 4660, not the number of programs read.
    EXPECT_EQ(list.programCount, 0x1234);
    EXPECT_EQ(list.slotCount, 20u);
    EXPECT_EQ(list.satellites.size(), 3u);
    // Three of the 20 slots go to satellites, so the programs are cut to the 17 that remain.
    EXPECT_EQ(list.programs.size(), 17u);
}

}  // namespace
}  // namespace bintool
