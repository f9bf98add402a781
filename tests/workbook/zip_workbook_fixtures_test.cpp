// SPDX-License-Identifier: GPL-3.0-or-later
// .xlsx and .ods fixtures (fixtures/workbooks/zipxml/make.sh) read through the reader facade:
// format detection by content, then the sheet "Sheet1".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool {
namespace {

std::string fixture(const std::string& name) {
    return std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/zipxml/" + name;
}

// Cells by name ("C12"), texts in UTF-8; every cell not named is empty.
using Cells = std::map<std::string, std::string>;

// One fixture and what its sheet must contain. The map is sparse, and a cell left out of it is
// checked to be empty, not skipped.
struct ReadCase {
    const char* name;
    const char* file;
    std::uint32_t lastRow;  // rows past it must read as empty
    Cells cells;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << c.file;
}

// Shared by the LibreOffice cases in both formats. D2 is left out because the two show its date
// differently, and each case adds its own. B2, next to the merged text in A2, is not named and so
// must read as empty.
const Cells kLibreOfficeCells = {
    {"A1", "two  spaces"},
    {"B1", " leading"},
    {"C1", "A&B <x>"},
    {"D1", "中文"},
    {"E1", "first\nsecond"},
    {"F1", "bold part"},
    {"A2", "merged"},
    {"C2", "annotated"},
    {"E2", "0.25"},
    {"F2", "ab"},
    {"G2", "0.333333333333333"},
    {"H2", "1E+20"},
    {"I2", "9750"},
    {"J2", "-0.5"},
    {"A3", "same"},
    {"B3", "1"},
    {"A4", "same"},
    {"B4", "1"},
    {"A5", "same"},
    {"B5", "1"},
    {"J6", "J6"},
};

// Takes the map by value and changes the copy, so the shared table stays the same for the next
// case. A name already in the map gets the new text.
Cells with(Cells cells, const std::string& name, const std::string& text) {
    cells[name] = text;
    return cells;
}

// Expects the ten columns the test looks at to be filled in row 1, and then a single value in
// column A for every row up to kSheetRowsKept. As that is also the case's last row, the test finds
// the row after it empty: repeated rows beyond the limit are dropped.
Cells hugeRepeatCells() {
    Cells cells;
    for (char column = 'A'; column <= 'J'; ++column) {
        cells[std::string(1, column) + "1"] = "wide";
    }
    for (std::uint32_t row = 2; row <= kSheetRowsKept; ++row) {
        cells["A" + std::to_string(row)] = "1";
    }
    return cells;
}

class ZipWorkbookFixture : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ZipWorkbookFixture, ReadsSheet1) {
    // Goes through the facade with nothing but a path, so each case covers detecting the format as
    // well as reading the sheet.
    SpreadsheetReader reader;
    ASSERT_TRUE(reader.open(fixture(GetParam().file))) << reader.error();
    // One row past the last is read too, to catch content that runs on. A case with lastRow 1
    // therefore checks rows 1 and 2, which is 20 cells.
    for (std::uint32_t row = 1; row <= GetParam().lastRow + 1; ++row) {
        for (char column = 'A'; column <= 'J'; ++column) {
            // The character is put in front of the number as text, so 'C' and 12 give "C12", the
            // form of the keys in the map.
            const std::string name = column + std::to_string(row);
            const auto expected = GetParam().cells.find(name);
            // A mismatch does not end the test, so one run lists all the wrong cells by name.
            EXPECT_EQ(reader.cellText(row, column),
                      expected == GetParam().cells.end() ? "" : expected->second)
                << "cell " << name;
        }
    }
}

