// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <tuple>

#include "channels/edit/edit_operations.h"
#include "channels/edit/list_limits.h"
#include "edit_fixtures.h"
#include "import_fixtures.h"
#include "support/case_name.h"
#include "text/code_page.h"

namespace bintool {
namespace {

using test::decoded;
using test::imported;
using test::names;
using test::programRow;
using test::sample;
using test::satelliteRow;
using test::with;

using Operation = std::function<EditResult(ChannelList&)>;

// One row of the edit table. The test runs edit on a new sample() and compares the whole name
// list, so a wrong order and a wrong owner both fail.
struct EditCase {
    const char* name;
    Operation edit;
    std::vector<std::string> programs;  // name@satellite after the edit
};

// Indices count from 0 in the list before the edit: programs 0 Above, 1 A1, 2 A2, 3 H1; satellites
// 0 Astra, 1 Hotbird. ProgramPlace{1, 0} is the first position in Hotbird's group, not in the
// whole list. Changing sample() shifts what these rows mean.
const EditCase kEdits[] = {
    {"RenameProgram",
     [](ChannelList& l) { return renameProgram(l, 1, "CCTV 1"); },
     {"Above", "CCTV 1@0", "A2@0", "H1@1"}},
    {"DeleteTwo",
     [](ChannelList& l) {
         // Both indices refer to the list before the edit: taking out Above must not make index 3
         // miss H1.
         return deletePrograms(l, {3, 0});
     },
     {"A1@0", "A2@0"}},
    {"DuplicateKeepsGroup",
     [](ChannelList& l) {
         // A copy lands directly behind its original and takes its owner. Index 3 still means H1,
         // although the copy of A1 pushes H1 back by one.
         return duplicatePrograms(l, {1, 3});
     },
     {"Above", "A1@0", "A1@0", "A2@0", "H1@1", "H1@1"}},
    {"MoveToOtherSatellite",
     [](ChannelList& l) {
         return movePrograms(l, {0, 2}, ProgramPlace{1, 0});
     },
     {"A1@0", "Above@1", "A2@1", "H1@1"}},
    {"MoveToEndOfGroup",
     [](ChannelList& l) {
         // Astra has two programs, so position 9 lies past its end and is cut to the end of the
         // group; the edit is not refused.
         return movePrograms(l, {1}, ProgramPlace{0, 9});
     },
     {"Above", "A2@0", "A1@0", "H1@1"}},
    {"ShiftUpStopsAtGroupEdge",
     [](ChannelList& l) {
         // A2 passes A1, but H1 is the first of its group and stays instead of crossing into
         // Astra's. One program that can move is enough for a change; in ShiftAtTop below none
         // can, and the edit is refused.
         return shiftPrograms(l, {2, 3}, -1);
     },
     {"Above", "A2@0", "A1@0", "H1@1"}},
    {"ShiftDown",
     [](ChannelList& l) { return shiftPrograms(l, {1}, 1); },
     {"Above", "A2@0", "A1@0", "H1@1"}},
    {"SortByFrequency",
     [](ChannelList& l) { return sortPrograms(l, 0, ProgramOrder::Frequency); },
     {"Above", "A2@0", "A1@0", "H1@1"}},
    {"MoveSatelliteTakesItsGroup",
     [](ChannelList& l) { return moveSatellite(l, 1, 0); },
     {"Above", "H1@0", "A1@1", "A2@1"}},
    {"DeleteSatelliteWithPrograms",
     [](ChannelList& l) { return deleteSatellites(l, {0}, true); },
     {"Above", "H1@0"}},
    {"DeleteSatelliteKeepingPrograms",
     [](ChannelList& l) { return deleteSatellites(l, {1}, false); },
     {"Above", "A1@0", "A2@0", "H1@0"}},
    // No receiver menu lists programs in front of every satellite: the next one takes them.
    {"DeleteFirstSatelliteMovesProgramsToTheNext",
     [](ChannelList& l) { return deleteSatellites(l, {0}, false); },
     {"Above", "A1@0", "A2@0", "H1@0"}},

    {"AddSatelliteInFront",
     [](ChannelList& l) {
         // Copying Astra gives a satellite with valid values, but also its count of two programs.
         // Thor owns none, and the count check in the test expects 0 for it.
         ChannelSatellite s = l.satellites[0];
         s.name = "Thor";
         // Inserting at index 0 renumbers the satellites behind it, so the owners move along: A1
         // and A2 from 0 to 1, H1 from 1 to 2. Above has no owner and gets none.
         return addSatellite(l, 0, s);
     },
     {"Above", "A1@1", "A2@1", "H1@2"}},
    {"AddProgramsAtPlace",
     [](ChannelList& l) {
         // Above has no satellite, so owner 1 of the two new programs must come from the
         // ProgramPlace and not from the program passed in.
         ChannelProgram p = l.programs[0];
         p.name = "New";
         return addPrograms(l, ProgramPlace{1, 0}, {p, p});
     },
     {"Above", "A1@0", "A2@0", "New@1", "New@1", "H1@1"}},
};

class ChannelEdits : public ::testing::TestWithParam<EditCase> {};

// Every edit does what it says, keeps group counts right, and its undo gives the list back
// exactly; undoing the undo does the edit again.
TEST_P(ChannelEdits, ChangeThenUndoAndRedo) {
    ChannelList list = sample();
    const ChannelList before = list;
    EditResult done = GetParam().edit(list);
    ASSERT_TRUE(done) << done.refusal.text();
    EXPECT_EQ(names(list), GetParam().programs);
    // The count is stored twice, in programCount and inside the encoded record, and both have to
    // agree with the range. After DeleteTwo Hotbird's range is empty, so both must read 0.
    for (std::size_t s = 0; s < list.satellites.size(); ++s) {
        const ProgramRange r = groupRange(list, s);
        EXPECT_EQ(list.satellites[s].programCount, r.end - r.begin);
        EXPECT_EQ(decodeSatelliteRecord(list.satellites[s].record).groupProgramCount,
                  r.end - r.begin);
    }
    const ChannelList after = list;
    // applyEdit consumes the undo and returns the edit that reverses it, which is the redo. The
    // undo fits the list as the edit left it, so nothing may change the list in between.
    ChannelEdit redo = applyEdit(list, std::move(*done.undo));
    // Compares whole programs and satellites, since names() would miss a changed field or record.
    EXPECT_EQ(list.programs, before.programs);
    EXPECT_EQ(list.satellites, before.satellites);
    applyEdit(list, std::move(redo));
    EXPECT_EQ(list.programs, after.programs);
    EXPECT_EQ(list.satellites, after.satellites);
}

INSTANTIATE_TEST_SUITE_P(Operations, ChannelEdits, ::testing::ValuesIn(kEdits), test::CaseName{});

struct RefusalCase {
    const char* name;
    Operation edit;
    const char* refusal;
};

// Many rows use a value just past a limit: 0 below 1, 13451 above 13450, 8192 above 8191.
// Operations take indices from 0 while the messages count from 1, so index 4 in a list of four is
// reported as program 5.
const RefusalCase kRefusals[] = {
    {"SymbolRateZero",
     [](ChannelList& l) { return setProgramField(l, 0, ProgramField::SymbolRate, 0); },
     "Program SymbolRate: 1 to 45000"},
    {"FreAboveRange",
     [](ChannelList& l) { return setProgramField(l, 0, ProgramField::Fre, 13451); },
     "Program Fre: 3000 to 13450"},
    {"PidTooLarge",
     [](ChannelList& l) { return setProgramField(l, 0, ProgramField::PcrPid, 8192); },
     "Program PcrPid: 0 to 8191"},
    {"FlagTwo", [](ChannelList& l) { return setProgramField(l, 0, ProgramField::Hide, 2); },
     "Program Hide: 0 or 1"},
    {"LnbNotOneOfSix",
     [](ChannelList& l) { return setSatelliteField(l, 0, SatelliteField::LocalFre2, 9751); },
     "Satellite LocalFre2: 5150, 5750, 9750, 10600, 10750 or 11300"},
    {"DiseqcFive",
     [](ChannelList& l) { return setSatelliteField(l, 0, SatelliteField::Diseqc, 5); },
     "Satellite DiSEqC: 0 to 4"},
    {"LongitudePast3600",
     [](ChannelList& l) { return setSatelliteField(l, 1, SatelliteField::Longitude, 3601); },
     "Satellite Longitude: 0 to 3600"},
    {"CarriedValuesInGrouped",
     [](ChannelList& l) { return setProgramField(l, 0, ProgramField::CarriedDiseqc, 1); },
     "In the Grouped layout a program carries no satellite values."},
    {"ProgramName13Bytes", [](ChannelList& l) { return renameProgram(l, 0, "ABCDEFGHIJKLM"); },
     "Program Name: at most 12 bytes in code page 936"},
    // Seven Chinese characters are 14 bytes: no half character is ever kept.
    {"ProgramNameSevenHanzi", [](ChannelList& l) { return renameProgram(l, 0, "中央电视台一套"); },
     "Program Name: at most 12 bytes in code page 936"},
    {"ProgramNameEmpty", [](ChannelList& l) { return renameProgram(l, 0, ""); },
     "Program Name: an empty name ends the sheet"},
    {"ProgramNameHash", [](ChannelList& l) { return renameProgram(l, 0, "#News"); },
     "Program Name: a name starting with \"#\" makes a satellite row"},
    {"NameOutsideCodePage", [](ChannelList& l) { return renameProgram(l, 0, "Ω€😀"); },
     "Program Name: characters code page 936 cannot hold"},
    {"SatelliteName15Bytes",
     [](ChannelList& l) { return renameSatellite(l, 0, "ABCDEFGHIJKLMNO"); },
     "Satellite Name: at most 14 bytes in code page 936"},
    {"NoSuchProgram", [](ChannelList& l) { return renameProgram(l, 4, "X"); },
     "There is no program 5."},
    {"MoveToMissingSatellite",
     [](ChannelList& l) {
         return movePrograms(l, {0}, ProgramPlace{2, 0});
     },
     "There is no satellite 3."},
    {"DeleteNothing", [](ChannelList& l) { return deletePrograms(l, {}); },
     "No program is selected."},
    {"DuplicateOutsideTheList",
     [](ChannelList& l) {
         // Index 1 is valid and 4 is not. The selection is refused as a whole, with the text used
         // for an empty one, instead of copying A1 alone.
         return duplicatePrograms(l, {1, 4});
     },
     "No program is selected."},
    {"DeleteEverySatelliteKeepingPrograms",
     [](ChannelList& l) {
         // The argument false asks to keep the programs, which needs a remaining satellite as
         // their new owner. With both deleted there is none; deleting just one, as in kEdits,
         // hands them to the other.
         return deleteSatellites(l, {0, 1}, false);
     },
     "No satellite is left to take the programs."},
    {"DeleteNoSatellite", [](ChannelList& l) { return deleteSatellites(l, {}, true); },
     "Nothing changes."},
    {"ShiftAtTop", [](ChannelList& l) { return shiftPrograms(l, {0}, -1); }, "Nothing changes."},
    {"SortSorted", [](ChannelList& l) { return sortPrograms(l, 1, ProgramOrder::Name); },
     "Nothing changes."},
    {"AddBadProgram",
     [](ChannelList& l) {
         ChannelProgram p = l.programs[0];
         // One past the limit of 45000: a program added whole meets the same range, and the same
         // text, as a field set through setProgramField.
         p.fields.symbolRate = 45001;
         return addPrograms(l, ProgramPlace{}, {p});
     },
     "Program SymbolRate: 1 to 45000"},
};

class EditRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(EditRefusals, SayWhyAndChangeNothing) {
    ChannelList list = sample();
    const ChannelList before = list;
    const EditResult r = GetParam().edit(list);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.refusal.text(), GetParam().refusal);
    // A refusal must leave the list untouched, so an edit that changes part of it before finding
    // the bad value fails here.
    EXPECT_EQ(list.programs, before.programs);
    EXPECT_EQ(list.satellites, before.satellites);
}

INSTANTIATE_TEST_SUITE_P(Operations, EditRefusals, ::testing::ValuesIn(kRefusals),
                         test::CaseName{});

// A cell committed as it was: nothing to undo, and nothing to say.
TEST(ChannelEdits, ValueSetToWhatItIsChangesNothing) {
    const Operation unchanged[] = {
        [](ChannelList& l) { return renameProgram(l, 1, l.programs[1].name); },
        [](ChannelList& l) { return renameSatellite(l, 0, l.satellites[0].name); },
        [](ChannelList& l) {
            return setProgramField(l, 0, ProgramField::Fre, l.programs[0].fields.fre);
        },
        [](ChannelList& l) {
            return setSatelliteField(l, 0, SatelliteField::LocalFre1,
                                     l.satellites[0].fields.localFre1);
        },
    };
    for (const Operation& edit : unchanged) {
        ChannelList list = sample();
        const ChannelList before = list;
        const EditResult r = edit(list);
        EXPECT_FALSE(r);
        // The empty text sets these edits apart from ones such as ShiftAtTop, which also leave the
        // list alone but answer "Nothing changes."
        EXPECT_TRUE(r.refusal.empty()) << r.refusal.text();
        EXPECT_EQ(list.programs, before.programs);
        EXPECT_EQ(list.satellites, before.satellites);
    }
}

TEST(ChannelEditLimits, RegionKeepsTwoSlotsFree) {
    // 2 satellites and 4 programs in 8 slots: full.
    ChannelList list = sample(DatabaseLayout::Grouped, 8);
    const ChannelList before = list;
    const EditResult r = duplicatePrograms(list, {0});
    EXPECT_EQ(r.refusal.text(),
              "7 records do not fit the region's 8 slots, two of which the import keeps free.");
    EXPECT_EQ(list.programs, before.programs);
    // Deleting one program brings the records to 5, so the copy after it makes 6, which is 8 less
    // the two free slots: the limit itself is allowed.
    EXPECT_TRUE(deletePrograms(list, {0}));
    EXPECT_TRUE(duplicatePrograms(list, {0}));
}

TEST(ChannelEditLimits, HundredSatellitesAndRowLimit) {
    // 2000 slots leave room for 1998 records, so the limits on satellites and rows are reached
    // before the region's.
    ChannelList list = sample(DatabaseLayout::Grouped, 2000);
    for (std::size_t i = list.satellites.size(); i < 100; ++i) {
        ASSERT_TRUE(addSatellite(list, i, list.satellites[0]));
    }
    EXPECT_EQ(addSatellite(list, 0, list.satellites[0]).refusal.text(),
              "The sheet would have 101 satellite rows; the import takes at most 100.");
    // 100 satellite rows and 4 program rows: 1395 more programs reach 1499 rows.
    std::vector<ChannelProgram> more(1395, list.programs[0]);
    ASSERT_TRUE(addPrograms(list, ProgramPlace{}, more));
    EXPECT_EQ(duplicatePrograms(list, {0}).refusal.text(),
              "The sheet would have 1500 data rows; the import takes at most 1499.");
}

TEST(ChannelEditLimits, FlatZerosStayInFront) {
    ChannelList list = sample(DatabaseLayout::Flat);
    // "Above" carries zeros, the others Astra's or Hotbird's values.
    EXPECT_EQ(measureList(list).satelliteRows, 2u);
    // Above would move from the front to position 3, behind programs that carry values. The place
    // names no satellite, as the Flat layout has none.
    EXPECT_EQ(movePrograms(list, {0}, ProgramPlace{std::nullopt, 3}).refusal.text(),
              "Programs that carry no satellite values must stand in front of all others.");
    // Each of the three calls has to change a value for ASSERT_TRUE to pass, so H1 matches Astra's
    // programs only after the last one. A1, A2 and H1 then share one satellite row and the count
    // falls from 2 to 1.
    ASSERT_TRUE(setProgramField(list, 3, ProgramField::CarriedLocalFre1, 9750));
    ASSERT_TRUE(setProgramField(list, 3, ProgramField::CarriedDiseqc, 2));
    ASSERT_TRUE(setProgramField(list, 3, ProgramField::CarriedTone22K, 0));
    EXPECT_EQ(measureList(list).satelliteRows, 1u) << "H1 now carries Astra's values";
    EXPECT_EQ(addSatellite(list, 0, {}).refusal.text(), "The Flat layout has no satellites.");
}

// A region whose counts run past its records: the empty records are not edited.
TEST(EditableList, DropsEmptyRecords) {
    test::Region region =
        imported({satelliteRow("#Astra"), programRow("A1")}, DatabaseLayout::Grouped);
    region.programCount = 3;  // records 2 and 3 are 0xFF
    const ChannelList decodedList = decoded(region, DatabaseLayout::Grouped);
    // The decoder follows the raised count and returns the empty records as programs; dropping
    // them is left to editableList.
    ASSERT_EQ(decodedList.programs.size(), 3u);
    const ChannelList list = editableList(decodedList, DatabaseLayout::Grouped);
    // The decoder puts the programs the group counts leave over first.
    EXPECT_EQ(names(list), (std::vector<std::string>{"A1"}));

    // The copy keeps its counts while the bytes are wiped, so the empty records have to be dropped
    // among the satellites as well.
    test::Region empty = region;
    std::fill(empty.bytes.begin(), empty.bytes.end(), kEmptyByte);
    const ChannelList none =
        editableList(decoded(empty, DatabaseLayout::Grouped), DatabaseLayout::Grouped);
    EXPECT_TRUE(none.satellites.empty());
    EXPECT_TRUE(none.programs.empty());
}

// A satellite's last program onto the next, empty satellite keeps its place in the list:
// only its owner and the counts change, and undo gives them back.
TEST(MovePrograms, OntoTheNextEmptySatelliteInPlace) {
    ChannelList list = sample();
    ChannelSatellite thor = list.satellites[1];
    thor.name = "Thor";
    ASSERT_TRUE(addSatellite(list, 2, thor));
    const ChannelList before = list;
    // H1 at index 3 is the last program in the list. Taking it out and putting it at the front of
    // Thor's empty group gives index 3 again, so an edit judged by positions alone would look like
    // no change.
    EditResult moved = movePrograms(list, {3}, ProgramPlace{2, 0});
    ASSERT_TRUE(moved) << moved.refusal.text();
    EXPECT_EQ(names(list), (std::vector<std::string>{"Above", "A1@0", "A2@0", "H1@2"}));
    EXPECT_EQ(list.satellites[1].programCount, 0u);
    EXPECT_EQ(list.satellites[2].programCount, 1u);
    applyEdit(list, std::move(*moved.undo));
    EXPECT_EQ(list.programs, before.programs);
    EXPECT_EQ(list.satellites, before.satellites);
}

struct SortCase {
    const char* name;
    // The initialisers in kSorts give the order, then whether it is descending, then the name
    // comparison; the last two may be left out.
    ProgramSort sort;
    std::vector<std::string> programs;
};

// Case-blind, as a collator of the window's language compares.
int caseBlind(const std::string& a, const std::string& b) {
    std::string x = a;
    std::string y = b;
    for (std::string* s : {&x, &y}) {
        // The lambda takes unsigned char because std::tolower is undefined for negative values
        // other than EOF, which bytes above 0x7F would be where char is signed.
        std::transform(s->begin(), s->end(), s->begin(),
                       [](unsigned char c) { return std::tolower(c); });
    }
    // Negative, zero or positive, as with strcmp. "bbc" and "Das Erste" compare as b against d
    // here, while plain bytes put D (0x44) before b (0x62).
    return x.compare(y);
}

// Without a comparison names go by bytes, hence "Das Erste" before "bbc" in the first row. By
// polarisation, 0 comes first: bbc 11500, zdf 12000, then Das Erste 10700, Arte 11000. Descending
// turns the whole order round, the frequencies within a polarisation included.
const SortCase kSorts[] = {
    {"NameBytes", {ProgramOrder::Name}, {"Arte", "Das Erste", "bbc", "zdf"}},
    {"NameCaseBlind", {ProgramOrder::Name, false, caseBlind}, {"Arte", "bbc", "Das Erste", "zdf"}},
    {"NameDescending", {ProgramOrder::Name, true, caseBlind}, {"zdf", "Das Erste", "bbc", "Arte"}},
    {"Frequency", {ProgramOrder::Frequency}, {"Das Erste", "Arte", "bbc", "zdf"}},
    {"FrequencyDescending", {ProgramOrder::Frequency, true}, {"zdf", "bbc", "Arte", "Das Erste"}},
    // Each polarisation's programs by frequency.
    {"Polarisation", {ProgramOrder::Polarisation}, {"bbc", "zdf", "Das Erste", "Arte"}},
    {"PolarisationDescending",
     {ProgramOrder::Polarisation, true},
     {"Arte", "Das Erste", "zdf", "bbc"}},
};

class ProgramSorts : public ::testing::TestWithParam<SortCase> {};

TEST_P(ProgramSorts, OrderTheGroupShown) {
    ChannelList list = sample();
    ChannelSatellite thor = list.satellites[1];
    thor.name = "Thor";
    ASSERT_TRUE(addSatellite(list, 2, thor));
    std::vector<ChannelProgram> programs;
    // The input order matches none of the expected ones, because sorting a group already in order
    // is refused. The first element spells out std::tuple so that the braced ones after it convert
    // to its type.
    for (const auto& [name, fre, polarisation] : {std::tuple{"zdf", 12000u, 0u},
                                                  {"Arte", 11000u, 1u},
                                                  {"bbc", 11500u, 0u},
                                                  {"Das Erste", 10700u, 1u}}) {
        ChannelProgram p = list.programs[1];
        p.name = name;
        p.fields.fre = fre;
        p.fields.polarisation = polarisation;
        programs.push_back(p);
    }
    ASSERT_TRUE(addPrograms(list, ProgramPlace{2, 0}, programs));
    ASSERT_TRUE(sortPrograms(list, 2, GetParam().sort));
    std::vector<std::string> sorted;
    // Thor's group follows the four programs of the sample, so the range runs from 4 to 8 and
    // leaves the other groups out of the comparison.
    const ProgramRange r = groupRange(list, 2);
    for (std::size_t i = r.begin; i < r.end; ++i) {
        sorted.push_back(list.programs[i].name);
    }
    EXPECT_EQ(sorted, GetParam().programs);
    EXPECT_EQ(names(list).front(), "Above");  // other groups stay as they were
}

INSTANTIATE_TEST_SUITE_P(Operations, ProgramSorts, ::testing::ValuesIn(kSorts), test::CaseName{});

}  // namespace
}  // namespace bintool
