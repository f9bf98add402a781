// SPDX-License-Identifier: GPL-3.0-or-later
// One sheet saved by the spreadsheet application as .xls, .xlsx, .ods and .csv must read as
// the same cell texts, whatever the format (fixtures/workbooks/same_sheet/make.sh).

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool {
namespace {

using Row = std::array<const char*, kSheetColumns>;

// Sheet1 of channels.fods as the application shows it, A…J, UTF-8.
const std::vector<Row> kExpected = {
    {"名称", "频率", "符号率", "极化", "本振", "经度", "视频PID", "音频PID", "加密", "备注"},
    {"#亚洲5号", "3840", "27500", "H", "05150", "100.5", "", "", "", "C波段"},
    {"中央电视台", "3840", "27500", "H", "", "", "512", "650", "FALSE", ""},
    {"凤凰卫视", "3841", "27500", "V", "", "", "513", "651", "TRUE", "凤凰卫视中文台"},
    {"#Astra 1KR", "11778.5", "27500", "V", "09750", "19.2", "", "", "", "Ku"},
    {"Das Erste", "11836", "27500", "H", "", "", "101", "102", "FALSE", "#N/A"},
    {"Señal Colombia", "11836.25", "27500", "V", "", "", "201", "", "", ""},
    {"", "", "", "", "", "", "", "", "", ""},
    {"CCTV-4 中文国际", "12500", "27.5", "L", "11300", "", "-1", "", "", "含, 逗号 \"引号\""},
};

struct FormatCase {
    const char* name;
};

class SameSheetFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SameSheetFormats, ReadsAsTheSheetShowsIt) {
    const std::string path =
        std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/same_sheet/channels." + GetParam().name;
    SpreadsheetReader reader;
    ASSERT_TRUE(reader.open(path)) << reader.error();
    // Two rows past the last filled one must read as empty too.
    for (std::uint32_t row = 1; row <= kExpected.size() + 2; ++row) {
        for (char column = 'A'; column <= 'J'; ++column) {
            const char* expected = row <= kExpected.size()
                                       ? kExpected[row - 1][static_cast<unsigned>(column - 'A')]
                                       : "";
            EXPECT_EQ(reader.cellText(row, column), expected) << "cell " << column << row;
        }
    }
}

// Number cells come with their numbers, for the numeric rule to read without their texts;
// text cells, and every cell of a .csv, come without.
TEST_P(SameSheetFormats, KeepsTheNumbersOfNumberCells) {
    const std::string format = GetParam().name;
    SpreadsheetReader reader;
    ASSERT_TRUE(
        reader.open(std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/same_sheet/channels." + format))
        << reader.error();
    const bool numbers = format != "csv";
    const struct {
        std::uint32_t row;
        char column;
        std::optional<double> number;
    } cells[] = {
        {2, 'B', 3840}, {5, 'B', 11778.5}, {7, 'B', 11836.25}, {9, 'C', 27.5},
        {9, 'G', -1},   {2, 'A', {}},      {2, 'E', {}},       {3, 'I', {}},
    };
    for (const auto& cell : cells) {
        EXPECT_EQ(reader.cellNumber(cell.row, cell.column), numbers ? cell.number : std::nullopt)
            << "cell " << cell.column << cell.row;
    }
}

INSTANTIATE_TEST_SUITE_P(SameSheet, SameSheetFormats,
                         ::testing::Values(FormatCase{"xls"}, FormatCase{"xlsx"}, FormatCase{"ods"},
                                           FormatCase{"csv"}),
                         test::CaseName{});

// A workbook too large for the heap's small blocks is read into memory of its own, whole.
TEST(LargeWorkbook, ReadsToItsLastRow) {
    SpreadsheetReader reader;
    ASSERT_TRUE(reader.open(std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/bench/largest.xls"))
        << reader.error();
    EXPECT_EQ(reader.cells().rowCount(), 1500u);
    EXPECT_EQ(reader.cellText(2, 'A'), "#\u536B\u661F 0");
    EXPECT_EQ(reader.cellText(1500, 'A'), "\u8282\u76EE 1498");
    EXPECT_EQ(reader.cellNumber(1500, 'B'), 12198);
    EXPECT_EQ(reader.cellText(1500, 'J'), "0");
}

}  // namespace
}  // namespace bintool
