// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/readback/export_channels.h"
#include "import_fixtures.h"
#include "support/case_name.h"

namespace bintool {
namespace {

using test::decoded;
using test::imported;
using test::programRow;
using test::Region;
using test::Row;
using test::satelliteRow;
using test::with;

WrittenCell n(double v) {
    return v;
}
// Builds a std::string explicitly, so the cell holds the text itself and two cells compare by
// content, not by pointer.
WrittenCell t(const char* text) {
    return std::string(text);
}

// "Above" stands before the first satellite row and so belongs to none. Hotbird differs from Astra
// in C (LocalFre1), G (DiSEqC) and F (22K), the values that separate runs in the Flat layout.
const std::vector<Row> kSheet{
    programRow("Above"),
    satelliteRow("#Astra"),
    with(programRow("A1"), 'D', "V"),
    programRow("A2"),
    with(with(with(satelliteRow("#Hotbird"), 'C', "10600"), 'G', "4"), 'F', "1"),
    programRow("H1"),
};

// The sheet must come back row for row: the header plus the six rows of kSheet make seven. Index 0
// is the header, so index 5 is "#Hotbird".
TEST(ExportChannels, GroupedRowsStandInTheOrderTheImportReads) {
    const ChannelExport e =
        exportChannels(decoded(imported(kSheet, DatabaseLayout::Grouped), DatabaseLayout::Grouped));
    EXPECT_TRUE(e.notRoundTripping.empty());
    EXPECT_EQ(e.sheet.name, "Sheet1");
    ASSERT_EQ(e.sheet.rows.size(), 7u);
    EXPECT_EQ(e.sheet.rows[0].size(), 10u);  // the header
    // The fixture typed these cells as text, but the export gives numbers back; only the name and
    // the polarisation stay text.
    EXPECT_EQ(e.sheet.rows[1],
              (std::vector<WrittenCell>{t("Above"), n(11836), n(27500), t("H"), n(101), n(102),
                                        n(103), n(0), n(0), n(0)}));
    EXPECT_EQ(e.sheet.rows[2], (std::vector<WrittenCell>{t("#Astra"), n(192), n(9750), n(10600),
                                                         n(1), n(0), n(2), n(1)}));
    EXPECT_EQ(e.sheet.rows[3][3], t("V"));
    EXPECT_EQ(e.sheet.rows[5][0], t("#Hotbird"));
    EXPECT_EQ(e.sheet.rows[6][0], t("H1"));
}

// Flat records hold no satellites, so the export makes up a row wherever the carried values change
// and names it after them: LocalFre1 9750, DiSEqC 2 and 22K 0 give "#9750 D2 22K0". A1 and A2
// share one row. "Above" carries zeros and gets none.
TEST(ExportChannels, FlatRunsGetOneSatelliteRowEachAndNoneBeforeZeros) {
    const ChannelExport e =
        exportChannels(decoded(imported(kSheet, DatabaseLayout::Flat), DatabaseLayout::Flat));
    EXPECT_TRUE(e.notRoundTripping.empty());
    std::vector<std::string> columnA;
    for (const auto& row : e.sheet.rows) {
        // std::get throws if a cell in column A isn't text, so this also checks the type of each
        // name.
        columnA.push_back(std::get<std::string>(row[0]));
    }
    EXPECT_EQ(columnA, (std::vector<std::string>{"Name", "Above", "#9750 D2 22K0", "A1", "A2",
                                                 "#10600 D4 22K1", "H1"}));
    // Satellite row: LocalFre1 in C and D, 22K in F, DiSEqC in G.
    EXPECT_EQ(e.sheet.rows[5], (std::vector<WrittenCell>{t("#10600 D4 22K1"), n(0), n(10600),
                                                         n(10600), n(0), n(1), n(4), n(0)}));
}

struct NoteCase {
    const char* name;
    DatabaseLayout layout;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(Region&);
    const char* note;
};

// Record 0 is the satellite in the grouped region, record 1 its program.
void setByte(Region& r, std::size_t at, std::uint8_t value) {
    // at() throws on an offset outside the region, so a wrong offset in the table can't write past
    // the end.
    r.bytes.at(at) = value;
}

// Records are 24 bytes with the high byte first. Longitude 192 is 0x00C0, so 0x20 in byte 0 makes
// 0x20C0, or 8384; clearing byte 5 turns 10600 (0x2968) into 0x2900, or 10496. Row numbers count
// the header as row 1: a grouped satellite is row 2 and its program row 3, and the first Flat
// program is also row 3, behind the satellite row made for it.
const NoteCase kNotes[] = {
    {"FreOutOfRange", DatabaseLayout::Grouped,
     [](Region& r) { setByte(r, 24 + 4, 0), setByte(r, 24 + 5, 5); }, "Row 3: Fre 5 is outside"},
    {"SymbolRateZero", DatabaseLayout::Flat, [](Region& r) { setByte(r, 8, 0), setByte(r, 9, 0); },
     "SymbolRate 0 is outside 1 to 45000"},
    {"LongitudeAbove3600", DatabaseLayout::Grouped, [](Region& r) { setByte(r, 0, 0x20); },
     "Row 2: longitude 8384 is above 3600"},
    {"OddLnbFrequency", DatabaseLayout::Grouped, [](Region& r) { setByte(r, 5, 0); },
     "LNB frequency 10496 is not one the import takes"},
    {"DiseqcAbove4", DatabaseLayout::Grouped, [](Region& r) { setByte(r, 8, 7 << 3); },
     "DiSEqC 7 is above 4"},
    {"ReservedByte", DatabaseLayout::Grouped, [](Region& r) { setByte(r, 9, 1); },
     "Row 2: the record holds bits or bytes the import never writes"},
    {"GroupedNameTail", DatabaseLayout::Grouped, [](Region& r) { setByte(r, 24 + 23, 'x'); },
     "Row 3: the record holds bits or bytes"},
    {"PidWordBit1", DatabaseLayout::Flat, [](Region& r) { setByte(r, 3, r.bytes[3] | 2); },
     "Row 3: the record holds bits or bytes"},
    {"BadName", DatabaseLayout::Grouped, [](Region& r) { setByte(r, 24 + 10, 0x81); },
     "Row 3: the name is not valid code page 936"},
    {"HashName", DatabaseLayout::Flat, [](Region& r) { setByte(r, 12, '#'); },
     "makes it a satellite row"},
    {"EmptyName", DatabaseLayout::Flat, [](Region& r) { setByte(r, 12, 0); },
     "an empty name ends the sheet"},
    {"FlatZeroLnbAfterSatellite", DatabaseLayout::Flat,
     [](Region& r) { setByte(r, 24 + 4, 0), setByte(r, 24 + 5, 0); },
     "programs carry LocalFre1 0, which the import refuses"},
    {"GroupCountTooHigh", DatabaseLayout::Grouped, [](Region& r) { setByte(r, 7, 9); },
     "Row 2: its group count 9 becomes 2"},
    {"CountBeyondRecords", DatabaseLayout::Grouped, [](Region& r) { r.programCount = 5; },
     "The image counts 1 satellites and 5 programs, the sheet holds 1 satellites and 2"},
};

class ExportNotes : public ::testing::TestWithParam<NoteCase> {};

TEST_P(ExportNotes, NameTheRowAndTheReason) {
    const NoteCase& c = GetParam();
    // The region starts out as a valid import, so the change that follows is the one thing wrong
    // with it.
    Region r = imported({satelliteRow(), programRow("P1"), programRow("P2")}, c.layout, 12);
    c.change(r);
    const ChannelExport e = exportChannels(decoded(r, c.layout));
    // All notes are joined before the search, because one changed byte may cause more than one
    // note and their order doesn't matter here.
    std::string all;
    for (const auto& note : e.notRoundTripping) {
        all += note.text() + "\n";
    }
    EXPECT_NE(all.find(c.note), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(VendorRegions, ExportNotes, ::testing::ValuesIn(kNotes), test::CaseName{});

// A Flat list of `programs` copies of one program in a region of `slots` records.
ChannelList flatListOf(std::size_t programs, std::uint32_t slots) {
    // Imports a single program and copies it in memory, since the import would itself refuse the
    // longer lists. "P" has no satellite, so its copies carry zeros and add no satellite rows.
    ChannelList list =
        decoded(imported({programRow("P")}, DatabaseLayout::Flat), DatabaseLayout::Flat);
    list.programs.resize(programs, list.programs.at(0));
    list.programCount = static_cast<std::uint16_t>(programs);
    list.slotCount = slots;
    return list;
}

bool notes(const ChannelExport& e, std::string_view text) {
    return std::any_of(
        e.notRoundTripping.begin(), e.notRoundTripping.end(),
        [&](const RoundTripNote& n) { return n.text().find(text) != std::string::npos; });
}

// The import's row limit and its two free slots, each on both sides of the boundary.
TEST(ExportChannels, LimitNotesStartExactlyWhereTheImportRefuses) {
    struct Case {
        std::size_t programs;
        std::uint32_t slots;
        bool tooManyRows;
        bool tooFewFreeSlots;
    };
    // 1499 programs in 1501 slots just meet both limits. One program more with two slots still
    // free breaks only the row limit; one slot less leaves 1 free and breaks only the other.
    const Case cases[] = {
        {1499, 1501, false, false}, {1500, 1502, true, false}, {1499, 1500, false, true},
        {10, 12, false, false},     {10, 11, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.programs) + " programs in " + std::to_string(c.slots) +
                     " slots");
        const ChannelExport e = exportChannels(flatListOf(c.programs, c.slots));
        // One row for each program plus the header: a list over the limit is still exported whole
        // and only gets a note.
        EXPECT_EQ(e.sheet.rows.size(), c.programs + 1);
        EXPECT_EQ(notes(e, "the import takes at most 1499"), c.tooManyRows);
        EXPECT_EQ(notes(e, "fewer than the two free slots"), c.tooFewFreeSlots);
    }
}

TEST(ExportChannels, GroupedRecordsInAFlatImageWillNotComeBackGrouped) {
    const Region r = imported({programRow("P1")}, DatabaseLayout::Grouped);
    const ChannelExport e = exportChannels(decoded(r, DatabaseLayout::Flat));
    // Stops the test unless there is exactly one note, which also keeps the index below in range.
    ASSERT_EQ(e.notRoundTripping.size(), 1u);
    EXPECT_NE(e.notRoundTripping[0].text().find("loads with the Flat layout"), std::string::npos);
}

}  // namespace
}  // namespace bintool
