// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/channel_diff.h"
#include "import_fixtures.h"

namespace bintool {
namespace {

using test::imported;
using test::programRow;
using test::Row;
using test::satelliteRow;
using test::with;
using Kind = ItemChange::Kind;

ChannelList listOf(const std::vector<Row>& rows) {
    const test::Region r = imported(rows, DatabaseLayout::Grouped);
    return decodeDatabase(r.bytes, DatabaseLayout::Grouped, r.satelliteCount, r.programCount,
                          CodePage{});
}

// "kind index name: field a>b, ..." with A's index for removals and B's otherwise.
std::vector<std::string> summary(const std::vector<ItemChange>& items) {
    std::vector<std::string> out;
    for (const ItemChange& c : items) {
        std::string s = c.kind == Kind::Added     ? "added "
                        : c.kind == Kind::Removed ? "removed "
                                                  : "changed ";
        s += std::to_string(c.indexB ? *c.indexB : *c.indexA) + " " + c.name;
        for (const FieldChange& f : c.fields) {
            s += " " + std::string(f.field) + " " + f.a + ">" + f.b;
        }
        out.push_back(s);
    }
    return out;
}

const std::vector<Row> kBase{satelliteRow("#Astra"), programRow("One"), programRow("Two"),
                             satelliteRow("#Hotbird"), programRow("Three")};

TEST(ChannelDiff, SameListsHaveNoChanges) {
    const ChannelDiff d = compareChannelLists(listOf(kBase), listOf(kBase));
    EXPECT_TRUE(d.satellites.empty());
    EXPECT_TRUE(d.programs.empty());
}

struct DiffCase {
    const char* name;
    std::vector<Row> b;
    std::vector<std::string> satellites;
    std::vector<std::string> programs;
    std::vector<Row> a = kBase;
};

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
     {"changed 1 Two satellite #Astra>#Hotbird"}},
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

void PrintTo(const DiffCase& c, std::ostream* os) {
    *os << c.name;
}

class ChannelDiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(ChannelDiffCases, PairByPositionAndName) {
    const ChannelDiff d = compareChannelLists(listOf(GetParam().a), listOf(GetParam().b));
    EXPECT_EQ(summary(d.satellites), GetParam().satellites);
    EXPECT_EQ(summary(d.programs), GetParam().programs);
}

INSTANTIATE_TEST_SUITE_P(Edits, ChannelDiffCases, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ChannelDiff, CountsEachKind) {
    const ChannelDiff d = compareChannelLists(listOf(kBase), listOf({programRow("Only")}));
    EXPECT_EQ(d.count(d.satellites, Kind::Removed), 2u);
    EXPECT_EQ(d.count(d.programs, Kind::Removed), 2u);
    EXPECT_EQ(d.count(d.programs, Kind::Changed), 1u);  // "Only" takes position 0
    EXPECT_EQ(d.count(d.programs, Kind::Added), 0u);
}

}  // namespace
}  // namespace bintool
