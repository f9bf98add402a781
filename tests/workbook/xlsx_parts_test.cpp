// SPDX-License-Identifier: GPL-3.0-or-later
// The XML parts of an .xlsx, parsed from memory: sheet cells by type and reference, shared
// strings, the workbook's sheet list and the package relationships.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "workbook/capped_text.h"
#include "workbook/zipxml/cell_sink.h"
#include "workbook/zipxml/opc_relationships.h"
#include "workbook/zipxml/xlsx_sheet_part.h"
#include "workbook/zipxml/xlsx_strings.h"
#include "workbook/zipxml/xlsx_workbook_part.h"

namespace bintool {
namespace {

using ::testing::HasSubstr;

// Feeds small XML texts straight to the parsers for the parts of an .xlsx and checks the values or
// the error message they return. This helper wraps rows in a worksheet, so that a sheet case
// spells out only the rows or the single cell it is about; workbookXml does the same for sheet
// lists. The sheet parser leaves shared strings as bare indexes, and their texts are tested
// separately through the shared string parser. Relationship ids link the last two groups in the
// same way: one finds the id of the sheet, the other turns ids and kinds into part names.
std::string sheetXml(const std::string& rows) {
    return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
           "<sheetData>" +
           rows + "</sheetData></worksheet>";
}

// "text", "#shared N" for a shared string, or "" when the cell is absent.
std::string textAt(const std::vector<XlsxCell>& cells, std::uint32_t row, unsigned column) {
    // The first cell at the position wins. A cell that was kept with empty text gives the same ""
    // as a missing one, so a test that must tell them apart has to look at `cells` itself.
    for (const auto& cell : cells) {
        if (cell.row == row && cell.column == column) {
            // The index is looked at first, since the text of such a cell is not known from the
            // sheet part alone.
            return cell.sharedIndex ? "#shared " + std::to_string(*cell.sharedIndex) : cell.text;
        }
    }
    return "";
}

// One cell and the text expected from it, in the notation of textAt.
struct CellCase {
    const char* name;
    const char* cell;  // one <c> element at A1
    const char* text;
};

// GoogleTest prints a parameter through this operator when a case fails; the XML of the cell says
// more there than the struct's raw bytes would.
std::ostream& operator<<(std::ostream& out, const CellCase& c) {
    return out << c.cell;
}

class XlsxSheetCell : public ::testing::TestWithParam<CellCase> {};

// The cell is put into row 1 and looked up at row 1, column 0, so each `cell` in the table has to
// refer to A1.
TEST_P(XlsxSheetCell, ReadsTheTextItsTypeGives) {
    std::vector<XlsxCell> cells;
    std::string error;
    ASSERT_TRUE(parseXlsxSheet(sheetXml(std::string("<row r=\"1\">") + GetParam().cell + "</row>"),
                               "sheet.xml", cells, error))
        << error;
    EXPECT_EQ(textAt(cells, 1, 0), GetParam().text);
}

// Numbers are rewritten, not copied: 9750.0 loses its fraction, 1.92E1 becomes 19.2, and
// 0.30000000000000004 becomes 0.3 because the digits that only binary storage adds are dropped.
// For a formula the cached <v> counts and the <f> is ignored, so a formula without <v> gives no
// text. Runs of rich text are joined, while the phonetic reading in <rPh> is left out.
INSTANTIATE_TEST_SUITE_P(
    Xlsx, XlsxSheetCell,
    ::testing::Values(
        CellCase{"whole_number", R"(<c r="A1"><v>9750</v></c>)", "9750"},
        CellCase{"whole_number_stored_as_fraction", R"(<c r="A1" t="n"><v>9750.0</v></c>)", "9750"},
        CellCase{"fraction", R"(<c r="A1"><v>11778.5</v></c>)", "11778.5"},
        CellCase{"exponent", R"(<c r="A1"><v>1.92E1</v></c>)", "19.2"},
        CellCase{"binary_fraction_noise", R"(<c r="A1"><v>0.30000000000000004</v></c>)", "0.3"},
        CellCase{"negative", R"(<c r="A1"><v>-1</v></c>)", "-1"},
        CellCase{"shared_string", R"(<c r="A1" t="s"><v>7</v></c>)", "#shared 7"},
        CellCase{"inline_rich_text_without_phonetic",
                 R"(<c r="A1" t="inlineStr"><is><r><rPr><b/></rPr><t>東</t></r><r><t>京</t></r>)"
                 R"(<rPh sb="0" eb="1"><t>トウキョウ</t></rPh><phoneticPr fontId="1"/></is></c>)",
                 "東京"},
        CellCase{"inline_spaces_kept",
                 R"(<c r="A1" t="inlineStr"><is><t xml:space="preserve"> a  </t></is></c>)",
                 " a  "},
        CellCase{"true", R"(<c r="A1" t="b"><v>1</v></c>)", "TRUE"},
        CellCase{"false", R"(<c r="A1" t="b"><v>0</v></c>)", "FALSE"},
        CellCase{"error", R"(<c r="A1" t="e"><f>1/0</f><v>#DIV/0!</v></c>)", "#DIV/0!"},
        CellCase{"formula_string", R"(<c r="A1" t="str"><f>"a"&amp;"b"</f><v>ab</v></c>)", "ab"},
        CellCase{"formula_number", R"(<c r="A1"><f>B3+1</f><v>3841</v></c>)", "3841"},
        CellCase{"formula_without_cached_value", R"(<c r="A1"><f>B3+1</f></c>)", ""},
        CellCase{"escaped_control_character", R"(<c r="A1" t="str"><v>a_x000D_b</v></c>)", "a\rb"},
        CellCase{"empty_value", R"(<c r="A1" s="3"><v></v></c>)", ""},
        CellCase{"styled_only", R"(<c r="A1" s="3"/>)", ""}),
    test::CaseName{});

TEST(XlsxSheetLayout, KeepsRowsOneTo1501AndColumnsAToJ) {
    std::vector<XlsxCell> cells;
    std::string error;
    // The second row has no number and the cell after J1501 no reference. Each then takes the
    // place after the one before: row 1501, and column K, which is one too far. Row 5 would be
    // within the limits, but it stands behind row 1502 and so shows that reading has stopped.
    ASSERT_TRUE(parseXlsxSheet(sheetXml(R"(<row r="1500"><c r="A1500"><v>1</v></c></row>)"
                                        R"(<row><c r="J1501"><v>2</v></c><c><v>3</v></c></row>)"
                                        R"(<row r="1502"><c r="A1502"><v>4</v></c></row>)"
                                        R"(<row r="5"><c r="A5"><v>5</v></c></row>)"),
                               "sheet.xml", cells, error))
        << error;
    EXPECT_EQ(textAt(cells, 1500, 0), "1");
    EXPECT_EQ(textAt(cells, 1501, 9), "2");
    // Column K is not kept; of row 1502 only the first value comes, for the sheet to note the
    // row, and reading stops there.
    ASSERT_EQ(cells.size(), 3u);
    // The row past the limit is reported with its real number, so whoever takes the cells can tell
    // that the sheet goes on.
    EXPECT_EQ(cells.back().row, 1502u);
    EXPECT_EQ(cells.back().text, "4");
}

// `row` counts from 1 as in the reference itself, `column` from 0. Both are ignored when `valid`
// is false.
struct ReferenceCase {
    const char* reference;
    bool valid;
    std::uint64_t row;
    std::uint64_t column;
};

TEST(XlsxCellReference, ParsesColumnLettersAndRowDigits) {
    // Column letters are digits in base 26 with A as 1: "aa" is 1 * 26 + 1 = 27, so index 26, and
    // "XFD" is 24 * 676 + 6 * 26 + 4 = 16384, so index 16383. That column and row 1048576 are the
    // last ones allowed; XFE and 1048577 go one beyond. The long run of nines must be refused as
    // well, not wrap round to a small row.
    const ReferenceCase cases[] = {
        {"A1", true, 1, 0},     {"J1501", true, 1501, 9},
        {"aa10", true, 10, 26}, {"XFD1048576", true, 1048576, 16383},
        {"", false, 0, 0},      {"A", false, 0, 0},
        {"1A", false, 0, 0},    {"A0", false, 0, 0},
        {"XFE1", false, 0, 0},  {"A1048577", false, 0, 0},
        {"A1x", false, 0, 0},   {"AAAA1", false, 0, 0},
        {"A-1", false, 0, 0},   {"A99999999999999999999", false, 0, 0},
    };
    for (const auto& c : cases) {
        std::uint64_t row = 0;
        std::uint64_t column = 0;
        EXPECT_EQ(parseCellReference(c.reference, row, column), c.valid) << c.reference;
        // After a refusal the two results are not looked at, so the parser is free to leave
        // anything in them.
        if (c.valid) {
            EXPECT_EQ(row, c.row) << c.reference;
            EXPECT_EQ(column, c.column) << c.reference;
        }
    }
}

// `rows` is placed inside <sheetData>, and `error` needs to be only a part of the message.
struct BadSheetCase {
    const char* name;
    std::string rows;
    const char* error;
};

// Prints the short name and not `rows`, whose text may contain quotes and line breaks.
std::ostream& operator<<(std::ostream& out, const BadSheetCase& c) {
    return out << c.name;
}

class XlsxSheetRefused : public ::testing::TestWithParam<BadSheetCase> {};

// The part name given to the parser is a realistic path because it turns up in the message, as the
// "cut_short" case expects.
TEST_P(XlsxSheetRefused, SaysWhatIsWrong) {
    std::vector<XlsxCell> cells;
    std::string error;
    EXPECT_FALSE(
        parseXlsxSheet(sheetXml(GetParam().rows), "xl/worksheets/sheet1.xml", cells, error));
    EXPECT_THAT(error, HasSubstr(GetParam().error));
}

// Each message names the cell or quotes the value at fault, so a user can find it in the sheet.
// "inf" is refused although common number parsers accept it, and a boolean may only be 0 or 1. In
// "cut_short" the row and the cell stay open, so the closing tag that sheetXml adds does not match
// and the XML is not well-formed.
INSTANTIATE_TEST_SUITE_P(
    Xlsx, XlsxSheetRefused,
    ::testing::Values(
        BadSheetCase{"bad_reference", R"(<row r="1"><c r="1A"><v>1</v></c></row>)",
                     "has the bad cell reference \"1A\""},
        // A line break the file puts in a reference cannot start a line of the message.
        BadSheetCase{"line_break_in_reference",
                     "<row r=\"1\"><c r=\"A&#10;fake line\"><v>1</v></c></row>",
                     "has the bad cell reference \"A\\nfake line\""},
        BadSheetCase{"row_zero", R"(<row r="0"/>)", "has a row with a bad number"},
        BadSheetCase{"not_a_number", R"(<row r="1"><c r="B1"><v>abc</v></c></row>)",
                     "cell B1 holds no valid number"},
        BadSheetCase{"not_finite", R"(<row r="1"><c r="B1"><v>inf</v></c></row>)",
                     "cell B1 holds no valid number"},
        BadSheetCase{"bad_boolean", R"(<row r="1"><c r="C1" t="b"><v>2</v></c></row>)",
                     "cell C1 holds no valid boolean"},
        BadSheetCase{"bad_shared_index", R"(<row r="1"><c r="A1" t="s"><v>-1</v></c></row>)",
                     "cell A1 names no valid shared string"},
        BadSheetCase{"unknown_type", R"(<row r="1"><c r="A1" t="x"><v>1</v></c></row>)",
                     "cell A1 has the unknown type \"x\""},
        BadSheetCase{"cut_short", R"(<row r="1"><c r="A1"><v>1</v>)",
                     "the workbook is damaged: xl/worksheets/sheet1.xml is not well-formed XML"}),
    test::CaseName{});

// A cell keeps its first 32,767 characters, however long the file makes it, and never half a
// character.
TEST(XlsxSheetCell, KeepsTheFirst32767Characters) {
    const std::string chinese = "\xE4\xB8\xAD";  // three bytes in UTF-8
    // One character short of the limit, so that each case below decides what becomes of the last
    // place.
    const std::string cap(kMaxCellCharacters - 1, 'x');
    // The limit counts characters of the finished text. In "inline runs" it spans both runs: the
    // first Chinese character takes the last place with all three of its bytes, and the second is
    // dropped. In "formula string" each escape is seven characters in the file but one after
    // decoding, so the A still fits and the B does not. "inline" offers 2,097,152 letters, of
    // which 32,767 stay.
    const struct {
        const char* name;
        std::string cell;
        std::string text;
    } cases[] = {
        {"inline",
         "<c r=\"A1\" t=\"inlineStr\"><is><t>" + std::string(1u << 21, 'x') + "</t></is></c>",
         cap + "x"},
        {"inline runs",
         "<c r=\"A1\" t=\"inlineStr\"><is><r><t>" + cap + "</t></r><r><t>" + chinese + chinese +
             "</t></r></is></c>",
         cap + chinese},
        {"formula string", "<c r=\"A1\" t=\"str\"><v>" + cap + "_x0041__x0042_</v></c>", cap + "A"},
    };
    for (const auto& c : cases) {
        std::vector<XlsxCell> cells;
        std::string error;
        ASSERT_TRUE(parseXlsxSheet(sheetXml("<row r=\"1\">" + c.cell + "</row>"), "sheet.xml",
                                   cells, error))
            << error;
        // A plain comparison in EXPECT_TRUE, because EXPECT_EQ would print both texts, tens of
        // thousands of characters each, on failure. The byte count is enough to see where the cut
        // fell.
        EXPECT_TRUE(textAt(cells, 1, 0) == c.text)
            << c.name << ": " << textAt(cells, 1, 0).size() << " bytes kept";
    }
}

// The declaration itself is the reason for the refusal, whatever it defines. Expanding `b` would
// give 10 * 10 = 100 letters, and `file` would draw in a file from the disk; the cell uses both,
// so the empty `cells` at the end shows that neither got into a value.
TEST(XlsxXmlSafety, RefusesADocumentTypeDeclarationAndExpandsNoEntities) {
    const std::string xml = R"(<?xml version="1.0"?>
<!DOCTYPE worksheet [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY file SYSTEM "file:///etc/passwd">]>
<worksheet><sheetData><row r="1"><c r="A1" t="str"><v>&b;&file;</v></c></row></sheetData></worksheet>)";
    std::vector<XlsxCell> cells;
    std::string error;
    EXPECT_FALSE(parseXlsxSheet(xml, "xl/worksheets/sheet1.xml", cells, error));
    EXPECT_EQ(
        error,
        "the workbook is damaged: xl/worksheets/sheet1.xml holds a document type declaration");
    EXPECT_TRUE(cells.empty());
}

// The table holds the strings 0 to 4. Number 1 is there but not asked for, so it must not appear
// in the result.
TEST(XlsxSharedStrings, ReadsOnlyTheWantedStringsJoiningRunsWithoutPhonetics) {
    const std::string xml =
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<si><t>zero</t></si>)"
        R"(<si><t>not wanted</t></si>)"
        R"(<si><r><t>中央</t></r><r><rPr><sz val="11"/></rPr><t xml:space="preserve">电视 </t></r>)"
        R"(<rPh sb="0" eb="2"><t>ちゅうおう</t></rPh></si>)"
        R"(<si/>)"
        R"(<si><t>line_x000A_two</t></si></sst>)";
    std::map<std::uint32_t, std::string> found;
    std::string error;
    // Index 9 lies behind the end of the table. That is no error here: the call succeeds and 9 is
    // simply absent from `found`, which leaves it to the caller to notice.
    ASSERT_TRUE(parseXlsxSharedStrings(xml, "sst.xml", {0, 2, 3, 4, 9}, found, error)) << error;
    // String 3 is the empty <si/>. It is present with an empty text, unlike 9, which is not
    // present at all.
    const std::map<std::uint32_t, std::string> expected = {
        {0, "zero"}, {2, "中央电视 "}, {3, ""}, {4, "line\ntwo"}};
    EXPECT_EQ(found, expected);
}