// The same day appears as 2024-03-01 or as 45352, its count of days in the 1900 date system. In
// the out-of-order fixture the cells are expected at their own addresses, whatever their order in
// the file.
INSTANTIATE_TEST_SUITE_P(
    Zip, ZipWorkbookFixture,
    ::testing::Values(
        // The date reads as the sheet shows it in .ods, as its serial number in .xlsx.
        ReadCase{"libreoffice_ods", "libreoffice.ods", 6,
                 with(kLibreOfficeCells, "D2", "2024-03-01")},
        ReadCase{"libreoffice_xlsx", "libreoffice.xlsx", 6, with(kLibreOfficeCells, "D2", "45352")},
        ReadCase{"ods_without_mimetype", "no_mimetype.ods", 6,
                 with(kLibreOfficeCells, "D2", "2024-03-01")},
        // A formula openpyxl wrote has no cached value: it reads as empty.
        ReadCase{"openpyxl_xlsx",
                 "openpyxl.xlsx",
                 4,
                 {{"A1", "Name"},
                  {"B1", "Frequency"},
                  {"C1", "LNB"},
                  {"D1", "Ratio"},
                  {"E1", "Scrambled"},
                  {"F1", "Missing"},
                  {"G1", "Formula"},
                  {"A2", "#亚洲5号"},
                  {"B2", "3840"},
                  {"C2", "09750"},
                  {"D2", "19.2"},
                  {"E2", "TRUE"},
                  {"F2", "#N/A"},
                  {"A3", "中央电视台"},
                  {"B3", "9750"},
                  {"D3", "11778.5"},
                  {"E3", "FALSE"},
                  {"J3", "J3"},
                  {"A4", "multi\nline"}}},
        ReadCase{"custom_part_paths", "custom_paths.xlsx", 1, {{"A1", "shared"}, {"B1", "2"}}},
        ReadCase{"cells_out_of_order",
                 "out_of_order.xlsx",
                 4,
                 {{"A1", "10"},
                  {"B1", "12"},
                  {"B2", "one"},
                  {"A3", "31"},
                  {"B3", "32"},
                  {"C3", "33"},
                  {"J4", "J4"}}},
        ReadCase{"inline_strings_only",
                 "inline_strings.xlsx",
                 1,
                 {{"A1", "inline"}, {"B1", "rich runs"}}},
        ReadCase{"million_repeated_rows", "huge_repeat.ods", kSheetRowsKept, hugeRepeatCells()}),
    test::CaseName{});

// The error is a part of the expected message, so a case can leave out wording around it, such as
// what comes before "is not a workbook".
struct RefusedCase {
    const char* name;
    const char* file;
    const char* error;
};

// Lets GoogleTest show the fixture's file name for a failing case instead of the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
    return out << c.file;
}

class ZipWorkbookRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ZipWorkbookRefused, FailsWithAClearReason) {
    SpreadsheetReader reader;
    EXPECT_FALSE(reader.open(fixture(GetParam().file)));
    EXPECT_THAT(reader.error(), ::testing::HasSubstr(GetParam().error));
    // A reader whose open failed can still be asked for cells and must give empty text, so nothing
    // from a partly read workbook gets through.
    EXPECT_EQ(reader.cellText(1, 'A'), "");
}

// The refusals come from different stages. The last two files match no known format. The truncated
// one is taken for an .xlsx and fails when its container is opened, so it is called damaged
// instead of unknown. The others open as archives and fail on what is inside.
INSTANTIATE_TEST_SUITE_P(
    Zip, ZipWorkbookRefused,
    ::testing::Values(
        RefusedCase{"shared_strings_missing", "missing_shared_strings.xlsx",
                    "the workbook is damaged: Sheet1 refers to shared strings, but it has none"},
        RefusedCase{"no_sheet1", "no_sheet1.xlsx", "the workbook has no sheet named \"Sheet1\""},
        RefusedCase{"truncated_zip", "truncated.xlsx",
                    "the workbook is damaged: its ZIP container cannot be read"},
        RefusedCase{"password_protected_ods", "encrypted.ods",
                    "the workbook is password-protected; save it without a password"},
        RefusedCase{"zip_of_other_files", "not_a_workbook.zip",
                    "is not a workbook this tool can read"},
        RefusedCase{"word_processing_package", "document.docx",
                    "is not a workbook this tool can read"}),
    test::CaseName{});

}  // namespace
}  // namespace bintool
