// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "channels/edit/edit_operations.h"
#include "channels/edit/edit_trace.h"
#include "edit_fixtures.h"
#include "support/case_name.h"

namespace bintool {
namespace {

using test::names;
using test::sample;

struct TraceCase {
    const char* name;
    std::function<EditResult(ChannelList&)> edit;
    // Indices in the list after the edit, not before it: Insert names row 2, where the new program
    // stands, and Delete names none, as closing up does not count as a change.
    std::vector<std::size_t> changedPrograms;
    std::vector<std::size_t> changedSatellites;
};

// The sample: Above, Astra (A1 A2), Hotbird (H1).
const TraceCase kTraces[] = {
    {"Rename", [](ChannelList& l) { return renameProgram(l, 2, "B2"); }, {2}, {}},
    {"SatelliteValue",
     [](ChannelList& l) { return setSatelliteField(l, 1, SatelliteField::Diseqc, 1); },
     {},
     {1}},
    {"Insert",
     [](ChannelList& l) {
         // New goes behind A1, which stands at index 1, so it lands at index 2; A2 moves on to 3
         // without being named.
         ChannelProgram p = l.programs[1];
         p.name = "New";
         return addPrograms(l, ProgramPlace{0, 1}, {p});
     },
     {2},
     {}},
    {"Delete",
     [](ChannelList& l) {
         return deletePrograms(l, {0, 2});
     },
     {},
     {}},
    {"Duplicate", [](ChannelList& l) { return duplicatePrograms(l, {1}); }, {2}, {}},
    {"ShiftDown", [](ChannelList& l) { return shiftPrograms(l, {1}, 1); }, {1, 2}, {}},
    {"MoveToOtherSatellite",
     [](ChannelList& l) {
         // A1 goes behind H1, giving Above, A2, H1, A1. Rows 1 to 3 hold another program than
         // before, so all three are named.
         return movePrograms(l, {1}, ProgramPlace{1, 1});
     },
     {1, 2, 3},
     {}},
    // In place, only the owner changes.
    {"MoveToFrontOfNextGroup",
     [](ChannelList& l) {
         return movePrograms(l, {2}, ProgramPlace{1, 0});
     },
     {2},
     {}},
    {"SortByFrequency",
     [](ChannelList& l) { return sortPrograms(l, 0, ProgramOrder::Frequency); },
     {1, 2},
     {}},
    {"MoveSatellite", [](ChannelList& l) { return moveSatellite(l, 1, 0); }, {}, {0, 1}},
    {"AddSatellite",
     [](ChannelList& l) {
         // Hotbird moves from satellite 1 to 2 and H1's owner with it, yet just the inserted row
         // is named: being renumbered is not a change.
         ChannelSatellite s = l.satellites[0];
         s.name = "Thor";
         return addSatellite(l, 1, s);
     },
     {},
     {1}},
    {"DeleteSatelliteWithPrograms",
     [](ChannelList& l) { return deleteSatellites(l, {0}, true); },
     {},
     {}},
    {"DeleteFirstSatelliteKeepingPrograms",
     [](ChannelList& l) { return deleteSatellites(l, {0}, false); },
     {},
     {}},
};

class EditTraces : public ::testing::TestWithParam<TraceCase> {};

// Names without owners: where each program stands.
std::vector<std::string> places(const ChannelList& list) {
    std::vector<std::string> out;
    for (const ChannelProgram& p : list.programs) {
        out.push_back(p.name);
    }
    return out;
}

// Each program is found where the trace says it went, and the rows the edit touched are
// named; the trace of the undo leads back.
TEST_P(EditTraces, FollowEveryProgram) {
    ChannelList list = sample();
    const std::vector<std::string> before = places(list);
    EditResult done = GetParam().edit(list);
    ASSERT_TRUE(done) << done.refusal.text();
    // traceEdit reads the undo together with the list as the edit left it, so it has to run before
    // the undo is moved into applyEdit below.
    const EditTrace trace = traceEdit(list, *done.undo);
    ASSERT_EQ(trace.programs.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Entries without a value are programs the edit removed. Where row i is the single changed
        // one, its name need not match: Rename puts B2 at row 2, where before holds A2.
        if (trace.programs[i] && GetParam().changedPrograms != std::vector<std::size_t>{i}) {
            EXPECT_EQ(places(list).at(*trace.programs[i]), before[i]) << "program " << i;
        }
    }
    EXPECT_EQ(trace.changedPrograms, GetParam().changedPrograms);
    EXPECT_EQ(trace.changedSatellites, GetParam().changedSatellites);

    const std::vector<std::string> after = places(list);
    const ChannelEdit redo = applyEdit(list, std::move(*done.undo));
    // The list is back as it was before the edit, and redo is the edit that leads forward again.
    // Its trace has one entry for each program the edit left, two for Delete, and points to where
    // that program stood at first.
    const EditTrace back = traceEdit(list, redo);
    ASSERT_EQ(back.programs.size(), after.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (back.programs[i] && GetParam().changedPrograms != std::vector<std::size_t>{i}) {
            EXPECT_EQ(places(list).at(*back.programs[i]), after[i]) << "program " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, EditTraces, ::testing::ValuesIn(kTraces), test::CaseName{});

// Deleted rows have no place after the edit; the rest close up.
TEST(EditTrace, RemovedProgramsHaveNoPlace) {
    ChannelList list = sample();
    EditResult done = deletePrograms(list, {0, 2});
    ASSERT_TRUE(done);
    // The trace has four entries, one for each program before the deletion: A1 closes up from 1 to
    // 0 and H1 from 3 to 1.
    const EditTrace trace = traceEdit(list, *done.undo);
    EXPECT_EQ(trace.programs,
              (std::vector<std::optional<std::size_t>>{std::nullopt, 0, std::nullopt, 1}));
}

}  // namespace
}  // namespace bintool
