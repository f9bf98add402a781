// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "channels/edit/bulk_edit.h"
#include "edit_fixtures.h"
#include "support/case_name.h"

namespace bintool {
namespace {

using test::sample;

using Operation = std::function<EditResult(ChannelList&)>;
using Values = std::vector<unsigned>;

// One table row for SetsEveryRowAndUndoes: it builds the sample list for layout, runs setup, then
// edit, and compares what read returns with after.
struct BulkCase {
    const char* name;
    DatabaseLayout layout;
    std::function<void(ChannelList&)> setup;  // the list before the edit
    Operation edit;
    // Returns one value per row in list order. The result is compared with after as a whole
    // vector, so after needs an entry for the untouched rows too.
    std::function<Values(const ChannelList&)> read;
    Values after;
};

const auto hidden = [](const ChannelList& l) {
    Values out;
    for (const ChannelProgram& p : l.programs) {
        out.push_back(fieldValue(p, ProgramField::Hide));
    }
    return out;
};
const auto diseqc = [](const ChannelList& l) {
    Values out;
    for (const ChannelSatellite& s : l.satellites) {
        out.push_back(fieldValue(s, SatelliteField::Diseqc));
    }
    return out;
};

const BulkCase kBulk[] = {
    {"HideAcrossGroups",
     DatabaseLayout::Grouped,
     [](ChannelList&) {},
     [](ChannelList& l) {
         // Rows are counted from 0 and need not be sorted: 3, 0 and 1 become 1, while row 2 keeps
         // its 0.
         return setProgramsField(l, {3, 0, 1}, ProgramField::Hide, 1);
     },
     hidden,
     {1, 1, 0, 1}},
    // A row that holds the value already takes no step; the others still change.
    {"SomeHaveItAlready",
     DatabaseLayout::Grouped,
     [](ChannelList& l) { setProgramField(l, 1, ProgramField::Hide, 1); },
     [](ChannelList& l) {
         // Row 1 is already hidden by setup and row 2 is named twice. Neither gets the edit
         // refused, and rows 0 and 3 stay visible.
         return setProgramsField(l, {1, 2, 2}, ProgramField::Hide, 1);
     },
     hidden,
     {0, 1, 1, 0}},
    {"SatellitesDiseqc",
     DatabaseLayout::Grouped,
     [](ChannelList&) {},
     [](ChannelList& l) {
         return setSatellitesField(l, {0, 1}, SatelliteField::Diseqc, 2);
     },
     diseqc,
     {2, 2}},
    {"FlatCarriedValues",
     DatabaseLayout::Flat,
     [](ChannelList&) {},
     [](ChannelList& l) {
         // Row 0 is left out because it carries zeros; FlatRowCarryingZeros below shows that
         // naming it refuses the whole edit.
         return setProgramsField(l, {1, 2, 3}, ProgramField::CarriedDiseqc, 3);
     },
     [](const ChannelList& l) {
         Values out;
         for (const ChannelProgram& p : l.programs) {
             out.push_back(fieldValue(p, ProgramField::CarriedDiseqc));
         }
         return out;
     },
     {0, 3, 3, 3}},
};

class BulkEdits : public ::testing::TestWithParam<BulkCase> {};

// One edit sets every row, re-encodes their records, and its undo gives the list back.
TEST_P(BulkEdits, SetsEveryRowAndUndoes) {
    ChannelList list = sample(GetParam().layout);
    GetParam().setup(list);
    // Copied after setup, so the undo is measured against the prepared list: in SomeHaveItAlready
    // row 1 must still be hidden once the edit is undone.
    const ChannelList before = list;
    EditResult done = GetParam().edit(list);
    // Must be fatal, since done.undo is dereferenced further down.
    ASSERT_TRUE(done) << done.refusal.text();
    EXPECT_EQ(GetParam().read(list), GetParam().after);
    for (const ChannelProgram& p : list.programs) {
        // The encoded record is stored beside the fields it comes from. An edit that changed the
        // fields alone would leave stale bytes here, in a layout-dependent form.
        EXPECT_EQ(p.record, encodeProgramRecord(p.fields, list.layout, p.carried));
    }
    applyEdit(list, std::move(*done.undo));
    EXPECT_EQ(list.programs, before.programs);
    EXPECT_EQ(list.satellites, before.satellites);
}

INSTANTIATE_TEST_SUITE_P(Bulk, BulkEdits, ::testing::ValuesIn(kBulk), test::CaseName{});

// One table row for the refusals: edit runs on a fresh sample list and must come back with this
// reason and number.
struct BulkRefusal {
    const char* name;
    DatabaseLayout layout;
    Operation edit;
    RefusalReason reason;
    std::size_t number;  // the row named, from 1; 0 when the value itself is refused
};

const BulkRefusal kRefusals[] = {
    {"ValueOutOfRange", DatabaseLayout::Grouped,
     [](ChannelList& l) {
         // The value 2000 is refused for the field as such, before any row is to blame, so the
         // number is 0 although two rows are selected.
         return setProgramsField(l, {0, 1}, ProgramField::Fre, 2000);
     },
     RefusalReason::Value, 0},
    // The program in front of every satellite row carries zeros: one carried value alone
    // would leave it with an LNB frequency the import refuses.
    {"FlatRowCarryingZeros", DatabaseLayout::Flat,
     [](ChannelList& l) {
         // The number is the program's place in the list, not in the selection: row 0 is the
         // second one selected but is reported as 0 + 1 = 1.
         return setProgramsField(l, {1, 0, 2}, ProgramField::CarriedDiseqc, 3);
     },
     RefusalReason::Value, 1},
    {"RowHoldingARefusedValue", DatabaseLayout::Grouped,
     [](ChannelList& l) {
         // Written straight into the fields, past the edit functions, to plant a value they
         // refuse. Hiding is fine in itself, yet row 2 cannot take the edit, so the answer is 2 +
         // 1 = 3 and rows 0 and 1 stay visible.
         l.programs[2].fields.videoPid = 9000;
         return setProgramsField(l, {0, 1, 2}, ProgramField::Hide, 1);
     },
     RefusalReason::Value, 3},
    {"GroupedCarriesNone", DatabaseLayout::Grouped,
     [](ChannelList& l) { return setProgramsField(l, {1}, ProgramField::CarriedTone22K, 1); },
     RefusalReason::GroupedCarriesNoValues, 0},
    {"NoSuchProgram", DatabaseLayout::Grouped,
     [](ChannelList& l) {
         // Row 1 exists, row 9 does not: the bad index decides, reported as 9 + 1 = 10.
         return setProgramsField(l, {1, 9}, ProgramField::Hide, 1);
     },
     RefusalReason::NoSuchProgram, 10},
    {"NoSuchSatellite", DatabaseLayout::Grouped,
     [](ChannelList& l) { return setSatellitesField(l, {2}, SatelliteField::Lnb12V, 1); },
     RefusalReason::NoSuchSatellite, 3},
    {"NothingSelected", DatabaseLayout::Grouped,
     [](ChannelList& l) { return setProgramsField(l, {}, ProgramField::Hide, 1); },
     RefusalReason::NoProgramSelected, 0},
    {"AllHaveItAlready", DatabaseLayout::Grouped,
     [](ChannelList& l) {
         // Sample programs start with Hide at 0, so no row is left to change and the edit is
         // refused instead of giving an empty undo step.
         return setProgramsField(l, {0, 1}, ProgramField::Hide, 0);
     },
     RefusalReason::NothingChanges, 0},
};

class BulkRefusals : public ::testing::TestWithParam<BulkRefusal> {};

// Refused for one row, refused for all: the list stays as it was.
TEST_P(BulkRefusals, ChangeNothingAndNameTheRow) {
    ChannelList list = sample(GetParam().layout);
    EditResult done = GetParam().edit(list);
    ASSERT_FALSE(done);
    EXPECT_EQ(done.refusal.reason, GetParam().reason) << done.refusal.text();
    EXPECT_EQ(done.refusal.number, GetParam().number) << done.refusal.text();
    for (std::size_t i = 0; i < list.programs.size(); ++i) {
        // Hide is 0 throughout a fresh sample, so a 1 here means that some rows were changed
        // before the refusal.
        EXPECT_EQ(fieldValue(list.programs[i], ProgramField::Hide), 0U);
        // Compared with a new sample rather than a constant, because the carried values differ
        // between rows and layouts.
        EXPECT_EQ(fieldValue(list.programs[i], ProgramField::CarriedDiseqc),
                  fieldValue(sample(GetParam().layout).programs[i], ProgramField::CarriedDiseqc));
    }
    EXPECT_EQ(list.satellites, sample(GetParam().layout).satellites);
}

INSTANTIATE_TEST_SUITE_P(Bulk, BulkRefusals, ::testing::ValuesIn(kRefusals), test::CaseName{});

}  // namespace
}  // namespace bintool
