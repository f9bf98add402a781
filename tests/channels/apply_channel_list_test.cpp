// SPDX-License-Identifier: GPL-3.0-or-later
// Writing an edited channel list into the region gives, byte for byte, what importing the
// exported sheet of the same list gives.

#include <gtest/gtest.h>

#include <random>

#include "channels/edit/apply_channel_list.h"
#include "channels/edit/edit_operations.h"
#include "channels/readback/export_channels.h"
#include "channels/sheet/sheet_count.h"
#include "import_fixtures.h"
#include "support/temp_dir.h"

namespace bintool {
namespace {

using test::Row;
using test::TempDir;
using test::writeFile;

// Both paths get a region of this many record slots. It has to hold the longest list the random
// edits build, because encoded() and importOfExport() treat a refusal as a test failure.
constexpr std::uint32_t kSlots = 300;

// The names aim at the sheet's text handling: a comma and quotes that CSV must quote, a double and
// a trailing space, and text outside ASCII.
const char* const kProgramNames[] = {"CCTV 1", "中央电视台一", "ABCDEFGHIJKL", "a, \"b\"",
                                     "x",      "Sport  2 ",    "湖南卫视",     "BBC"};
// The empty name and the bare # give the sheet cells # and ##, where the marker of a satellite row
// must not be confused with the name.
const char* const kSatelliteNames[] = {"Astra 19.2E", "亚太6号", "ABCDEFGHIJKLMN", "", "#"};

class Random {
public:
    // The standard fixes the output of mt19937, so a seed named in a failure message gives the
    // same numbers again.
    explicit Random(unsigned seed) : engine_(seed) {}
    // For n = 0 this returns 0 instead of dividing by zero. That index is then out of range for an
    // empty list, which the edits have to refuse.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : engine_() % n; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[below(N)];
    }
    bool coin() { return below(2) == 0; }

private:
    std::mt19937 engine_;
};

// A sheet of valid rows; imported and decoded, it is the list an image would hold.
std::vector<Row> randomSheet(Random& r) {
    std::vector<Row> rows;
    const char* lnbs[] = {"5150", "5750", "9750", "10600", "10750", "11300"};
    const std::size_t count = 1 + r.below(25);
    // About one row in four is a satellite, and the first row may well be a program, so lists with
    // programs ahead of any satellite occur too.
    for (std::size_t i = 0; i < count; ++i) {
        if (r.below(4) == 0) {
            rows.push_back({"#" + std::string(r.pick(kSatelliteNames)),
                            std::to_string(r.below(3601)), r.pick(lnbs), r.pick(lnbs),
                            std::to_string(r.below(2)), std::to_string(r.below(2)),
                            std::to_string(r.below(5)), std::to_string(r.below(2))});
        } else {
            // The bounds keep the rows valid: Fre runs from 3000 to 13450, Symbol from 1 to 45000,
            // and the three values after the polarity from 0 to 8191.
            rows.push_back({std::string(r.pick(kProgramNames)),
                            std::to_string(3000 + r.below(10451)),
                            std::to_string(1 + r.below(45000)), r.coin() ? "H" : "V",
                            std::to_string(r.below(8192)), std::to_string(r.below(8192)),
                            std::to_string(r.below(8192)), std::to_string(r.below(2)),
                            std::to_string(r.below(2)), std::to_string(r.below(2))});
        }
    }
    return rows;
}

std::vector<std::size_t> someOf(Random& r, std::size_t n) {
    std::vector<std::size_t> out;
    // The indexes come out ascending and without duplicates, each taken with a chance of one in
    // three. The result may be empty, so the edits are also tried on an empty selection.
    for (std::size_t i = 0; i < n; ++i) {
        if (r.below(3) == 0) {
            out.push_back(i);
        }
    }
    return out;
}

std::optional<std::size_t> someSatellite(Random& r, const ChannelList& l) {
    // One more value than there are satellites is drawn, and 0 stands for no satellite. With two
    // satellites, k = 0 gives nullopt, 1 gives index 0 and 2 gives index 1.
    const std::size_t k = r.below(l.satellites.size() + 1);
    return k == 0 ? std::nullopt : std::optional<std::size_t>(k - 1);
}

// One random edit, valid or not; a refused one must leave the list as it was.
EditResult randomEdit(Random& r, ChannelList& l) {
    const std::size_t m = l.programs.size();
    const std::size_t n = l.satellites.size();
    // Several values are neighbours at a limit, such as 8191 and 8192 or 45000 as the highest
    // symbol rate. Paired with a random field, many of them are invalid there, which exercises the
    // refusals.
    const unsigned values[] = {0, 1, 2, 4, 5, 3000, 9750, 10600, 11300, 12000, 45000, 8191, 8192};
    switch (r.below(14)) {
        case 0:
            // Drawing from m + 1 values lets the index m come up, one past the last program, so
            // the range check is tested as well.
            return renameProgram(l, r.below(m + 1), r.pick(kProgramNames));
        case 1:
            return renameSatellite(l, r.below(n + 1), r.pick(kSatelliteNames));
        case 2:
            return setProgramField(l, r.below(m), static_cast<ProgramField>(r.below(12)),
                                   r.pick(values));
        case 3:
            return setSatelliteField(l, r.below(n), static_cast<SatelliteField>(r.below(7)),
                                     r.pick(values));
        case 4: {
            // There is no program to copy, and indexing the empty vector below would be undefined.
            // The default result counts as a refused edit, and the list has not been touched.
            if (m == 0) {
                return {};
            }
            ChannelProgram p = l.programs[r.below(m)];
            p.name = r.pick(kProgramNames);
            return addPrograms(l, ProgramPlace{someSatellite(r, l), r.below(5)}, {p});
        }
        case 5:
            return deletePrograms(l, someOf(r, m));
        case 6:
            return duplicatePrograms(l, someOf(r, m));
        case 7:
            return movePrograms(l, someOf(r, m), ProgramPlace{someSatellite(r, l), r.below(5)});
        case 8:
            return shiftPrograms(l, someOf(r, m), r.coin() ? -1 : 1);
        case 9:
            return sortPrograms(l, someSatellite(r, l), static_cast<ProgramOrder>(r.below(3)));
        case 10: {
            if (n == 0) {
                return {};
            }
            ChannelSatellite s = l.satellites[r.below(n)];
            s.name = r.pick(kSatelliteNames);
            return addSatellite(l, r.below(n + 1), s);
        }
        case 11:
            return deleteSatellites(l, someOf(r, n), r.coin());
        case 12:
            return moveSatellite(l, r.below(n), r.below(n));
        default:
            return shiftPrograms(l, someOf(r, m), -1);
    }
}

// The defaulted comparison covers the bytes and both counts, so two regions with equal records but
// different counts are not equal.
struct Region {
    std::vector<std::uint8_t> bytes;
    std::uint16_t satelliteCount = 0;
    std::uint16_t programCount = 0;
    bool operator==(const Region&) const = default;
};

// The import's path from a file: the exported sheet written as a workbook, then read.
Region importOfExport(const ChannelList& list, DatabaseLayout layout, WorkbookFormat format,
                      TempDir& dir) {
    const ChannelExport exported = exportChannels(list);
    // A sheet longer than the import's last row would be refused further down; checking here names
    // the cause.
    EXPECT_TRUE(exported.sheet.rows.size() <= kMaxLastRow);
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(encodeWorkbook(format, exported.sheet, bytes, error)) << error;
    // The extension is chosen to match the format that was encoded.
    const std::string path = dir.file(format == WorkbookFormat::Csv ? "list.csv" : "list.xlsx");
    writeFile(path, bytes);
    SpreadsheetReader sheet;
    EXPECT_TRUE(sheet.open(path)) << sheet.error();
    ErrorLog log;
    StagedRows staged;
    const ComposedDatabase db =
        composeDatabase(sheet, {kSlots * kRecordSize, layout, true}, log, staged);
    EXPECT_EQ(db.end, ComposedDatabase::End::Accepted)
        << (log.lines().empty() ? "" : log.lines().front());
    // Without a draft there is nothing to dereference. The empty Region then differs from the
    // written one, so the caller's comparison fails too.
    if (!db.draft) {
        return {};
    }
    return {test::regionOf(*db.draft), db.satelliteCount, db.programCount};
}

Region encoded(const ChannelList& list) {
    // This is the direct path, from the list to records without a sheet between. It is given the
    // same region size as importOfExport(), so the two results can be compared byte for byte.
    const EncodedList e = encodeChannelList(list, kSlots * kRecordSize);
    EXPECT_TRUE(e.refusal.empty()) << e.refusal.text();
    if (!e.draft) {
        return {};
    }
    return {test::regionOf(*e.draft), e.satelliteCount, e.programCount};
}

class ApplyEqualsImport : public ::testing::TestWithParam<DatabaseLayout> {};

TEST_P(ApplyEqualsImport, OverRandomListsAndEditSequences) {
    const DatabaseLayout layout = GetParam();
    TempDir dir;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        Random r(seed);
        // The starting list takes the way of a real image: a sheet is imported, its region
        // decoded, and the result made editable.
        ChannelList list = editableList(
            test::decoded(test::imported(randomSheet(r), layout, kSlots), layout), layout);
        std::vector<ChannelEdit> undos;
        // states holds the starting list and one copy after each accepted edit, so it is always
        // one longer than undos. A refused edit adds to neither, which keeps the two in step.
        std::vector<ChannelList> states{list};
        for (int step = 0; step < 25; ++step) {
            // The copy is needed because randomEdit() changes the list in place; it is the
            // reference for a refused edit.
            const ChannelList before = list;
            EditResult done = randomEdit(r, list);
            if (!done) {
                ASSERT_EQ(list.programs, before.programs) << "seed " << seed << " step " << step;
                ASSERT_EQ(list.satellites, before.satellites);
                continue;
            }
            undos.push_back(std::move(*done.undo));
            states.push_back(list);
        }
        // The region is taken before the undo loop below, which turns the list back to its start.
        const Region written = encoded(list);
        ASSERT_EQ(written, importOfExport(list, layout, WorkbookFormat::Csv, dir))
            << "seed " << seed;
        // The XLSX path runs for seeds 20, 40 and 60 only; the CSV path runs for each seed.
        if (seed % 20 == 0) {
            ASSERT_EQ(written, importOfExport(list, layout, WorkbookFormat::Xlsx, dir));
        }
        // Undo all the way back, state by state.
        while (!undos.empty()) {
            // The current state is dropped first, so back() is the state before the last edit.
            // After two edits states is s0, s1, s2: the first pass drops s2, undoes the second
            // edit and expects s1.
            states.pop_back();
            applyEdit(list, std::move(undos.back()));
            undos.pop_back();
            ASSERT_EQ(list.programs, states.back().programs) << "seed " << seed;
            ASSERT_EQ(list.satellites, states.back().satellites) << "seed " << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ApplyEqualsImport,
                         ::testing::Values(DatabaseLayout::Grouped, DatabaseLayout::Flat),
                         [](const auto& p) {
                             return p.param == DatabaseLayout::Grouped ? "Grouped" : "Flat";
                         });

TEST(ApplyChannelList, WritesRegionAndCountsOrNothing) {
    ImageDocument document = test::documentWith(10, 3);
    // The bytes are copied before the write. The document made later with the same arguments
    // starts out equal, so this copy also serves to show that a refusal leaves that one alone.
    const auto untouched = std::vector<std::uint8_t>(document.image().loadedBytes().begin(),
                                                     document.image().loadedBytes().end());
    ChannelList list = editableList(
        test::decoded(
            test::imported({test::satelliteRow(), test::programRow()}, DatabaseLayout::Grouped),
            DatabaseLayout::Grouped),
        DatabaseLayout::Grouped);
    ASSERT_TRUE(applyChannelList(document, list));
    EXPECT_EQ(test::countAt(document, settings_field::kSatelliteCount), 1);
    EXPECT_EQ(test::countAt(document, settings_field::kProgramCount), 1);
    // With one satellite and one program, the program's record is at index 1, and index 2 must
    // read as 24 bytes of 0xFF, so nothing from an earlier, longer list remains behind the new
    // one.
    EXPECT_EQ(
        test::recordAt(document, 1),
        std::vector<std::uint8_t>(list.programs[0].record.begin(), list.programs[0].record.end()));
    EXPECT_EQ(test::recordAt(document, 2), std::vector<std::uint8_t>(24, 0xFF));

    // A value the import refuses (left by a decoded image) refuses the whole list.
    ImageDocument other = test::documentWith(10, 3);
    // The field is set directly, not through setProgramField(), as an edit could refuse the value.
    // 0 is just below the lowest symbol rate of 1.
    list.programs[0].fields.symbolRate = 0;
    const Outcome refused = applyChannelList(other, list);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message()->text, "Program 1: Program SymbolRate: 1 to 45000");
    EXPECT_TRUE(
        std::equal(untouched.begin(), untouched.end(), other.image().loadedBytes().begin()));
    // A list in the other layout is not written either.
    list.programs[0].fields.symbolRate = 27500;
    // The symbol rate is valid again by now, so the layout is the one reason left for a refusal.
    list.layout = DatabaseLayout::Flat;
    EXPECT_FALSE(applyChannelList(other, list));
}

}  // namespace
}  // namespace bintool
