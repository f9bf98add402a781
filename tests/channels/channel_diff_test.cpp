// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/readback/channel_diff.h"
#include "channels/readback/program_pairing.h"
#include "channels/readback/sequence_alignment.h"
#include "import_fixtures.h"

namespace bintool {
namespace {

using test::imported;
using test::programRow;
using test::Row;
using test::satelliteRow;
using test::with;
using Kind = ItemChange::Kind;

// Builds the list by encoding the rows into region bytes and decoding them again, so the
// comparison sees what a readback from an image would give.
ChannelList listOf(const std::vector<Row>& rows, DatabaseLayout layout = DatabaseLayout::Grouped) {
    const test::Region r = imported(rows, layout);
    return decodeDatabase(r.bytes, layout, r.satelliteCount, r.programCount, CodePage{});
}

// "kind index name: field a>b, ..." with A's index for removals and B's otherwise.
std::vector<std::string> summary(const std::vector<ItemChange>& items) {
    std::vector<std::string> out;
    for (const ItemChange& c : items) {
        std::string s = c.kind == Kind::Added     ? "added "
                        : c.kind == Kind::Removed ? "removed "
                        : c.kind == Kind::Moved   ? "moved "
                                                  : "changed ";
        // One of the two indexes must be set. Moved and changed items have both and show their
        // position in B; a removed one falls back to A's.
        s += std::to_string(c.indexB ? *c.indexB : *c.indexA) + " " + c.name;
        for (const FieldChange& f : c.fields) {
            s += " " + std::string(f.field) + " " + f.a + ">" + f.b;
        }
        out.push_back(s);
    }
    return out;
}

// Satellites and programs are numbered separately, and programs count on across satellites: One is
// 0, Two is 1 and Three, under the second satellite, is 2. The expected texts below use these
// numbers.
const std::vector<Row> kBase{satelliteRow("#Astra"), programRow("One"), programRow("Two"),
                             satelliteRow("#Hotbird"), programRow("Three")};

TEST(ChannelDiff, SameListsHaveNoChanges) {
    const ChannelDiff d = compareChannelLists(listOf(kBase), listOf(kBase));
    EXPECT_TRUE(d.satellites.empty());
    EXPECT_TRUE(d.programs.empty());
}

// Expected result of comparing a with b, as summary() words it. The two members with defaults
// stand last so that a case built on kBase can leave them out.
struct DiffCase {
    const char* name;
    std::vector<Row> b;
    std::vector<std::string> satellites;
    std::vector<std::string> programs;
    // kBase has to be defined above the case tables: objects in one source file are initialised in
    // order, and the tables copy it.
    std::vector<Row> a = kBase;
    DatabaseLayout layout = DatabaseLayout::Grouped;
};

// Inserting New moves One from 0 to 1 and Three from 2 to 3, yet neither is listed; besides the
// addition just Astra's count changes, from 2 to 3. In RepeatedNamesPairOnce A holds X, Y, X and B
// holds X, Z, W: the first X pairs with X, Y with Z, and the second X is left for W, which gives
// two renames.
const DiffCase kCases[] = {
    {"InsertedProgramShiftsNothingElse",
     {satelliteRow("#Astra"), programRow("New"), programRow("One"), programRow("Two"),
      satelliteRow("#Hotbird"), programRow("Three")},
     {"changed 0 Astra programCount 2>3"},
     {"added 0 New"}},
    {"RemovedProgram",
     {satelliteRow("#Astra"), programRow("One"), satelliteRow("#Hotbird"), programRow("Three")},
     {"changed 0 Astra programCount 2>1"},
     {"removed 1 Two"}},
    {"RenamedInPlaceIsAChange",
     {satelliteRow("#Astra"), with(programRow("Uno"), 'B', "12000"), programRow("Two"),
      satelliteRow("#Hotbird"), programRow("Three")},
     {},
     {"changed 0 Uno name One>Uno fre 11836>12000"}},
    {"MovedToAnotherSatellite",
     {satelliteRow("#Astra"), programRow("One"), satelliteRow("#Hotbird"), programRow("Two"),
      programRow("Three")},
     {"changed 0 Astra programCount 2>1", "changed 1 Hotbird programCount 1>2"},
     {"moved 1 Two satellite #Astra>#Hotbird"}},
    {"RenamedSatelliteKeepsItsPrograms",
     {satelliteRow("#Astra 19.2E"), programRow("One"), programRow("Two"),
      with(satelliteRow("#Hotbird"), 'B', "130"), programRow("Three")},
     {"changed 0 Astra 19.2E name Astra>Astra 19.2E", "changed 1 Hotbird longitude 192>130"},
     {}},
    {"SatelliteInsertedBeforeUnchangedOnes",
     {satelliteRow("#New"), programRow("Fresh"), satelliteRow("#Astra"), programRow("One"),
      programRow("Two"), satelliteRow("#Hotbird"), programRow("Three")},
     {"added 0 New"},
     {"added 0 Fresh"}},
    // Each program of B pairs with one of A at most, however often a name repeats.
    {"RepeatedNamesPairOnce",
     {satelliteRow("#Astra"), programRow("X"), programRow("Z"), programRow("W")},
     {},
     {"changed 1 Z name Y>Z", "changed 2 W name X>W"},
     {satelliteRow("#Astra"), programRow("X"), programRow("Y"), programRow("X")}},
};

// Inserts, deletes, moves and renames in longer lists: only the programs touched are named.
// Regional programs share a name and differ in their tuning, as real lists have them.
const std::vector<Row> kNews{satelliteRow("#Asia"),
                             programRow("CCTV-1"),
                             with(programRow("Star News"), 'B', "3840"),
                             with(programRow("Star News"), 'B', "3880"),
                             programRow("CCTV-4"),
                             programRow("Channel V"),
                             satelliteRow("#Astra"),
                             programRow("Das Erste")};

// Builds a variant of kNews. Positions are row numbers that count satellite rows, so row 1 is
// program 0. Erasing comes first, and inserted positions refer to the list as it stands after
// that.
std::vector<Row> newsWith(std::vector<std::pair<std::size_t, Row>> inserted,
                          std::vector<std::size_t> erased = {}) {
    std::vector<Row> rows = kNews;
    // Goes from the back so that the remaining positions stay valid; this needs erased in
    // ascending order.
    for (auto at = erased.rbegin(); at != erased.rend(); ++at) {
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*at));
    }
    for (auto& [at, row] : inserted) {
        // Each insertion shifts the rows behind it, so a later position has to allow for the
        // earlier ones.
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
    }
    return rows;
}