// Text that only resembles an escape comes back unchanged: an escape needs exactly four hex digits
// and both underscores, and its value must be a character.
TEST(XlsxEscapes, DecodesOnlyWellFormedCharacterEscapes) {
    // In "_x005F_x000D_" the first seven characters become "_". The result is not scanned again,
    // so the "_x000D_" that now appears stays as text.
    const std::pair<const char*, const char*> cases[] = {
        {"a_x000D_b", "a\rb"},        {"_x4E2D_", "中"},
        {"_x005F_x000D_", "_x000D_"},  // an escaped underscore keeps the rest literal
        {"_x41_", "_x41_"},           {"_x004G_", "_x004G_"},
        {"_xD800_", "_xD800_"},  // half a surrogate pair is no character
        {"_x000D", "_x000D"},         {"plain", "plain"},
    };
    for (const auto& [text, decoded] : cases) {
        EXPECT_EQ(decodeXlsxEscapes(text), decoded) << text;
    }
}

const std::string kRelationshipsNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// `ns` is the namespace bound to the prefix r, which makes the r:id attributes in `sheets`
// relationship ids. A test can pass another one to check that the id is recognised under it too.
std::string workbookXml(const std::string& sheets, const std::string& ns = kRelationshipsNs) {
    return R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r=")" +
           ns + R"("><sheets>)" + sheets + "</sheets></workbook>";
}

