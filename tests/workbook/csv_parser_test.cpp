// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/case_name.h"
#include "workbook/csv/csv_parser.h"

namespace bintool {
namespace {

// Feeds CSV text to CsvParser and compares the SheetCells it fills with a short list of expected
// cells. Each table case is parsed twice, in one feed and byte by byte, and must give the same
// cells, so the parser has to carry its state from one feed to the next. The tests after the table
// cover the limits on rows, columns, cell length and open quotes. In all of them finish comes
// after the last feed and gives the verdict, and error holds the reason.
struct CsvCase {
    const char* name;
    std::string input;
    std::vector<std::pair<std::string, std::string>> cells;  // "B2" → UTF-8; others empty
};

// Turns "B2" into row 2 and column 1: rows count from 1, columns from 0 at 'A'. The row number is
// read from the second character on, so only single-letter columns can be named.
SheetCells expectedCells(const CsvCase& c) {
    SheetCells cells;
    for (const auto& [name, text] : c.cells) {
        cells.set(static_cast<std::uint32_t>(std::stoul(name.substr(1))),
                  static_cast<unsigned>(name[0] - 'A'), text);
    }
    return cells;
}

// Walks the full width of each expected row, so a text in a cell that the case does not list fails
// as well. The row count is asserted first, since the loop alone would miss surplus rows.
void expectCells(const SheetCells& actual, const SheetCells& expected) {
    ASSERT_EQ(actual.rowCount(), expected.rowCount());
    for (std::uint32_t row = 1; row <= expected.rowCount(); ++row) {
        for (unsigned column = 0; column < kSheetColumns; ++column) {
            EXPECT_EQ(actual.text(row, column), expected.text(row, column))
                << static_cast<char>('A' + column) << row;
        }
    }
}

class CsvParse : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvParse, AsAWholeAndByteByByte) {
    SheetCells whole;
    CsvParser wholeParser(whole);
    wholeParser.feed(GetParam().input);
    ASSERT_TRUE(wholeParser.finish()) << wholeParser.error();
    expectCells(whole, expectedCells(GetParam()));

    // Chunk borders may fall anywhere: inside a quote pair, between CR and LF.
    SheetCells bytewise;
    CsvParser bytewiseParser(bytewise);
    for (const char c : GetParam().input) {
        bytewiseParser.feed(std::string_view(&c, 1));
    }
    ASSERT_TRUE(bytewiseParser.finish()) << bytewiseParser.error();
    expectCells(bytewise, expectedCells(GetParam()));
}

// Blank lines still take a row, so in "EmptyCellsAndRows" the text "row4" lands in A4. In
// "OnlyColumnsAToJ" the line break inside the quoted twelfth field starts no new row, so "next" is
// in A2. Invalid UTF-8 gives one U+FFFD for each rejected byte: ED A0 80 becomes three of them,
// and the unfinished E4 B8 becomes two without swallowing the "c" behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvParse,
    ::testing::Values(
        CsvCase{
            "TextsExactlyAsWritten",
            "9750.0,09750,1E3, 19.2 ,TRUE\n",
            {{"A1", "9750.0"}, {"B1", "09750"}, {"C1", "1E3"}, {"D1", " 19.2 "}, {"E1", "TRUE"}}},
        CsvCase{"LineEnds",
                "crlf\r\nlf\ncr\rlast",
                {{"A1", "crlf"}, {"A2", "lf"}, {"A3", "cr"}, {"A4", "last"}}},
        CsvCase{"QuotedFields",
                "\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"\"\n",
                {{"A1", "a,b"}, {"B1", "say \"hi\""}, {"C1", "two\r\nlines"}}},
        CsvCase{"StrayQuotesKept",
                "a\"b,\"q\"tail,x\"\"\n",
                {{"A1", "a\"b"}, {"B1", "qtail"}, {"C1", "x\"\""}}},
        CsvCase{"EmptyCellsAndRows",
                ",second,,fourth\n\n\nrow4,\n",
                {{"B1", "second"}, {"D1", "fourth"}, {"A4", "row4"}}},
        CsvCase{"OnlyColumnsAToJ",
                "1,2,3,4,5,6,7,8,9,10,11,\"12\n\"\nnext\n",
                {{"A1", "1"},
                 {"B1", "2"},
                 {"C1", "3"},
                 {"D1", "4"},
                 {"E1", "5"},
                 {"F1", "6"},
                 {"G1", "7"},
                 {"H1", "8"},
                 {"I1", "9"},
                 {"J1", "10"},
                 {"A2", "next"}}},
        CsvCase{"AnyScriptStaysUtf8",
                "中央电视台,😀,ḁ\n",
                {{"A1", "中央电视台"}, {"B1", "😀"}, {"C1", "ḁ"}}},
        CsvCase{"InvalidUtf8BytesBecomeReplacementCharacters",
                "a\xFF"
                "b,\xE4\xB8"
                "c,\xC0\xAF,\xED\xA0\x80\n",
                {{"A1", "a\uFFFDb"},
                 {"B1", "\uFFFD\uFFFDc"},
                 {"C1", "\uFFFD\uFFFD"},
                 {"D1", "\uFFFD\uFFFD\uFFFD"}}}),
    test::CaseName{});

