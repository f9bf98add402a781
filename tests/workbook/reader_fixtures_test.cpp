// SPDX-License-Identifier: GPL-3.0-or-later
// Every fixture workbook against the cell texts an independent reader (xlrd for .xls,
// Python's csv module for .csv) found in it; see make_fixtures.py beside the fixtures.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/case_name.h"
#include "support/sheet_file.h"
#include "support/temp_dir.h"
#include "workbook/formats.h"

namespace bintool {
namespace {

// One workbook and the way to read it. The test appends extension directly to the path, so it
// carries its own dot, and the same path without it, plus ".expected.tsv", names the list of
// expected texts.
struct FixtureCase {
    const char* name;
    const char* file;  // under workbooks/, without extension
    const char* extension;
    WorkbookFormat format;
};

// Undoes the escaping of the expected texts: a backslash and t, n or r become tab, line feed or
// carriage return, and before another character the backslash is dropped, so two backslashes give
// one.
std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has no partner and is kept as it is; this check also
        // keeps the ++i below inside the string.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                out += text[i];
                break;
        }
    }
    return out;
}

// Lines "row<TAB>column letter<TAB>escaped UTF-8 text"; "#" starts a comment.
SheetCells readExpected(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    SheetCells cells;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // For a line of 3, tab, B, tab, x the tabs stand at 1 and 3, giving row 3, column 1 and
        // the text x. Without any tab, tab1 + 1 wraps to 0 and the second search fails too, so the
        // one check on tab2 covers both.
        const auto tab1 = line.find('\t');
        const auto tab2 = line.find('\t', tab1 + 1);
        EXPECT_NE(tab2, std::string::npos) << line;
        const auto row = static_cast<std::uint32_t>(std::stoul(line.substr(0, tab1)));
        const char column = line[tab1 + 1];
        // Rows count from 1 but columns from 0, hence the subtraction of 'A'.
        cells.set(row, static_cast<unsigned>(column - 'A'), unescape(line.substr(tab2 + 1)));
    }
    return cells;
}

class ReaderFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(ReaderFixture, ReadsTheCellsTheIndependentReaderFound) {
    const std::string base = std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/" + GetParam().file;
    const SheetCells expected = readExpected(base + ".expected.tsv");
    SheetCells cells;
    std::string error;
    ASSERT_TRUE(test::readSheetFile(GetParam().format, base + GetParam().extension, cells, error))
        << error;
    // The loop below runs only over the expected rows, so this count is what catches rows the
    // reader found beyond them.
    EXPECT_EQ(cells.rowCount(), expected.rowCount());
    for (std::uint32_t row = 1; row <= expected.rowCount(); ++row) {
        for (unsigned column = 0; column < kSheetColumns; ++column) {
            EXPECT_EQ(cells.text(row, column), expected.text(row, column))
                << "cell " << static_cast<char>('A' + column) << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Workbooks, ReaderFixture,
    ::testing::Values(
        FixtureCase{"XlsFromXlwt", "xls/values", ".xls", WorkbookFormat::Xls},
        FixtureCase{"XlsFromLibreOffice", "xls/channels", ".xls", WorkbookFormat::Xls},
        FixtureCase{"CsvCrlfWithBom", "csv/channels", ".csv", WorkbookFormat::Csv},
        FixtureCase{"CsvLf", "csv/lf", ".csv", WorkbookFormat::Csv},
        FixtureCase{"CsvInvalidUtf8", "csv/invalid_utf8", ".csv", WorkbookFormat::Csv}),
    test::CaseName{});

// Here file includes its extension and lies in workbooks/xls/; error is the whole message,
// compared word for word.
struct RefusedCase {
    const char* name;
    const char* file;
    const char* error;
};

class RefusedXlsFixture : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedXlsFixture, FailsWithAClearReason) {
    SheetCells cells;
    std::string error;
    EXPECT_FALSE(test::readSheetFile(
        WorkbookFormat::Xls,
        std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/xls/" + GetParam().file, cells, error));
    EXPECT_EQ(error, GetParam().error);
    // A refused workbook must leave no rows behind that a caller could take for its content.
    EXPECT_EQ(cells.rowCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Workbooks, RefusedXlsFixture,
    ::testing::Values(
        RefusedCase{"NoSheet1", "no_sheet1.xls", "the workbook has no sheet named \"Sheet1\""},
        RefusedCase{"PasswordProtected", "encrypted.xls",
                    "the workbook is password-protected; save it without a password and try "
                    "again"},
        RefusedCase{"Truncated", "truncated.xls", "the file is not a readable .xls workbook"}),
    test::CaseName{});

}  // namespace
}  // namespace bintool