// In InsertAndDeleteApart row 1 goes, then Phoenix enters at row 5, which is program 4; one out
// and one in leaves the count at 5, so no satellite is listed. DeleteOneOfTwoNamesakes drops the
// one on 3840, and the one on 3880 must pair with itself: pairing by name alone would report a
// frequency change. SwapOfNeighbours expects one move, because moving CCTV-4 past Channel V
// explains the new order.
const DiffCase kAlignmentCases[] = {
    {"InsertBeforeRepeatedNames",
     newsWith({{2, programRow("Phoenix")}}),
     {"changed 0 Asia programCount 5>6"},
     {"added 1 Phoenix"},
     kNews},
    {"DeleteBeforeRepeatedNames",
     newsWith({}, {1}),
     {"changed 0 Asia programCount 5>4"},
     {"removed 0 CCTV-1"},
     kNews},
    {"DeleteOneOfTwoNamesakes",
     newsWith({}, {2}),
     {"changed 0 Asia programCount 5>4"},
     {"removed 1 Star News"},
     kNews},
    {"InsertAndDeleteApart",
     newsWith({{5, programRow("Phoenix")}}, {1}),
     {},
     {"removed 0 CCTV-1", "added 4 Phoenix"},
     kNews},
    {"MoveWithinTheSatellite",
     newsWith({{4, programRow("CCTV-1")}}, {1}),
     {},
     {"moved 3 CCTV-1"},
     kNews},
    {"MoveKeepsItsOtherChanges",
     newsWith({{1, with(programRow("Channel V"), 'E', "700")}}, {5}),
     {},
     {"moved 0 Channel V videoPid 101>700"},
     kNews},
    {"RenameBetweenUnchangedOnes",
     newsWith({{4, programRow("CCTV-4 HD")}}, {4}),
     {},
     {"changed 3 CCTV-4 HD name CCTV-4>CCTV-4 HD"},
     kNews},
    {"RetunedNamesake",
     newsWith({{3, with(programRow("Star News"), 'B', "3920")}}, {3}),
     {},
     {"changed 2 Star News fre 3880>3920"},
     kNews},
    {"SwapOfNeighbours", newsWith({{5, programRow("CCTV-4")}}, {4}), {}, {"moved 4 CCTV-4"}, kNews},
};

