// SPDX-License-Identifier: GPL-3.0-or-later
// content.xml of an .ods, parsed from memory: cell values by type, paragraph text, repeated
// and covered cells, the bounds on what a file may claim.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "workbook/capped_text.h"
#include "workbook/zipxml/cell_sink.h"
#include "workbook/zipxml/ods_content.h"

namespace bintool {
namespace {

using ::testing::HasSubstr;

// Builds OpenDocument XML in memory and passes it to parseOdsContent, which fills a SheetCells or
// leaves a message in error. This helper adds the root element with its namespaces and the body,
// sheet1 adds the table, and oneCellRows adds a single row, so each case spells out only the part
// it tests. The tests go from the text of single cells to the layout of repeated rows and columns,
// then to refused input, the cap on a cell's length and the recognition of a spreadsheet by the
// beginning of its content.
std::string document(const std::string& body) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
           R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
           R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
           R"( xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")"
           R"( xmlns:dc="http://purl.org/dc/elements/1.1/")"
           R"( xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0">)"
           "<office:body>" +
           body + "</office:body></office:document-content>";
}

// Names the table "Sheet1" because that is the sheet the parser looks for. With an empty argument
// it gives a table without rows, which the cut-short and the detection cases start from.
std::string sheet1(const std::string& rows) {
    return document("<office:spreadsheet><table:table table:name=\"Sheet1\">" + rows +
                    "</table:table></office:spreadsheet>");
}

// UTF-8 text of a cell ("B3").
std::string utf8(const SheetCells& cells, std::uint32_t row, char column) {
    return std::string(cells.text(row, column));
}

struct CellCase {
    const char* name;
    const char* cell;  // one cell element at A1
    const char* text;
};

// GoogleTest prints a failing parameter through this operator, so the report shows the cell's XML
// instead of the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const CellCase& c) {
    return out << c.cell;
}

class OdsCell : public ::testing::TestWithParam<CellCase> {};