TEST(CsvParser, StopsAfterTheLastKeptRow) {
    std::string text;
    for (std::uint32_t row = 1; row <= kSheetRowsKept + 5; ++row) {
        text += std::to_string(row) + "\n";
    }
    text += "\"never closed";  // past the kept rows: not read, so no error
    SheetCells cells;
    CsvParser parser(cells);
    // False from feed means that no more input is wanted, which is not an error by itself; finish
    // tells whether the parse succeeded.
    EXPECT_FALSE(parser.feed(text));
    EXPECT_TRUE(parser.finish()) << parser.error();
    EXPECT_EQ(cells.rowCount(), kSheetRowsKept);
    // The column is given as a letter here, while expectCells passes an index from 0.
    EXPECT_EQ(cells.text(kSheetRowsKept, 'A'), std::to_string(kSheetRowsKept));
}

TEST(CsvParser, RefusesAQuoteThatNeverCloses) {
    SheetCells cells;
    CsvParser parser(cells);
    // The open quote takes in the line break, so the input ends one line further down, yet the
    // error names B2, where the quoted cell began.
    parser.feed("Name\nok,\"open\nstill open");
    EXPECT_FALSE(parser.finish());
    EXPECT_EQ(parser.error(), "the .csv file cannot be read: it ends inside the quoted cell B2");
}

TEST(CsvParser, RefusesACellLongerThanASpreadsheetHolds) {
    // Characters, not bytes, count: the longest cell of Chinese text is accepted.
    std::string longest;
    for (std::size_t i = 0; i < kCsvMaxCellCharacters; ++i) {
        longest += "中";
    }
    SheetCells cells;
    CsvParser accepted(cells);
    accepted.feed(longest);
    EXPECT_TRUE(accepted.finish()) << accepted.error();
    EXPECT_EQ(cells.text(1, 'A').size(), 3 * kCsvMaxCellCharacters);  // three UTF-8 bytes each

    // The added "x" makes the cell one character longer than the limit, and the leading "x," moves
    // it to B1, so the message must name the right column. feed already returns false, before the
    // closing quote is followed by anything.
    CsvParser refused(cells);
    EXPECT_FALSE(refused.feed("x,\"" + longest + "x\""));
    EXPECT_FALSE(refused.finish());
    EXPECT_EQ(refused.error(),
              "the .csv file cannot be read: cell B1 holds more than 32767 characters");
}

TEST(CsvParser, ColumnsPastJMayBeAnyLength) {
    SheetCells cells;
    CsvParser parser(cells);
    // The leading commas move past column J, where a text of four times the cell limit is skipped
    // without an error. The line after it must still land in row 2.
    parser.feed(",,,,,,,,,,\"" + std::string(4 * kCsvMaxCellCharacters, 'x') + "\",k\nnext\n");
    EXPECT_TRUE(parser.finish()) << parser.error();
    EXPECT_EQ(cells.text(2, 'A'), "next");
}

}  // namespace
}  // namespace bintool