// A Flat list's programs belong to no satellite: those that stay are in place all the same.
const DiffCase kFlatCases[] = {
    {"SameFlatLists", kBase, {}, {}, kBase, DatabaseLayout::Flat},
    {"FlatRename",
     {satelliteRow("#Astra"), programRow("One"), with(programRow("Deux"), 'B', "12000"),
      satelliteRow("#Hotbird"), programRow("Three")},
     {},
     {"changed 1 Deux name Two>Deux fre 11836>12000"},
     kBase,
     DatabaseLayout::Flat},
    {"FlatInsert",
     {satelliteRow("#Astra"), programRow("New"), programRow("One"), programRow("Two"),
      satelliteRow("#Hotbird"), programRow("Three")},
     {},
     {"added 0 New"},
     kBase,
     DatabaseLayout::Flat},
    {"FlatRemove",
     {satelliteRow("#Astra"), programRow("Two"), satelliteRow("#Hotbird"), programRow("Three")},
     {},
     {"removed 0 One"},
     kBase,
     DatabaseLayout::Flat},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of DiffCase. Failures then show the case's name instead of a dump of the object's bytes.
void PrintTo(const DiffCase& c, std::ostream* os) {
    *os << c.name;
}

class ChannelDiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(ChannelDiffCases, NamesOnlyWhatChanged) {
    const ChannelDiff d = compareChannelLists(listOf(GetParam().a, GetParam().layout),
                                              listOf(GetParam().b, GetParam().layout));
    // Whole vectors are compared: an extra entry or another order fails as well as a wrong text.
    EXPECT_EQ(summary(d.satellites), GetParam().satellites);
    EXPECT_EQ(summary(d.programs), GetParam().programs);
}

// Test names must be unique within a suite and made of letters, digits and underscores, so a new
// case's name has to follow that.
INSTANTIATE_TEST_SUITE_P(Edits, ChannelDiffCases, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });
// Runs the same test body on another table; the prefix keeps the instantiations apart.
INSTANTIATE_TEST_SUITE_P(Alignment, ChannelDiffCases, ::testing::ValuesIn(kAlignmentCases),
                         [](const auto& p) { return std::string(p.param.name); });
INSTANTIATE_TEST_SUITE_P(Flat, ChannelDiffCases, ::testing::ValuesIn(kFlatCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ChannelDiff, CountsEachKind) {
    // B has one program and no satellite row, so both of A's satellites are gone.
    const ChannelDiff d = compareChannelLists(listOf(kBase), listOf({programRow("Only")}));
    EXPECT_EQ(d.count(d.satellites, Kind::Removed), 2u);
    // Programs pair within a satellite only: "Only" stands under none of A's.
    EXPECT_EQ(d.count(d.programs, Kind::Removed), 3u);
    // Had "Only" been paired with one of A's programs, it would count here and there would be two
    // removals instead of three.
    EXPECT_EQ(d.count(d.programs, Kind::Changed), 0u);
    EXPECT_EQ(d.count(d.programs, Kind::Added), 1u);
    EXPECT_EQ(d.count(d.programs, Kind::Moved), 0u);
}

// Programs of a Flat list, named `names`, on one transponder.
ChannelList flatList(const std::vector<std::string>& names) {
    // Built by hand, without encoding and decoding. The programs share frequency and symbol rate,
    // so their names are what tells them apart.
    ChannelList list;
    for (const std::string& name : names) {
        ChannelProgram p;
        p.name = name;
        // The name is held twice, as text and in the record's fields; both are set so that they
        // agree.
        setName(p.fields.name, name);
        p.fields.fre = 11836;
        p.fields.symbolRate = 27500;
        list.programs.push_back(p);
    }
    return list;
}

// Lists too long for the alignment table, whose ends differ so that all of them is aligned
// greedily: a program one list holds twice pairs once, the other copy is removed.
TEST(ChannelDiff, PastTheTableAProgramPairsWithOneProgramAtMost) {
    // The loop starts at S0 again, so A holds S0 twice and B once. A ends up with 2 + 2100 + 1 =
    // 2103 names and B with 1 + 2100 + 1 = 2102.
    std::vector<std::string> namesA{"First A", "S0"}, namesB{"First B"};
    for (int i = 0; i < 2100; ++i) {
        namesA.push_back("S" + std::to_string(i));
        namesB.push_back("S" + std::to_string(i));
    }
    namesA.push_back("Last A");
    namesB.push_back("Last B");
    // Guards the premise of the test: 2102 * 2101 = 4416302 has to exceed the limit. If the limit
    // is raised, the loop above needs more names, or the greedy path is no longer reached.
    ASSERT_GT((namesA.size() - 1) * (namesB.size() - 1), kMaxAlignmentCells);
    const ChannelList a = flatList(namesA), b = flatList(namesB);
    const std::vector<Partner> partners = pairPrograms(a, b, {});
    std::vector<int> pairedWith(b.programs.size(), 0);
    for (const Partner& p : partners) {
        if (p.index) {
            // The first pairing raises the count to 1; a second one with the same program gives 2
            // and fails. An index past the end of B makes at() throw, which also fails the test.
            EXPECT_EQ(++pairedWith.at(*p.index), 1) << "program " << *p.index << " of B";
        }
    }
    // With 2103 programs against 2102, one removal and no addition mean that all of B found a
    // partner, the differently named first and last programs included.
    const ChannelDiff d = compareChannelLists(a, b);
    EXPECT_EQ(d.count(d.programs, Kind::Removed), 1u);
    EXPECT_EQ(d.count(d.programs, Kind::Added), 0u);
    EXPECT_EQ(d.count(d.programs, Kind::Moved), 0u);
}

}  // namespace
}  // namespace bintool