// White space follows the OpenDocument rules: a run of it collapses to one space and disappears at
// the start of a paragraph, so "\n  a \n\t b  " reads "a b ". Spaces written as text:s are kept in
// full, so text:c="3" gives three. Paragraphs are joined by a line break, and an empty one still
// counts, as in "first\n\nthird".
TEST_P(OdsCell, ReadsTheTextTheSheetShows) {
    SheetCells cells;
    std::string error;
    ASSERT_TRUE(parseOdsContent(
        sheet1(std::string("<table:table-row>") + GetParam().cell + "</table:table-row>"),
        "content.xml", cells, error))
        << error;
    EXPECT_EQ(utf8(cells, 1, 'A'), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Ods, OdsCell,
    ::testing::Values(
        CellCase{
            "whole_number",
            R"(<table:table-cell office:value-type="float" office:value="9750.0"><text:p>9,750.00</text:p></table:table-cell>)",
            "9750"},
        CellCase{"fraction",
                 R"(<table:table-cell office:value-type="float" office:value="11778.5"/>)",
                 "11778.5"},
        CellCase{
            "percentage",
            R"(<table:table-cell office:value-type="percentage" office:value="0.25"><text:p>25%</text:p></table:table-cell>)",
            "0.25"},
        CellCase{
            "currency",
            R"(<table:table-cell office:value-type="currency" office:currency="CNY" office:value="19.2"><text:p>¥19.20</text:p></table:table-cell>)",
            "19.2"},
        CellCase{
            "formula_number",
            R"(<table:table-cell table:formula="of:=[.B3]+1" office:value-type="float" office:value="3841"/>)",
            "3841"},
        CellCase{
            "true",
            R"(<table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>WAHR</text:p></table:table-cell>)",
            "TRUE"},
        CellCase{"false",
                 R"(<table:table-cell office:value-type="boolean" office:boolean-value="false"/>)",
                 "FALSE"},
        CellCase{
            "text_digits",
            R"(<table:table-cell office:value-type="string"><text:p>09750</text:p></table:table-cell>)",
            "09750"},
        CellCase{
            "formula_string",
            R"(<table:table-cell table:formula="of:=&quot;a&quot;&amp;&quot;b&quot;" office:value-type="string" office:string-value="ab"><text:p>shown</text:p></table:table-cell>)",
            "ab"},
        CellCase{
            "error",
            R"x(<table:table-cell table:formula="of:=NA()" office:value-type="string" office:string-value="" calcext:value-type="error"><text:p>#N/A</text:p></table:table-cell>)x",
            "#N/A"},
        CellCase{
            "date_as_shown",
            R"(<table:table-cell office:value-type="date" office:date-value="2024-03-01"><text:p>01.03.2024</text:p></table:table-cell>)",
            "01.03.2024"},
        CellCase{
            "time_as_shown",
            R"(<table:table-cell office:value-type="time" office:time-value="PT12H30M00S"><text:p>12:30</text:p></table:table-cell>)",
            "12:30"},
        CellCase{
            "paragraphs_joined",
            R"(<table:table-cell office:value-type="string"><text:p>first</text:p><text:p/><text:h>third</text:h></table:table-cell>)",
            "first\n\nthird"},
        CellCase{
            "spaces_tabs_breaks",
            R"(<table:table-cell office:value-type="string"><text:p><text:s/>a<text:s text:c="3"/>b<text:tab/>c<text:line-break/>d</text:p></table:table-cell>)",
            " a   b\tc\nd"},
        CellCase{"white_space_collapsed",
                 "<table:table-cell office:value-type=\"string\"><text:p>\n  a \n\t b  "
                 "</text:p></table:table-cell>",
                 "a b "},
        CellCase{
            "spans_and_links",
            R"(<table:table-cell office:value-type="string"><text:p>中央<text:span text:style-name="T1">电视<text:span>台</text:span></text:span> <text:a xlink:href="x" xmlns:xlink="http://www.w3.org/1999/xlink">link</text:a></text:p></table:table-cell>)",
            "中央电视台 link"},
        CellCase{
            "annotation_and_shape_left_out",
            R"(<table:table-cell office:value-type="string"><office:annotation><dc:creator>me</dc:creator><text:p>note</text:p></office:annotation><draw:frame><draw:text-box><text:p>box</text:p></draw:text-box></draw:frame><text:p>shown<office:annotation><text:p>inline note</text:p></office:annotation></text:p></table:table-cell>)",
            "shown"},
        CellCase{"empty", R"(<table:table-cell table:style-name="ce1"/>)", ""},
        CellCase{"no_value_type_keeps_text",
                 R"(<table:table-cell><text:p>text</text:p></table:table-cell>)", "text"}),
    test::CaseName{});

TEST(OdsLayout, ExpandsRepeatedAndCoveredCellsAndRowGroups) {
    SheetCells cells;
    std::string error;
    // In the first row "merged" takes A, the covered cell B and the two empty cells C and D, so
    // the seven fives start at E and run past J, the last column kept. The repeated column
    // declaration in front describes columns only and must not shift any cell. Header rows and row
    // groups are mere wrappers: the rows inside them count like those directly in the table.
    ASSERT_TRUE(parseOdsContent(
        sheet1(
            R"(<table:table-column table:number-columns-repeated="16384"/>)"
            R"(<table:table-header-rows><table:table-row>)"
            R"(<table:table-cell table:number-columns-spanned="2" office:value-type="string"><text:p>merged</text:p></table:table-cell>)"
            R"(<table:covered-table-cell/>)"
            R"(<table:table-cell table:number-columns-repeated="2"/>)"
            R"(<table:table-cell table:number-columns-repeated="7" office:value-type="float" office:value="5"/>)"
            R"(</table:table-row></table:table-header-rows>)"
            R"(<table:table-row-group><table:table-rows>)"
            R"(<table:table-row table:number-rows-repeated="2"><table:table-cell office:value-type="string"><text:p>twice</text:p></table:table-cell></table:table-row>)"
            R"(</table:table-rows></table:table-row-group>)"
            R"(<table:table-row table:number-rows-repeated="3"/>)"
            R"(<table:table-row><table:covered-table-cell table:number-columns-repeated="3"/>)"
            R"(<table:table-cell office:value-type="string"><text:p>D7</text:p>)"
            R"(<table:table><table:table-row><table:table-cell office:value-type="string"><text:p>nested</text:p></table:table-cell></table:table-row></table:table>)"
            R"(</table:table-cell></table:table-row>)"),
        "content.xml", cells, error))
        << error;
    EXPECT_EQ(utf8(cells, 1, 'A'), "merged");
    EXPECT_EQ(utf8(cells, 1, 'B'), "");
    EXPECT_EQ(utf8(cells, 1, 'E'), "5");
    EXPECT_EQ(utf8(cells, 1, 'J'), "5");
    EXPECT_EQ(utf8(cells, 2, 'A'), "twice");
    EXPECT_EQ(utf8(cells, 3, 'A'), "twice");
    EXPECT_EQ(utf8(cells, 4, 'A'), "");
    // One header row, two repeated rows and three empty ones put this row at 7, and three covered
    // cells put its text in D. The nested table's text must neither join D7 nor open a row 8.
    EXPECT_EQ(utf8(cells, 7, 'D'), "D7");
    EXPECT_EQ(utf8(cells, 8, 'A'), "");
    EXPECT_EQ(cells.rowCount(), 7u);
}

TEST(OdsLayout, BoundsAMillionRepeatedRowsOfTheWidestRow) {
    SheetCells cells;
    std::string error;
    // Expanding this literally would mean a million rows of 16,384 cells, over 16 billion cells.
    // The second repeat count does not fit into 64 bits, yet it is accepted as a very long repeat
    // rather than refused as a bad number. The last row then lies far past the kept rows, and its
    // text must not show up in them.
    ASSERT_TRUE(parseOdsContent(
        sheet1(
            R"(<table:table-row table:number-rows-repeated="1000000">)"
            R"(<table:table-cell table:number-columns-repeated="16384" office:value-type="string"><text:p>x</text:p></table:table-cell>)"
            R"(</table:table-row>)"
            R"(<table:table-row table:number-rows-repeated="99999999999999999999999"/>)"
            R"(<table:table-row><table:table-cell office:value-type="string"><text:p>past the end</text:p></table:table-cell></table:table-row>)"),
        "content.xml", cells, error))
        << error;
    EXPECT_EQ(cells.rowCount(), kSheetRowsKept);
    EXPECT_EQ(utf8(cells, kSheetRowsKept, 'J'), "x");
}

// Repeated rows that reach past the kept rows are not expanded there; whether they hold a
// text is noted at the first row past, and an empty repeat far longer than the sheet is not.
TEST(OdsLayout, NotesTheFirstRepeatedRowPastTheKeptRowsThatHoldsAText) {
    const std::string filled =
        R"(<table:table-cell office:value-type="string"><text:p>x</text:p></table:table-cell>)";
    const std::string empty = R"(<table:table-cell table:number-columns-repeated="3"/>)";
    struct Case {
        std::string rows;
        std::uint32_t rowCount;
        std::optional<std::uint64_t> firstRowPast;
    };
    // With four rows kept, six repeats fill rows 1 to 4 and note row 5, while exactly four leave
    // nothing to note. In the last case 1,048,576 empty rows push the text to row 1,048,577: that
    // row is noted although the sheet itself keeps no row at all.
    const std::vector<Case> cases{
        {"<table:table-row table:number-rows-repeated=\"6\">" + filled + "</table:table-row>", 4,
         5},
        {"<table:table-row table:number-rows-repeated=\"4\">" + filled + "</table:table-row>", 4,
         std::nullopt},
        {"<table:table-row table:number-rows-repeated=\"1048576\">" + empty +
             "</table:table-row><table:table-row>" + filled + "</table:table-row>",
         0, 1048577},
    };
    for (const Case& c : cases) {
        // This request keeps four rows, which lets the cases cross the limit with small repeat
        // counts.
        SheetCells cells(SheetRequest{3, 4});
        std::string error;
        ASSERT_TRUE(parseOdsContent(sheet1(c.rows), "content.xml", cells, error)) << error;
        EXPECT_EQ(cells.firstRowPast(), c.firstRowPast) << c.rows;
        EXPECT_EQ(cells.rowCount(), c.rowCount) << c.rows;
    }
}

TEST(OdsLayout, ReadsTheTableNamedSheet1Only) {
    SheetCells cells;
    std::string error;
    const std::string row =
        R"(<table:table-row><table:table-cell office:value-type="string"><text:p>%</text:p></table:table-cell></table:table-row>)";
    // Fills the '%' in a copy of the row, so each table carries its own text and the result shows
    // which one was read.
    auto table = [&](const std::string& name, const std::string& text) {
        std::string rows = row;
        rows.replace(rows.find('%'), 1, text);
        return "<table:table table:name=\"" + name + "\">" + rows + "</table:table>";
    };
    // The name matches without regard to case and the first match wins: "Sheet2" is passed over,
    // "sheet1" is read, and the exactly spelled "Sheet1" after it is ignored. A row count of 1
    // shows that the tables were not added together.
    ASSERT_TRUE(parseOdsContent(
        document("<office:spreadsheet>" + table("Sheet2", "second") + table("sheet1", "wanted") +
                 table("Sheet1", "later") + "</office:spreadsheet>"),
        "content.xml", cells, error))
        << error;
    EXPECT_EQ(utf8(cells, 1, 'A'), "wanted");
    EXPECT_EQ(cells.rowCount(), 1u);
}

// The error here is only a part of the expected message, since the test looks for it with
// HasSubstr.
struct RefusedCase {
    const char* name;
    std::string xml;
    const char* error;
};

// Prints the name alone, because the XML of one case is more than 100 KiB long.
std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
    return out << c.name;
}

class OdsRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(OdsRefused, SaysWhatIsWrong) {
    SheetCells cells;
    std::string error;
    // The fragment name passed in is the one the message uses, as "content.xml is not well-formed
    // XML" in the "cut_short" case shows.
    EXPECT_FALSE(parseOdsContent(GetParam().xml, "content.xml", cells, error));
    EXPECT_THAT(error, HasSubstr(GetParam().error));
}

// The attributes are put directly behind the element name, so a non-empty rowAttributes must begin
// with a space.
std::string oneCellRows(const std::string& cell, const std::string& rowAttributes = "") {
    return "<table:table-row" + rowAttributes + ">" + cell + "</table:table-row>";
}

// The 300 characters of "cut_short" end inside the root element's start tag. In "bad_number" an
// empty cell comes first, so the message has to count columns to reach B1, and "1,5" shows that a
// decimal comma is refused. The line break in a repeat count is reported as a backslash and an
// "n", which keeps the message on one line. In the last case, even cells cut to 32,767 characters
// would come to about 312 MiB over 10 columns and 1,000 rows, well above the 64 MiB limit.
INSTANTIATE_TEST_SUITE_P(
    Ods, OdsRefused,
    ::testing::Values(
        RefusedCase{
            "no_sheet1",
            document(
                R"(<office:spreadsheet><table:table table:name="Sheet2"/></office:spreadsheet>)"),
            "the workbook has no sheet named \"Sheet1\""},
        RefusedCase{"text_document", document("<office:text><text:p>letter</text:p></office:text>"),
                    "the workbook is not a spreadsheet"},
        RefusedCase{"cut_short", sheet1("").substr(0, 300),
                    "the workbook is damaged: content.xml is not well-formed XML"},
        RefusedCase{
            "bad_number",
            sheet1(oneCellRows(
                R"(<table:table-cell/><table:table-cell office:value-type="float" office:value="1,5"/>)")),
            "cell B1 of Sheet1 holds no valid number"},
        RefusedCase{
            "bad_boolean",
            sheet1(oneCellRows(
                R"(<table:table-cell office:value-type="boolean" office:boolean-value="yes"/>)")),
            "cell A1 of Sheet1 holds no valid boolean"},
        RefusedCase{"zero_repeat",
                    sheet1(oneCellRows(R"(<table:table-cell table:number-columns-repeated="0"/>)")),
                    "has the bad repeat count \"0\""},
        RefusedCase{"line_break_in_repeat",
                    sheet1(oneCellRows(
                        R"(<table:table-cell table:number-columns-repeated="2&#10;fake line"/>)")),
                    "has the bad repeat count \"2\\nfake line\""},
        RefusedCase{"negative_repeat",
                    sheet1(oneCellRows("", R"( table:number-rows-repeated="-3")")),
                    "has the bad repeat count \"-3\""},
        // 10 columns of 100 KiB repeated over 1000 rows would be about 1 GB.
        RefusedCase{
            "repeats_past_the_sheet_limit",
            sheet1(oneCellRows(
                R"(<table:table-cell table:number-columns-repeated="10" office:value-type="string"><text:p>)" +
                    std::string(100u << 10, 'x') + "</text:p></table:table-cell>",
                R"( table:number-rows-repeated="1000")")),
            "Sheet1 holds more than 64 MiB of text in its first 1501 rows"}),
    test::CaseName{});

// A cell keeps its first 32,767 characters, however long the file makes it.
TEST(OdsCell, KeepsTheFirst32767Characters) {
    // This text is one character short of the limit. In the "paragraphs" case the line break that
    // joins the paragraphs therefore takes the last place, and nothing of "more" is kept.
    const std::string cap(kMaxCellCharacters - 1, 'x');
    // The cases reach the cap by different routes: a repeat count on a single text:s element,
    // joined paragraphs, one paragraph of 2,097,152 characters, and an attribute value of 65,536.
    // The space count has to be bounded before it is carried out, as four billion spaces would
    // otherwise be built for one cell.
    const struct {
        const char* name;
        std::string cell;
        std::string text;
    } cases[] = {
        {"spaces",
         R"(<table:table-cell><text:p>a<text:s text:c="4000000000"/></text:p></table:table-cell>)",
         "a" + std::string(kMaxCellCharacters - 1, ' ')},
        {"paragraphs",
         "<table:table-cell><text:p>" + cap + "</text:p><text:p>more</text:p></table:table-cell>",
         cap + "\n"},
        {"long paragraph",
         "<table:table-cell><text:p>" + std::string(1u << 21, 'x') + "</text:p></table:table-cell>",
         cap + "x"},
        {"string value",
         R"(<table:table-cell office:value-type="string" office:string-value=")" +
             std::string(1u << 16, 'x') + R"("/>)",
         cap + "x"},
    };
    for (const auto& c : cases) {
        SheetCells cells;
        std::string error;
        ASSERT_TRUE(parseOdsContent(sheet1(oneCellRows(c.cell)), "content.xml", cells, error))
            << error;
        // Only the case name and the size are printed on failure, not two texts of 32,767
        // characters.
        EXPECT_TRUE(utf8(cells, 1, 'A') == c.text)
            << c.name << ": " << utf8(cells, 1, 'A').size() << " bytes kept";
    }
}

