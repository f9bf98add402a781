// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/edit/apply_channel_list.h"
#include "channels/edit/satellite_clipboard.h"
#include "edit_fixtures.h"

namespace bintool {
namespace {

using test::names;
using test::sample;

// Checks copying satellites with their programs as tab-separated rows, and pasting such rows back
// into a channel list. Text made by satelliteRowsText is parsed by parsePastedSatellites, whose
// satellites then go to addSatellites as one edit with one undo step. Refused pastes must leave
// the list as it was, and carriedPrograms turns the same parsed rows into programs for a flat
// list.
const char kHotbirdRows[] =
    "#Hotbird\t192\t10600\t10600\t1\t1\t4\t1\r\n"
    "H1\t11000\t27500\tH\t101\t102\t103\t0\t0\t0\r\n";

PastedSatellites pasted(std::string_view text, bool autoFitNames = true) {
    return parsePastedSatellites(text, CodePage(), autoFitNames, DatabaseLayout::Grouped);
}

TEST(SatelliteClipboard, CopiesASatelliteRowFollowedByItsProgramRows) {
    const ChannelList list = sample();
    EXPECT_EQ(satelliteRowsText(list, {1}), kHotbirdRows);
    const std::string both = satelliteRowsText(list, {0, 1});
    // The cut falls before the line feed, so the carriage return stays in the expected text.
    EXPECT_EQ(both.substr(0, both.find('\n')), "#Astra\t192\t9750\t10600\t1\t0\t2\t1\r");
}

// Copied into the same list they come back as equal satellites and programs, in one undo step.
TEST(SatelliteClipboard, PastedSatellitesGoInWithTheirProgramsAsOneEdit) {
    ChannelList list = sample();
    const ChannelList before = list;
    PastedSatellites rows = pasted(satelliteRowsText(list, {0, 1}));
    ASSERT_TRUE(rows.holdsSatellites);
    ASSERT_TRUE(rows.refusal.empty() && rows.errorLines.empty());
    // Inserting at 1 puts the copies between the two originals: Astra stays at 0, the copies
    // become 1 and 2, and the original Hotbird moves from 1 to 3. Its program's satellite index
    // has to move with it, which is why the last name reads H1@3.
    EditResult added = addSatellites(list, 1, std::move(rows.satellites));
    ASSERT_TRUE(added) << added.refusal.text();
    EXPECT_EQ(names(list),
              (std::vector<std::string>{"Above", "A1@0", "A2@0", "A1@1", "A2@1", "H1@2", "H1@3"}));
    ASSERT_EQ(list.satellites.size(), 4u);
    for (std::size_t s = 0; s < 2; ++s) {
        EXPECT_EQ(list.satellites[s + 1].fields, before.satellites[s].fields);
        EXPECT_EQ(list.satellites[s + 1].record, before.satellites[s].record);
    }
    // Index 3 is the pasted A1, after Above and the original A1 and A2. Equal records show that
    // the trip through text lost nothing.
    EXPECT_EQ(list.programs[3].record, before.programs[1].record);
    EXPECT_EQ(list.satellites[2].programCount, 1u);
    applyEdit(list, std::move(*added.undo));
    EXPECT_EQ(list.satellites, before.satellites);
    EXPECT_EQ(list.programs, before.programs);
}

TEST(SatelliteClipboard, RejectedCellsNameTheirRowAndTakeNothing) {
    // With the header skipped, "#Good" is row 1 and "#Bad" row 3. The good satellite and its
    // program are dropped as well: one rejected cell anywhere empties the whole result.
    const PastedSatellites rows = pasted(
        "Name\tFre / Longitude\n"  // the header: rows count from the next line
        "#Good\t192\t10600\t10600\t1\t1\t4\t1\n"
        "P1\t11000\t27500\tH\t1\t2\t3\t0\t0\t0\n"
        "#Bad\t192\t12345\t10600\t1\t1\t4\t1\n"
        "P2\t99999\t27500\tH\t1\t2\t3\t0\t0\t0\n");
    EXPECT_TRUE(rows.satellites.empty());
    ASSERT_EQ(rows.rejectedCells.size(), 2u);
    EXPECT_EQ(rows.rejectedCells[0].row, 3u);
    EXPECT_EQ(rows.rejectedCells[0].column, 'C');
    EXPECT_EQ(rows.rejectedCells[1].row, 4u);
    EXPECT_EQ(rows.rejectedCells[1].text, "99999");
    ASSERT_EQ(rows.errorLines.size(), 2u);
    EXPECT_EQ(rows.errorLines[1].substr(0, 9), "Line 4 : ");
}

// A 14-byte name and its "#" are 15 bytes: the import cuts it, or refuses it without fitting.
TEST(SatelliteClipboard, LongNamesFollowTheFittingChoice) {
    const std::string row = "#Fourteen Bytes\t192\t10600\t10600\t1\t1\t4\t1\n";
    const PastedSatellites fitted = pasted(row, true);
    // Nothing of the name is lost: the "#" is not stored, so the 14 bytes behind it fill the
    // field. Without fitting, the "#" counts towards the limit and the cell is refused.
    ASSERT_EQ(fitted.satellites.size(), 1u);
    EXPECT_EQ(fitted.satellites[0].satellite.name, "Fourteen Bytes");
    const PastedSatellites strict = pasted(row, false);
    EXPECT_TRUE(strict.satellites.empty());
    ASSERT_EQ(strict.rejectedCells.size(), 1u);
    EXPECT_EQ(strict.rejectedCells[0].column, 'A');
}

TEST(SatelliteClipboard, ProgramRowsFirstAreNoSatellitePaste) {
    // The first row decides what kind of paste this is, so the satellite row further down does not
    // make it one.
    const PastedSatellites rows =
        pasted("P1\t11000\t27500\tH\t1\t2\t3\t0\t0\t0\n" + std::string(kHotbirdRows));
    EXPECT_FALSE(rows.holdsSatellites);
    EXPECT_TRUE(rows.satellites.empty());
    EXPECT_EQ(pasted("").refusal.reason, RefusalReason::ClipboardEmpty);
}

TEST(SatelliteClipboard, WholePasteRefusedChangesNothing) {
    // Nine records less six used and two kept free leaves one, but the paste needs two: the
    // satellite and its program.
    ChannelList small = sample(DatabaseLayout::Grouped, 9);  // 6 records used, 2 kept free
    const ChannelList before = small;
    EditResult full = addSatellites(small, 0, pasted(kHotbirdRows).satellites);
    EXPECT_EQ(full.refusal.reason, RefusalReason::TooManyRecords);
    EXPECT_EQ(small.satellites, before.satellites);
    EXPECT_EQ(small.programs, before.programs);

    ChannelList flat = sample(DatabaseLayout::Flat);
    EXPECT_EQ(addSatellites(flat, 0, pasted(kHotbirdRows).satellites).refusal.reason,
              RefusalReason::FlatHasNoSatellites);

    // A value the row steps let through but the list cannot hold names its program.
    ChannelList list = sample();
    PastedSatellites rows = pasted(kHotbirdRows);
    // Changed after parsing, because a leading "#" in the text would have made this a satellite
    // row.
    rows.satellites[0].programs[0].name = "#H1";
    const EditResult refused = addSatellites(list, 2, std::move(rows.satellites));
    EXPECT_EQ(refused.refusal.reason, RefusalReason::NameMakesSatelliteRow);
    // The sample has four programs and the paste goes in after its last satellite, so the
    // offending one is number 5, counted from one in the resulting list.
    EXPECT_EQ(refused.refusal.number, 5u);  // the fifth program of the list it would make
    EXPECT_EQ(list.satellites, sample().satellites);
    EXPECT_EQ(list.programs, sample().programs);
}

// In a Flat database a satellite row only sets the values the programs below it carry.
TEST(SatelliteClipboard, FlatListsTakeTheProgramsCarryingTheirSatellite) {
    // The satellite itself does not survive; its frequency, DiSEqC port 4 and 22K switch end up in
    // the program's carried values.
    const std::vector<ChannelProgram> programs = carriedPrograms(pasted(kHotbirdRows).satellites);
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_EQ(programs[0].name, "H1");
    EXPECT_EQ(programs[0].carried, (CurrentSatellite{10600, 4, 1}));
}

}  // namespace
}  // namespace bintool
