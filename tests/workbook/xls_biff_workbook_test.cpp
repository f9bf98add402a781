// SPDX-License-Identifier: GPL-3.0-or-later
// Whole workbook streams built by hand: every cell record kind, the choice of sheet, BIFF5
// texts, and damaged or refused streams.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/biff_builder.h"
#include "support/case_name.h"
#include "workbook/xls/biff_records.h"
#include "workbook/xls/biff_workbook.h"

namespace bintool {
namespace {

using test::Bytes;
using test::putU16;
using test::putU32;

// Puts workbook streams together record by record, runs them through readBiffWorkbook and compares
// the cells or the error message. Small builders such as number, mulRk and formula return whole
// records as Bytes, with this one writing a double low half first. sheet1With, or a test itself,
// places the records in a TestWorkbook, and build() turns that into the stream. Two parameterized
// suites hold the tables of readable and refused streams; the single tests cover sheet choice,
// large string tables, rows past the kept ones and truncation.
void putF64(Bytes& out, double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    putU32(out, static_cast<std::uint32_t>(bits));
    putU32(out, static_cast<std::uint32_t>(bits >> 32));
}

using test::bof;
using test::cellHeader;
using test::kEofRecord;
using test::labelSst;
using test::TestSheet;
using test::TestWorkbook;

Bytes record(std::uint16_t type, const Bytes& payload) {
    return test::biffRecord(type, payload);
}

// BIFF8 text: 16-bit count, flags, UTF-16LE characters.
Bytes wideText(const std::u16string& text) {
    Bytes out;
    // The count is of UTF-16 units, not of visible characters: u"x\U0001F600y" counts 4, because
    // the emoji is a surrogate pair.
    putU16(out, static_cast<std::uint32_t>(text.size()));
    out.push_back(0x01);
    for (const char16_t c : text) {
        putU16(out, c);
    }
    return out;
}

// The first argument is a copy that gets extended, so a header or payload passed in can be used
// again by the caller.
Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes number(std::uint16_t row, std::uint16_t column, double v) {
    Bytes p = cellHeader(row, column);
    putF64(p, v);
    return record(biff::kNumber, p);
}

// Takes the number already encoded: (9750u << 2) | 2 is the cell 9750.
Bytes rk(std::uint16_t row, std::uint16_t column, std::uint32_t value) {
    Bytes p = cellHeader(row, column);
    putU32(p, value);
    return record(biff::kRk, p);
}

// One record for a run of neighbouring cells, starting at column `first`. `values` must hold at
// least one number, since the last column is worked out from its size. A nonzero lastColumnSkew
// makes the record contradict itself, for the refusal test.
Bytes mulRk(std::uint16_t row, std::uint16_t first, const std::vector<std::uint32_t>& values,
            int lastColumnSkew = 0) {
    Bytes p;
    putU16(p, row);
    putU16(p, first);
    for (const std::uint32_t v : values) {
        // Each number in a MULRK record has its own 16-bit format index in front of it.
        putU16(p, 0);
        putU32(p, v);
    }
    // Three values from column 8 end at 8 + 3 - 1 = 10. With two values from column 0 and a skew
    // of 1, the record claims to end at column 2 but has numbers for columns 0 and 1 only.
    putU16(p, static_cast<std::uint32_t>(first + values.size() - 1 + lastColumnSkew));
    return record(biff::kMulRk, p);
}

Bytes label(std::uint16_t row, std::uint16_t column, const std::u16string& text) {
    return record(biff::kLabel, concat(cellHeader(row, column), wideText(text)));
}

Bytes boolErr(std::uint16_t row, std::uint16_t column, std::uint8_t value, bool isError) {
    Bytes p = cellHeader(row, column);
    p.push_back(value);
    // This last byte decides how the value before it is read: 1 is TRUE when the flag is 0, while
    // 7 is #DIV/0! when the flag is 1.
    p.push_back(isError ? 1 : 0);
    return record(biff::kBoolErr, p);
}

// A FORMULA whose cached result is `result` (8 bytes), with a two-byte formula.
Bytes formula(std::uint16_t row, std::uint16_t column, const Bytes& result) {
    Bytes p = concat(cellHeader(row, column), result);
    putU16(p, 0);  // flags
    putU32(p, 0);  // reserved
    putU16(p, 1);  // formula size
    p.push_back(0x1D);
    return record(biff::kFormula, p);
}

Bytes numberResult(double v) {
    Bytes out;
    putF64(out, v);
    return out;
}

// The closing 0xFFFF tells the reader that these eight bytes are not a double. The type then
// selects text (0), boolean (1), error (2) or empty text (3), so otherResult(2, 0x07) shows as
// #DIV/0!.
Bytes otherResult(std::uint8_t type, std::uint8_t value) {
    return {type, 0, value, 0, 0, 0, 0xFF, 0xFF};
}

// Holds no characters itself: the text comes in a STRING record after the formula, so the tests
// pair this result with stringRecord.
const Bytes kTextResult = otherResult(0, 0);

Bytes stringRecord(const std::u16string& text) {
    return record(biff::kString, wideText(text));
}

// `unique` is passed apart from the list so that a test can announce more strings than the table
// holds. The count in front of it always matches the list.
Bytes sst(const std::vector<std::u16string>& strings, std::uint32_t unique) {
    Bytes p;
    putU32(p, static_cast<std::uint32_t>(strings.size()));
    putU32(p, unique);
    for (const auto& s : strings) {
        p = concat(p, wideText(s));
    }
    return record(biff::kSst, p);
}

// The shared strings are index 0, "first", and index 1, "second"; index 2 is therefore the lowest
// one missing. Tests that need another table replace book.globals afterwards.
TestWorkbook sheet1With(std::vector<Bytes> records) {
    TestWorkbook book;
    book.globals = {sst({u"first", u"second"}, 2)};
    book.sheets = {{"Sheet1", std::move(records)}};
    return book;
}

// "B2" → row 2, column 1.
std::pair<std::uint32_t, unsigned> cellAt(const std::string& name) {
    // The row stays one-based and the column becomes zero-based, as SheetCells::set is given them.
    // Only one-letter columns work: for "AA1" the rest would be "A1", and std::stoul throws on it.
    return {static_cast<std::uint32_t>(std::stoul(name.substr(1))),
            static_cast<unsigned>(name[0] - 'A')};
}

struct CellCase {
    const char* name;
    std::vector<Bytes> records;
    std::vector<std::pair<std::string, std::string>> cells;  // UTF-8; others stay empty
};

class BiffCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(BiffCells, ReadAsTheSpreadsheetShowsThem) {
    SheetCells cells;
    std::string error;
    ASSERT_TRUE(readBiffWorkbook(sheet1With(GetParam().records).build(), cells, error)) << error;
    SheetCells expected;
    for (const auto& [name, text] : GetParam().cells) {
        const auto [row, column] = cellAt(name);
        expected.set(row, column, text);
    }
    EXPECT_EQ(cells.rowCount(), expected.rowCount());
    // Walks the whole kept grid instead of the listed cells, so a value that lands in an unlisted
    // cell fails too. Columns are passed here as zero-based numbers, while the single tests below
    // pass a letter.
    for (std::uint32_t row = 1; row <= kSheetRowsKept; ++row) {
        for (unsigned column = 0; column < kSheetColumns; ++column) {
            EXPECT_EQ(cells.text(row, column), expected.text(row, column))
                << static_cast<char>('A' + column) << row;
        }
    }
}

// Record rows and columns count from zero, so row 1500 is A1501, the last row kept, and column 10
// is K, the first one dropped. The label in column 11 names missing string 99 and is still no
// error, because its cell is not kept. A STRING record belongs to the formula before it even with
// a shared formula between them, but a number cell between them breaks the link. The chart case
// nests a BOF and EOF pair inside the sheet: the number within is ignored and the one after it is
// read.
INSTANTIATE_TEST_SUITE_P(
    Records, BiffCells,
    ::testing::Values(
        CellCase{"NumberWhole", {number(0, 0, 9750.0)}, {{"A1", "9750"}}},
        CellCase{"NumberFractions",
                 {number(0, 0, 11778.5), number(0, 1, 19.2), number(0, 2, -0.25)},
                 {{"A1", "11778.5"}, {"B1", "19.2"}, {"C1", "-0.25"}}},
        CellCase{"RkIntegerAndHundredths",
                 {rk(1, 0, (9750u << 2) | 2), rk(1, 1, (1177850u << 2) | 3)},
                 {{"A2", "9750"}, {"B2", "11778.5"}}},
        CellCase{"MulRk",
                 {mulRk(1, 1, {(1u << 2) | 2, (250u << 2) | 3, 0x3FE00000})},
                 {{"B2", "1"}, {"C2", "2.5"}, {"D2", "0.5"}}},
        CellCase{"MulRkCutAtColumnJ",
                 {mulRk(0, 8, {(1u << 2) | 2, (2u << 2) | 2, (3u << 2) | 2})},
                 {{"I1", "1"}, {"J1", "2"}}},
        CellCase{"BooleansAndErrors",
                 {boolErr(0, 0, 1, false), boolErr(0, 1, 0, false), boolErr(0, 2, 0x2A, true),
                  boolErr(0, 3, 0x07, true)},
                 {{"A1", "TRUE"}, {"B1", "FALSE"}, {"C1", "#N/A"}, {"D1", "#DIV/0!"}}},
        CellCase{"SharedAndInlineTexts",
                 {labelSst(0, 0, 1), label(0, 1, u"中央电视台"), label(0, 2, u"09750"),
                  label(0, 3, u"x\U0001F600y"), label(0, 4, u"")},
                 {{"A1", "second"}, {"B1", "中央电视台"}, {"C1", "09750"}, {"D1", "x😀y"}}},
        CellCase{"FormulaResults",
                 {formula(0, 0, numberResult(19500)), formula(0, 1, otherResult(1, 1)),
                  formula(0, 2, otherResult(2, 0x07)), formula(0, 3, otherResult(3, 0)),
                  formula(0, 4, kTextResult), stringRecord(u"joined")},
                 {{"A1", "19500"}, {"B1", "TRUE"}, {"C1", "#DIV/0!"}, {"E1", "joined"}}},
        CellCase{"FormulaTextBehindASharedFormula",
                 {formula(0, 0, kTextResult), record(biff::kSharedFormula, {0, 0}),
                  stringRecord(u"shared")},
                 {{"A1", "shared"}}},
        CellCase{"StrayStringRecordIsNotACell",
                 {formula(0, 0, kTextResult), number(0, 1, 7), stringRecord(u"stray")},
                 {{"B1", "7"}}},
        CellCase{"OnlyRowsAndColumnsKept",
                 {number(0, 10, 1), number(1500, 0, 2), number(1501, 0, 3), labelSst(0, 11, 99)},
                 {{"A1501", "2"}}},
        CellCase{"EmbeddedChartIsSkipped",
                 {bof(biff::kBiff8Version, 0x0020), number(0, 0, 1), kEofRecord, number(0, 1, 2)},
                 {{"B1", "2"}}},
        CellCase{"BlanksStayEmpty",
                 {record(biff::kBlank, cellHeader(0, 0)), number(0, 1, 5)},
                 {{"B1", "5"}}}),
    test::CaseName{});

// Records of rows past the kept ones: the first of them that holds a value is noted.
TEST(BiffRowsPast, TheFirstRowHoldingAValueIsNoted) {
    SheetCells cells(SheetRequest{3, 4});
    std::string error;
    ASSERT_TRUE(
        readBiffWorkbook(sheet1With({number(0, 0, 1), record(biff::kBlank, cellHeader(5, 0)),
                                     number(6, 5, 2), labelSst(8, 1, 0), number(11, 0, 3)})
                             .build(),
                         cells, error))
        << error;
    // firstRowPast is one-based, so the label in record row 8 gives 9. Two earlier records do not
    // count: the one in row 5 is blank, and the number in row 6 stands in column F, outside the
    // requested columns.
    EXPECT_EQ(cells.firstRowPast(), 9u);
    EXPECT_EQ(cells.text(1, 'A'), "1");
}

// For streams that must be refused. If one is read after all, the check here fails, and the
// caller's comparison of the returned message still runs.
std::string readError(const Bytes& stream) {
    SheetCells cells;
    std::string error;
    EXPECT_FALSE(readBiffWorkbook(stream, cells, error));
    return error;
}

// A table of many strings over CONTINUE records: the sheet's cells get theirs wherever they
// lie, an empty one past the kept rows notes no row, and a damaged string no cell names still
// refuses the workbook.
TEST(BiffSharedStrings, ALargeTableGivesEachCellItsString) {
    std::vector<std::string> strings;
    for (int i = 0; i < 30000; ++i) {
        strings.push_back(i == 20000 ? "" : "s" + std::to_string(i));
    }
    TestWorkbook book;
    book.globals = {test::sharedStringRecords(strings)};
    // The indexes jump forward and back, and 12345 is used twice, so the lookup cannot depend on
    // cells naming strings in table order or only once.
    book.sheets = {
        {"Sheet1",
         {labelSst(0, 0, 0), labelSst(0, 1, 12345), labelSst(0, 2, 29999), labelSst(1, 0, 12345),
          labelSst(1, 3, 30), labelSst(5, 0, 20000), labelSst(7, 1, 29998), labelSst(9, 0, 7)}}};
    SheetCells cells(SheetRequest{4, 3});
    std::string error;
    ASSERT_TRUE(readBiffWorkbook(book.build(), cells, error)) << error;
    EXPECT_EQ(cells.text(1, 'A'), "s0");
    EXPECT_EQ(cells.text(1, 'B'), "s12345");
    EXPECT_EQ(cells.text(1, 'C'), "s29999");
    EXPECT_EQ(cells.text(2, 'A'), "s12345");
    EXPECT_EQ(cells.text(2, 'D'), "s30");
    // Record row 5 names string 20000, the empty one, so the first row that counts is record row
    // 7, which is 8 when counted from one.
    EXPECT_EQ(cells.firstRowPast(), 8u);

    // The last string says nine characters and holds five; no cell names it.
    strings.back() = "xxxxx";
    book.globals = {test::sharedStringRecords(strings)};
    book.sheets = {{"Sheet1", {labelSst(0, 0, 0)}}};
    Bytes damaged = book.build();
    // The string as it is stored: 16-bit count 5, flags 0, five characters. The other strings
    // start with "s" or are empty, so the search finds this one. Raising the count to 9 in the
    // finished stream leaves the record lengths and sheet offsets as they were.
    const Bytes last{5, 0, 0, 'x', 'x', 'x', 'x', 'x'};
    const auto at = std::search(damaged.begin(), damaged.end(), last.begin(), last.end());
    ASSERT_NE(at, damaged.end());
    *at = 9;
    EXPECT_EQ(readError(damaged), "the .xls workbook is damaged (a shared string is cut short)");
}

TEST(BiffSheetChoice, FindsSheet1WhereverItStands) {
    TestWorkbook book;
    // The third member, 2, makes an entry a chart; the others are worksheets. "SHEET1" has to
    // match, so the name is compared without regard to case, and neither the first sheet nor the
    // last may be taken in its place.
    book.sheets = {{"Overview", {label(0, 0, u"wrong")}},
                   {"Chart", {}, 2},
                   {"SHEET1", {label(0, 0, u"right")}},
                   {"Notes", {label(0, 0, u"wrong")}}};
    SheetCells cells;
    std::string error;
    ASSERT_TRUE(readBiffWorkbook(book.build(), cells, error)) << error;
    EXPECT_EQ(cells.text(1, 'A'), "right");
}

TEST(BiffSheetChoice, AChartNamedSheet1DoesNotCount) {
    TestWorkbook book;
    // The worksheet "Sheet2" is there to show that no other sheet is used when the name belongs to
    // a chart.
    book.sheets = {{"Sheet1", {}, 2}, {"Sheet2", {}}};
    EXPECT_EQ(readError(book.build()), "the workbook has no sheet named \"Sheet1\"");
}

TEST(BiffFive, ReadsTextsInTheWorkbookCodePage) {
    Bytes codePage;
    putU16(codePage, 936);
    TestWorkbook book;
    book.version = biff::kBiff5Version;
    book.globals = {record(biff::kCodePage, codePage)};
    // BIFF5 text is a 16-bit count of bytes and then the bytes themselves, with no flags byte
    // between them. 中央 therefore counts 4. LABEL and STRING records both take this form here.
    const auto byteText = [](const Bytes& text) {
        Bytes out;
        putU16(out, static_cast<std::uint32_t>(text.size()));
        return concat(out, text);
    };
    const Bytes zhongYang{0xD6, 0xD0, 0xD1, 0xEB};  // 中央 in code page 936
    book.sheets = {{"Sheet1",
                    {record(biff::kLabel, concat(cellHeader(0, 0), byteText(zhongYang))),
                     formula(0, 1, kTextResult), record(biff::kString, byteText({'o', 'k'})),
                     rk(0, 2, (9750u << 2) | 2)}}};
    SheetCells cells;
    std::string error;
    ASSERT_TRUE(readBiffWorkbook(book.build(), cells, error)) << error;
    EXPECT_EQ(cells.text(1, 'A'), "中央");
    EXPECT_EQ(cells.text(1, 'B'), "ok");
    EXPECT_EQ(cells.text(1, 'C'), "9750");
}

struct RefusedCase {
    const char* name;
    Bytes stream;
    std::string error;
};

class BiffRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(BiffRefused, WithAClearReason) {
    EXPECT_EQ(readError(GetParam().stream), GetParam().error);
}

// Expected when the stream does not open with a globals BOF of a supported version: it is empty,
// starts with another record, gives version 0x0400, or begins with a worksheet.
const std::string kNotXls = "the file is not a readable .xls workbook";

std::string damaged(const std::string& detail) {
    return "the .xls workbook is damaged (" + detail + ")";
}

// The stream must end with kEofRecord; one shorter than that would make the subtraction wrap
// around. With a single sheet the removed record is that sheet's EOF, which is why the expected
// message names the sheet and not the globals.
Bytes withoutLastRecord(Bytes stream) {
    stream.resize(stream.size() - kEofRecord.size());
    return stream;
}

TestWorkbook withFilePass() {
    TestWorkbook book = sheet1With({});
    // FILEPASS goes ahead of the shared strings, because in an encrypted workbook the contents of
    // the records behind it are scrambled. The reader has to stop here before it tries to parse
    // them.
    book.globals.insert(book.globals.begin(), record(biff::kFilePass, {1, 0, 0, 0}));
    return book;
}

// Writes the sheet list entry by hand and leaves book.sheets empty, so the offset is whatever the
// test asks for. 0xFFFFFFF0 lies far past the end, and 0 lands on the workbook's opening BOF,
// which is not a worksheet's.
TestWorkbook withSheetOffset(std::uint32_t offset) {
    TestWorkbook book;
    Bytes p;
    putU32(p, offset);
    // Two zero bytes for a visible worksheet, then the name: length 6, flags 0, one byte per
    // character.
    p = concat(p, {0, 0, 6, 0, 'S', 'h', 'e', 'e', 't', '1'});
    book.globals = {record(biff::kBoundSheet, p)};
    return book;
}

// The damaged cells are each wrong in one respect. ShortNumber has 7 bytes where a number cell
// needs 14: row, column and format index of two bytes each, then a double of eight. CutLabel
// announces 5 characters and holds 1. MissingSharedString asks for index 2 of a table that ends at
// 1.
INSTANTIATE_TEST_SUITE_P(
    Streams, BiffRefused,
    ::testing::Values(
        RefusedCase{"Empty", {}, kNotXls},
        RefusedCase{"NoBofFirst", record(biff::kEof, {}), kNotXls},
        RefusedCase{"Biff4", bof(0x0400, biff::kBofGlobals), kNotXls},
        RefusedCase{"WorksheetFirst", bof(biff::kBiff8Version, biff::kBofWorksheet), kNotXls},
        RefusedCase{"Encrypted", withFilePass().build(),
                    "the workbook is password-protected; save it without a password and try "
                    "again"},
        RefusedCase{"NoSheet1", TestWorkbook{}.build(),
                    "the workbook has no sheet named \"Sheet1\""},
        RefusedCase{"GlobalsWithoutEnd", bof(biff::kBiff8Version, biff::kBofGlobals),
                    damaged("the workbook stream ends inside its globals")},
        RefusedCase{"SheetWithoutEnd", withoutLastRecord(sheet1With({}).build()),
                    damaged("the workbook stream ends inside sheet \"Sheet1\"")},
        RefusedCase{"SheetOutsideTheStream", withSheetOffset(0xFFFFFFF0).build(),
                    damaged("sheet \"Sheet1\" is not where the sheet list says")},
        RefusedCase{"SheetOffsetNotABof", withSheetOffset(0).build(),
                    damaged("sheet \"Sheet1\" is not where the sheet list says")},
        RefusedCase{"MissingSharedString", sheet1With({labelSst(0, 0, 2)}).build(),
                    damaged("a cell refers to a missing shared string")},
        RefusedCase{"ShortNumber", sheet1With({record(biff::kNumber, {0, 0, 0, 0, 0, 0, 1})}).build(),
                    damaged("a cell record is cut short")},
        RefusedCase{"MulRkColumnsMismatch",
                    sheet1With({mulRk(0, 0, {2, 6}, 1)}).build(),
                    damaged("a row of numbers does not match its columns")},
        RefusedCase{"CutLabel",
                    sheet1With({record(biff::kLabel, concat(cellHeader(0, 0), {5, 0, 0, 'a'}))})
                        .build(),
                    damaged("a text cell is cut short")},
        RefusedCase{"CutSharedString",
                    [] {
                        TestWorkbook book = sheet1With({});
                        // Both table counts are 1, and the string announces 9 characters but holds
                        // one. The sheet has no cells, so the refusal cannot come from a lookup.
                        book.globals = {record(biff::kSst, {1, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 'a'})};
                        return book.build();
                    }(),
                    damaged("a shared string is cut short")}),
    test::CaseName{});

TEST(BiffRefused, AnOverstatedSharedStringCountIsNoDamage) {
    TestWorkbook book = sheet1With({labelSst(0, 0, 1)});
    // The table announces 7 strings and ends cleanly after 2, which is accepted as long as the
    // cells name strings that exist. A string that starts and then breaks off is damage instead.
    book.globals = {sst({u"first", u"second"}, 7)};
    SheetCells cells;
    std::string error;
    ASSERT_TRUE(readBiffWorkbook(book.build(), cells, error)) << error;
    EXPECT_EQ(cells.text(1, 'A'), "second");
}

TEST(BiffRefused, EveryTruncationEndsWithAMessage) {
    const Bytes whole =
        sheet1With({labelSst(0, 0, 0), mulRk(0, 1, {6, 10}), formula(0, 3, kTextResult),
                    stringRecord(u"text"), label(1, 0, u"中文"), number(1, 1, 19.2)})
            .build();
    // Tries each length from 0 to one byte short of the whole. A cut exactly between two records
    // must fail as well, since the sheet's EOF is then never reached, and the longest prefix fails
    // because that EOF record is itself incomplete.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SheetCells cells;
        std::string error;
        EXPECT_FALSE(
            readBiffWorkbook(std::span<const std::uint8_t>(whole.data(), size), cells, error))
            << size;
        EXPECT_FALSE(error.empty()) << size;
    }
}

}  // namespace
}  // namespace bintool