TEST(XlsxWorkbookPart, FindsSheet1WhereverItStands) {
    // The sheet is found by name and not by position, and the case of the name does not matter.
    // The last case binds r to the namespace of the strict variant of the format, which has to
    // work like the usual one.
    const std::pair<std::string, std::string> cases[] = {
        {workbookXml(R"(<sheet name="A" r:id="r1"/><sheet name="B" r:id="r2"/>)"
                     R"(<sheet name="Sheet1" r:id="r3"/>)"),
         "r3"},
        {workbookXml(R"(<sheet name="SHEET1" r:id="r9"/>)"), "r9"},
        {workbookXml(R"(<sheet name="Sheet1" r:id="s"/>)",
                     "http://purl.oclc.org/ooxml/officeDocument/relationships"),
         "s"},
    };
    for (const auto& [xml, id] : cases) {
        std::string found;
        std::string error;
        EXPECT_TRUE(findXlsxSheetRelationship(xml, "xl/workbook.xml", found, error)) << error;
        EXPECT_EQ(found, id);
    }
}

TEST(XlsxWorkbookPart, SaysWhySheet1CannotBeFound) {
    // "Sheet11" and "Sheet 1" are near misses: the whole name has to match. In the second case the
    // sheet is there but has no r:id, which is reported as damage and not as a missing sheet.
    const std::pair<std::string, std::string> cases[] = {
        {workbookXml(R"(<sheet name="Sheet11" r:id="r1"/><sheet name="Sheet 1" r:id="r2"/>)"),
         "the workbook has no sheet named \"Sheet1\""},
        {workbookXml(R"(<sheet name="Sheet1"/>)"),
         "the workbook is damaged: xl/workbook.xml names no part for the sheet \"Sheet1\""},
        {"<workbook><sheets>", "the workbook is damaged: xl/workbook.xml is not well-formed XML"},
    };
    for (const auto& [xml, message] : cases) {
        std::string found;
        std::string error;
        EXPECT_FALSE(findXlsxSheetRelationship(xml, "xl/workbook.xml", found, error));
        EXPECT_THAT(error, HasSubstr(message));
    }
}

