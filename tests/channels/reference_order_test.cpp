// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channels/edit/programs_held.h"
#include "channels/edit/reference_order.h"
#include "import_fixtures.h"
#include "support/case_name.h"

namespace bintool {
namespace {

using test::programRow;
using test::satelliteRow;
using test::with;

// A list written as its sheet, briefly: "#Astra" a satellite, "#Astra/130" one at 13.0°E,
// "A1" a program, "A1/12000" one on 12000 MHz. Each row otherwise as the fixtures give it:
// every satellite at 19.2°E unless it says otherwise.
ChannelList listOf(const std::vector<std::string>& items,
                   DatabaseLayout layout = DatabaseLayout::Grouped) {
    std::vector<test::Row> rows;
    for (const std::string& item : items) {
        const auto slash = item.find('/');
        // Without a slash the position is npos, and substr then returns the whole item.
        const std::string name = item.substr(0, slash);
        test::Row row = name[0] == '#' ? satelliteRow(name) : programRow(name);
        if (slash != std::string::npos) {
            // Column B holds the longitude in a satellite row and the frequency in a program row,
            // so one suffix serves both kinds.
            row = with(row, 'B', item.substr(slash + 1));
        }
        rows.push_back(std::move(row));
    }
    // The rows go through a real import and decode before they become editable, so the records
    // under test are ones the importer wrote.
    return editableList(test::decoded(test::imported(rows, layout), layout), layout);
}

// The list as names in sheet order: the programs no satellite counts, then each satellite
// followed by its programs.
std::vector<std::string> shape(const ChannelList& list) {
    std::vector<std::string> out;
    // The last satellite already written out; empty until the first program that belongs to one.
    std::optional<std::size_t> last;
    for (const ChannelProgram& p : list.programs) {
        // Emits every satellite up to the one this program belongs to, so satellites without
        // programs in between still appear. If the last was 0 and the program belongs to 2, both 1
        // and 2 are written. A program with no satellite stops the loop at once. This relies on
        // the programs standing in satellite order.
        for (std::size_t s = last ? *last + 1 : 0; p.satellite && s <= *p.satellite; ++s) {
            out.push_back("#" + list.satellites[s].name);
        }
        if (p.satellite) {
            last = p.satellite;
        }
        out.push_back(p.name);
    }
    // Satellites after the last program's own have no programs to trigger them above, so they are
    // added here.
    for (std::size_t s = last ? *last + 1 : 0; s < list.satellites.size(); ++s) {
        out.push_back("#" + list.satellites[s].name);
    }
    return out;
}

// One list, one reference and the expected result. The five summary numbers are, in order,
// programs matched exactly, programs matched by name alone, programs left unmatched, satellites
// paired and satellites left unpaired. ExactMatchesTakeTheReferenceOrder has {5, 0, 1, 2, 0}: five
// programs follow the reference, "Above" has no match, and both satellites pair up.
struct ReferenceCase {
    const char* name;
    std::vector<std::string> list;
    std::vector<std::string> reference;
    std::vector<std::string> ordered;  // empty: nothing changes
    ReferenceOrderSummary summary;
    DatabaseLayout listLayout = DatabaseLayout::Grouped;
    DatabaseLayout referenceLayout = DatabaseLayout::Grouped;
};

// Satellites default to the same orbital position, so cases that need a satellite without a
// partner give it another one, such as "#Thor/3520"; otherwise it could pair by position. In
// SatelliteNameBeforePosition, the reference's "Astra" at 192 takes the list's "Astra" at 235 by
// name, although "Astra 19E" stands at 192. "Astra 3B" at 235 then finds its position already
// taken, which leaves "Astra 19E" and X1 unmatched.
const ReferenceCase kCases[] = {
    {"ExactMatchesTakeTheReferenceOrder",
     {"Above", "#Astra", "A1", "A2", "A3", "#Hotbird", "H1", "H2"},
     {"#Hotbird", "H2", "H1", "#Astra", "A3", "A1", "A2"},
     {"Above", "#Hotbird", "H2", "H1", "#Astra", "A3", "A1", "A2"},
     {5, 0, 1, 2, 0}},
    {"NameAloneWhereTheTuningDiffers",
     {"#Astra", "A1/11000", "A2", "A3"},
     {"#Astra", "A3", "A2", "A1/12000"},
     {"#Astra", "A3", "A2", "A1"},
     {3, 1, 0, 1, 0}},
    // The exact match is found first even where a program of that name comes earlier.
    {"ServiceBeforeName",
     {"#Astra", "A1/11000", "B", "A1/12000"},
     {"#Astra", "A1/12000", "B", "A1/11000"},
     {"#Astra", "A1", "B", "A1"},
     {3, 0, 0, 1, 0}},
    {"ProgramsTheReferenceLacksStayBehindInTheirOrder",
     {"#Astra", "X", "A1", "Y", "A2"},
     {"#Astra", "A2", "A1", "Z"},
     {"#Astra", "A2", "A1", "X", "Y"},
     {2, 0, 2, 1, 0}},
    {"SatellitesTheReferenceLacksStayBehind",
     {"#Astra", "A1", "#Thor/3520", "T1", "#Hotbird", "H1"},
     {"#Eutelsat/70", "E1", "#Hotbird", "H1", "#Astra", "A1"},
     {"#Hotbird", "H1", "#Astra", "A1", "#Thor", "T1"},
     {2, 0, 1, 2, 1}},
    // A program is matched only within its satellite's partner.
    {"ProgramsKeepTheirSatellites",
     {"#Astra", "A1", "H1", "#Hotbird", "H2"},
     {"#Hotbird", "H1", "H2", "#Astra", "A1"},
     {"#Hotbird", "H2", "#Astra", "A1", "H1"},
     {2, 0, 1, 2, 0}},
    {"SatelliteByOrbitalPositionWhereTheNamesDiffer",
     {"#Hotbird/130", "H1", "#Astra 19E/192", "A1"},
     {"#Astra 1KR/192", "A1", "#Hot Bird 13B/130", "H1"},
     {"#Astra 19E", "A1", "#Hotbird", "H1"},
     {2, 0, 0, 2, 0}},
    // A name match wins over a position match for the same reference satellite.
    {"SatelliteNameBeforePosition",
     {"#Astra 19E/192", "X1", "#Astra/235", "A1"},
     {"#Astra/192", "A1", "#Astra 3B/235", "X1"},
     {"#Astra", "A1", "#Astra 19E", "X1"},
     {1, 0, 1, 1, 1}},
    {"ProgramTwiceInTheReferenceTakesTheFirstPlace",
     {"#Astra", "A1", "A2", "A3"},
     {"#Astra", "A3", "A1", "A2", "A3"},
     {"#Astra", "A3", "A1", "A2"},
     {3, 0, 0, 1, 0}},
    {"ProgramTwiceInTheListAndOnceInTheReference",
     {"#Astra", "A1", "A2", "A1"},
     {"#Astra", "A2", "A1"},
     {"#Astra", "A2", "A1", "A1"},
     {2, 0, 1, 1, 0}},
    {"ProgramTwiceOnBothSides",
     {"#Astra", "A1", "A2", "A1"},
     {"#Astra", "A1", "A1", "A2"},
     {"#Astra", "A1", "A1", "A2"},
     {3, 0, 0, 1, 0}},
    {"SatelliteTwiceInTheReferencePairsWithTheFirst",
     {"#Astra", "A1", "A2", "#Hotbird", "H1"},
     {"#Astra", "A2", "A1", "#Hotbird", "H1", "#Astra", "A1", "A2"},
     {"#Astra", "A2", "A1", "#Hotbird", "H1"},
     {3, 0, 0, 2, 0}},
    {"SatelliteTwiceInTheListPairsWithEachInTurn",
     {"#Astra", "A1", "#Astra", "A3", "#Hotbird", "H1"},
     {"#Hotbird", "H1", "#Astra", "A1"},
     {"#Hotbird", "H1", "#Astra", "A1", "#Astra", "A3"},
     {2, 0, 1, 2, 1}},
    {"AlreadyInTheReferenceOrder",
     {"#Astra", "A1", "A2", "X"},
     {"#Astra", "A1", "A2"},
     {},
     {2, 0, 1, 1, 0}},
    {"NothingInCommon", {"#Astra", "A1"}, {"#Thor/3520", "T1"}, {}, {0, 0, 1, 0, 1}},
    {"EmptyReference", {"#Astra", "A2", "A1"}, {}, {}, {0, 0, 2, 0, 1}},
    {"FlatListByAGroupedReference",
     {"A1", "H1", "X", "A2"},
     {"#Hotbird", "H1", "#Astra", "A2", "A1"},
     {"H1", "A2", "A1", "X"},
     {3, 0, 1, 0, 0},
     DatabaseLayout::Flat},
    {"GroupedListByAFlatReference",
     {"#Astra", "A1", "H1", "#Hotbird", "H2", "H3"},
     {"H3", "H1", "H2", "A1"},
     {"#Astra", "H1", "A1", "#Hotbird", "H3", "H2"},
     {4, 0, 0, 0, 2},
     DatabaseLayout::Grouped,
     DatabaseLayout::Flat},
    {"FlatByFlat",
     {"A1", "A2/11000", "A3"},
     {"A3", "A2/12000", "A1"},
     {"A3", "A2", "A1"},
     {3, 1, 0, 0, 0},
     DatabaseLayout::Flat,
     DatabaseLayout::Flat},
};

class OrderLikeReference : public ::testing::TestWithParam<ReferenceCase> {};

// shape prints no frequencies, so programs of equal name look alike in it. In ServiceBeforeName
// the order before and after reads the same, and the summary's zero for name-only matches is what
// proves that the tunings were paired.
TEST_P(OrderLikeReference, OrdersTheListAndUndoesInOneStep) {
    const ReferenceCase& c = GetParam();
    ChannelList list = listOf(c.list, c.listLayout);
    const ChannelList reference = listOf(c.reference, c.referenceLayout);
    // Taken before the call because orderLikeReference changes the list in place.
    const std::vector<std::string> before = shape(list);

    const ReferenceOrdering ordering = orderLikeReference(list, reference);

    EXPECT_EQ(ordering.summary, c.summary);
    // An unchanged order is reported as a refusal rather than as an edit with an empty undo, yet
    // the summary still counts the matches: AlreadyInTheReferenceOrder expects two.
    if (c.ordered.empty()) {
        EXPECT_FALSE(ordering.edit);
        EXPECT_EQ(ordering.edit.refusal.reason, RefusalReason::NothingChanges);
        EXPECT_EQ(shape(list), before);
        return;
    }
    // Must stop the test on failure, since the undo step is dereferenced below.
    ASSERT_TRUE(ordering.edit) << ordering.edit.refusal.text();
    EXPECT_EQ(shape(list), c.ordered);
    // The program count is held twice, in the satellite and in its encoded record, and the two
    // must still agree after satellites have moved.
    for (const ChannelSatellite& s : list.satellites) {
        EXPECT_EQ(get<satellite_record::kGroupProgramCount>(s.record), s.programCount);
    }
    applyEdit(list, *ordering.edit.undo);
    EXPECT_EQ(shape(list), before);
}

// The last argument turns each case into a test name suffix. GoogleTest requires these to be
// unique and made of letters, digits and underscores, so a new case needs a name without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, OrderLikeReference, ::testing::ValuesIn(kCases), test::CaseName{});

// The values travel with their programs: only the order changes.
TEST(OrderLikeReferenceValues, ProgramsKeepEveryValue) {
    ChannelList list = listOf({"#Astra/192", "A1/11000", "A2/12000", "#Hotbird/130", "H1"});
    const ChannelList original = list;
    const ChannelList reference = listOf({"#Hotbird", "H1", "#Astra", "A2/12000", "A1/11000"});
    ASSERT_TRUE(orderLikeReference(list, reference).edit);
    ASSERT_EQ(list.programs.size(), original.programs.size());
    // The reference puts H1 first, then A2, then A1, so original indexes 2, 1 and 0 land at 0, 1
    // and 2. The distinct frequencies would expose values that stayed behind while the names
    // moved.
    EXPECT_EQ(list.programs[0].fields, original.programs[2].fields);
    EXPECT_EQ(list.programs[1].fields, original.programs[1].fields);
    EXPECT_EQ(list.programs[2].fields, original.programs[0].fields);
    EXPECT_EQ(list.satellites[0].fields, original.satellites[1].fields);
    EXPECT_EQ(list.satellites[1].fields, original.satellites[0].fields);
}

// A reference whose program names a satellite it lacks orders as if none counted it.
TEST(OrderLikeReferenceValues, ProgramOfNoSuchSatelliteInTheReference) {
    ChannelList list = listOf({"#Astra", "A1", "A2"});
    ChannelList reference = listOf({"#Astra", "A2", "A1"});
    // The reference has one satellite, index 0, so 7 points past the end. A2 then no longer counts
    // as a program of Astra there; only A1 matches, and A2 stays behind it, which is the order the
    // list already had.
    reference.programs[0].satellite = 7;
    const ReferenceOrdering ordering = orderLikeReference(list, reference);
    EXPECT_EQ(ordering.summary, (ReferenceOrderSummary{1, 0, 1, 1, 0}));
    EXPECT_EQ(shape(list), (std::vector<std::string>{"#Astra", "A1", "A2"}));
}

struct HeldCase {
    const char* name;
    std::vector<std::string> list;
    std::vector<std::string> source;
    // Satellite rows get no entry, so the first case has four values for six source rows.
    std::vector<bool> held;  // per program of the source
    DatabaseLayout listLayout = DatabaseLayout::Grouped;
};

// A name match alone is not enough here, unlike in the ordering: A2 on 12000 is not held by a list
// that has A2 on 11000. The satellite must pair as well, unless the list is flat and has none to
// compare.
const HeldCase kHeld[] = {
    {"SameServiceOnThePairedSatellite",
     {"#Astra", "A1", "A2/11000", "#Hotbird/130", "H1"},
     {"#Hotbird/130", "H1", "#Astra", "A3", "A2/12000", "A1"},
     {true, false, false, true}},
    {"SatellitePairedByPosition", {"#Astra 19E/192", "A1"}, {"#Astra 1KR/192", "A1"}, {true}},
    {"SameServiceOnAnotherSatelliteIsMissing",
     {"#Astra", "A1", "#Hotbird/130", "H1"},
     {"#Hotbird/130", "A1", "#Thor/3520", "H1"},
     {false, false}},
    {"FlatListHoldsItAnywhere",
     {"A1", "H1"},
     {"#Hotbird/130", "H1", "#Astra", "A2", "A1"},
     {true, false, true},
     DatabaseLayout::Flat},
};

class ProgramsHeld : public ::testing::TestWithParam<HeldCase> {};

TEST_P(ProgramsHeld, MarksWhatTheListHoldsAlready) {
    const HeldCase& c = GetParam();
    // The source is always built grouped; only the list's layout varies.
    EXPECT_EQ(programsHeld(listOf(c.list, c.listLayout), listOf(c.source)), c.held);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramsHeld, ::testing::ValuesIn(kHeld), test::CaseName{});

}  // namespace
}  // namespace bintool