// The characters that reach the cap go in whole: a letter of two bytes at the last place the
// cell has is kept as it was written, never cut to a byte that is no character.
TEST(OdsCell, EndsOnAWholeCharacterAtTheCap) {
    // With one place left, the two-byte letter fills it and " and more" is dropped. The result is
    // 32,767 characters in 32,768 bytes, so a cap counted in bytes would cut the letter after
    // \xC3.
    const std::string cap(kMaxCellCharacters - 1, 'x');
    SheetCells cells;
    std::string error;
    ASSERT_TRUE(parseOdsContent(sheet1(oneCellRows("<table:table-cell><text:p>" + cap +
                                                   "\xC3\xA9 and more</text:p>"
                                                   "</table:table-cell>")),
                                "content.xml", cells, error))
        << error;
    EXPECT_TRUE(utf8(cells, 1, 'A') == cap + "\xC3\xA9") << utf8(cells, 1, 'A').substr(cap.size());
}

TEST(OdsDetect, TellsASpreadsheetBodyFromTheBeginningOfContent) {
    // The opening tag "<office:spreadsheet>" is 20 characters long, so the shortened text below
    // ends right after it. Detection must therefore decide without the closing tags, unlike
    // parseOdsContent, which refuses a document that is cut short.
    const std::string spreadsheet = sheet1("");
    EXPECT_TRUE(isOdsSpreadsheetContent(spreadsheet));
    // The beginning is enough.
    EXPECT_TRUE(isOdsSpreadsheetContent(
        spreadsheet.substr(0, spreadsheet.find("<office:spreadsheet>") + 20)));
    // This document has the same root element and namespaces as a spreadsheet, so only the element
    // inside the body tells the two apart.
    EXPECT_FALSE(isOdsSpreadsheetContent(document("<office:text/>")));
    EXPECT_FALSE(isOdsSpreadsheetContent("not xml"));
}

}  // namespace
}  // namespace bintool