TEST(XlsxWorkbookPart, RecognisesAWorkbookByItsRootElement) {
    EXPECT_TRUE(isXlsxWorkbookPart(workbookXml("")));
    // The prefix on the root element does not matter, and the text breaks off inside the next tag:
    // the answer comes from the root alone, so the beginning of a part is enough.
    EXPECT_TRUE(isXlsxWorkbookPart("<?xml version=\"1.0\"?><x:workbook xmlns:x=\"u\"><x:sh"));
    EXPECT_FALSE(isXlsxWorkbookPart("<w:document xmlns:w=\"u\"/>"));
    // The bytes a ZIP archive starts with: input that is not XML gives a plain false.
    EXPECT_FALSE(isXlsxWorkbookPart("PK\x03\x04 binary"));
}

// Targets are relative to the folder of the source part, here "xl". A leading slash starts from
// the package root instead, "." and ".." are resolved, and an external target is left as it is.
TEST(XlsxRelationships, ResolvesTargetsAgainstTheSourcePart) {
    const std::string xml =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="r1" Type="http://x/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
        R"(<Relationship Id="r2" Type="http://x/relationships/worksheet" Target="../other/./s.xml"/>)"
        R"(<Relationship Id="r3" Type="http://x/relationships/sharedStrings" Target="/xl/strings.xml"/>)"
        R"(<Relationship Id="r4" Type="http://x/relationships/hyperlink" Target="http://example.invalid/a" TargetMode="External"/>)"
        R"(<Relationship Id="r5" Type="http://x/relationships/worksheet" Target="../../../../up.xml"/>)"
        R"(</Relationships>)";
    std::vector<OpcRelationship> links;
    std::string error;
    ASSERT_TRUE(
        parseRelationships(xml, "xl/_rels/workbook.xml.rels", "xl/workbook.xml", links, error))
        << error;
    // Checked with ASSERT because the lines below index into `links`.
    ASSERT_EQ(links.size(), 5u);
    EXPECT_EQ(links[0].target, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(links[1].target, "other/s.xml");
    EXPECT_EQ(links[2].target, "xl/strings.xml");
    EXPECT_EQ(links[3].target, "http://example.invalid/a");
    EXPECT_TRUE(links[3].external);
    // Four steps up from "xl" go beyond the package root; the surplus ones are dropped and the
    // path stays inside the package.
    EXPECT_EQ(links[4].target, "up.xml");
    // Checked for null before the next line follows the pointer; an unknown id such as "r9" gives
    // null.
    ASSERT_NE(findById(links, "r2"), nullptr);
    EXPECT_EQ(findById(links, "r2")->target, "other/s.xml");
    EXPECT_EQ(findById(links, "r9"), nullptr);
    ASSERT_NE(findByKind(links, "sharedStrings"), nullptr);
    EXPECT_EQ(findByKind(links, "sharedStrings")->id, "r3");
    // The kind is the whole last segment of the Type address, so the ending "Strings" does not
    // match "sharedStrings".
    EXPECT_EQ(findByKind(links, "Strings"), nullptr);
    EXPECT_EQ(findByKind(links, "hyperlink"), nullptr);  // external links lead nowhere inside
}

// The name is built by putting "_rels/" before the last segment and ".rels" behind it. The empty
// name stands for the package itself, for which the same rule gives "_rels/.rels".
TEST(XlsxRelationships, NamesThePartHoldingAPartsRelationships) {
    EXPECT_EQ(relationshipsPartOf("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
    EXPECT_EQ(relationshipsPartOf("Book/Sheets/one.xml"), "Book/Sheets/_rels/one.xml.rels");
    EXPECT_EQ(relationshipsPartOf(""), "_rels/.rels");
}

}  // namespace
}  // namespace bintool
