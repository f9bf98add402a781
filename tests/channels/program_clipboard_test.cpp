// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/edit/edit_operations.h"
#include "channels/edit/program_clipboard.h"
#include "import_fixtures.h"

namespace bintool {
namespace {

using test::programRow;
using test::with;

// Exercises the way from channel list to tab-separated text and back. The first test copies
// programs out with programRowsText and compares what parsePastedPrograms makes of that text; the
// others feed the parser hand-written rows. A paste can end in three ways: parsed programs,
// rejected cells with their error lines, or a refusal of the whole text. Where cells are rejected
// or the paste is refused, the tests expect no programs, so a caller cannot insert half a paste.
TEST(ProgramClipboard, CopiedRowsPasteBackAsTheSamePrograms) {
    const ChannelList list = editableList(
        test::decoded(test::imported({test::satelliteRow(), programRow("CCTV 1"),
                                      with(with(programRow("a, \"b\""), 'D', "V"), 'H', "1")},
                                     DatabaseLayout::Grouped),
                      DatabaseLayout::Grouped),
        DatabaseLayout::Grouped);
    // The indices count programs, not sheet rows: the satellite row in front is left out, so 0 is
    // "CCTV 1".
    const std::string text = programRowsText(list, {0, 1});
    // The cut is made at the line feed, so the carriage return stays at the end; copied rows end
    // in both.
    EXPECT_EQ(text.substr(0, text.find('\n')), "CCTV 1\t11836\t27500\tH\t101\t102\t103\t0\t0\t0\r");
    const PastedPrograms pasted =
        parsePastedPrograms("Name\tFre\n" + text, CodePage());  // header skipped
    ASSERT_TRUE(pasted.refusal.empty()) << pasted.refusal.text();
    ASSERT_EQ(pasted.programs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The second program has polarisation V, a scramble cell of 1 and a name with a comma and
        // quotes, so a lost column or faulty quoting shows up here.
        EXPECT_EQ(pasted.programs[i].fields, list.programs[i].fields);
        EXPECT_EQ(pasted.programs[i].name, list.programs[i].name);
    }
}

TEST(ProgramClipboard, RejectedCellsInsertNothing) {
    const PastedPrograms pasted = parsePastedPrograms(
        "Good\t11836\t27500\tH\t1\t2\t3\t0\t0\t0\n"
        "Bad\t99999\t27500\tX\t1\t2\t3\t0\t0\t0\n",
        CodePage());
    // The valid first row is dropped too, because one bad cell anywhere holds back the whole
    // paste.
    EXPECT_TRUE(pasted.programs.empty());
    // Both bad cells of the row are reported, not just the first. Lines are counted from 1 within
    // the pasted text.
    EXPECT_EQ(pasted.errorLines, (std::vector<std::string>{"Line 2 : Program Fre        Error",
                                                           "Line 2 : Program Polar      Error"}));
    ASSERT_EQ(pasted.rejectedCells.size(), 2u);
    EXPECT_EQ(pasted.rejectedCells[0].text, "99999");
}

TEST(ProgramClipboard, NamesAsTheImportStoresThem) {
    const PastedPrograms pasted = parsePastedPrograms(
        "\"😀频道\"\t11836\t27500\tH\t1\t2\t3\t0\t0\t0\r\n"
        "中央电视台第一套节目\t11836\t27500\tV\t1\t2\t3\t0\t0\t0\r\n",
        CodePage());
    ASSERT_EQ(pasted.programs.size(), 2u);
    // The emoji has no place in the code page and becomes one question mark, which counts as a
    // loss. The second name is merely shortened, and that does not count.
    EXPECT_EQ(pasted.lostNames.count, 1u);
    EXPECT_EQ(pasted.lostNames.firstNames, std::vector<std::string>{"?频道"});
    EXPECT_EQ(pasted.programs[0].name, "?频道");
    EXPECT_EQ(pasted.programs[1].name, "中央电视台第");  // 12 bytes, no half character
}

// Without automatic fitting a long name is refused as the import refuses it.
TEST(ProgramClipboard, LongNamesFollowTheFittingChoice) {
    const std::string row = "中央电视台第一套节目\t11836\t27500\tV\t1\t2\t3\t0\t0\t0\r\n";
    EXPECT_EQ(parsePastedPrograms(row, CodePage(), true).programs.size(), 1u);
    const PastedPrograms strict = parsePastedPrograms(row, CodePage(), false);
    EXPECT_TRUE(strict.programs.empty());
    ASSERT_EQ(strict.rejectedCells.size(), 1u);
    // The cell is reported by its sheet column and with the full text as pasted, not a shortened
    // one.
    EXPECT_EQ(strict.rejectedCells[0].column, 'A');
    EXPECT_EQ(strict.rejectedCells[0].text, "中央电视台第一套节目");
}

TEST(ProgramClipboard, WholePastesRefused) {
    EXPECT_EQ(parsePastedPrograms("", CodePage()).refusal.text(), "The clipboard holds no rows.");
    EXPECT_EQ(parsePastedPrograms("#Astra\t192\n", CodePage()).refusal.text(),
              "Line 1 is a satellite row; only program rows can be pasted.");
    // The refusal must name the number of rows found, 10000, beside the limit of 1499.
    std::string many;
    for (int i = 0; i < 10000; ++i) {
        many += "P\t11836\t27500\tH\t1\t2\t3\t0\t0\t0\n";
    }
    EXPECT_EQ(parsePastedPrograms(many, CodePage()).refusal.text(),
              "The clipboard holds 10000 rows; the import takes at most 1499.");
    EXPECT_TRUE(parsePastedPrograms("garbage \x01\x02 here\nmore", CodePage()).programs.empty());
}

}  // namespace
}  // namespace bintool
