// SPDX-License-Identifier: GPL-3.0-or-later
// Rows past those a caller keeps are not read into memory, but the first one holding a text is
// noted, however far below the kept rows it stands.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/temp_dir.h"
#include "workbook/sheet_writer.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool {
namespace {

// Three columns of four rows are kept.
constexpr SheetRequest kRequest{3, 4, SheetRequest::TextForm::AsRead};

// A sheet to write and the row number the reader must note; nullopt means that no row past the
// four kept ones holds a text in the three kept columns.
struct PastCase {
    const char* name;
    std::vector<std::vector<WrittenCell>> rows;  // row 1 first
    std::optional<std::uint64_t> firstRowPast;
};

// As wide as the three kept columns, so a gap is written as rows of blank cells.
const std::vector<WrittenCell> kEmptyRow{std::monostate{}, std::monostate{}, std::monostate{}};

// The row counts from 1 but the column from 0; most cases leave the column out and fill column A.
struct Filled {
    std::size_t row;  // from 1
    WrittenCell cell;
    std::size_t column = 0;
};

// Builds a sheet from single cells and fills the gaps with blank rows: cells in rows 1 and 9 give
// nine rows, of which 2 to 8 are kEmptyRow. Taking the maximum means that neither rows nor columns
// shrink, so the cells may come in any order.
std::vector<std::vector<WrittenCell>> rowsWith(const std::vector<Filled>& cells) {
    std::vector<std::vector<WrittenCell>> rows;
    for (const auto& [row, cell, column] : cells) {
        rows.resize(std::max(rows.size(), row), kEmptyRow);
        // Widens only the row being filled: column 4 in a row of three cells makes it five long
        // before the cell is assigned.
        rows[row - 1].resize(std::max(rows[row - 1].size(), column + 1));
        rows[row - 1][column] = cell;
    }
    return rows;
}

struct FormatCase {
    const char* name;
    WorkbookFormat format;
    const char* extension;
};

class RowsPast : public ::testing::TestWithParam<std::tuple<FormatCase, PastCase>> {};

TEST_P(RowsPast, TheFirstRowPastTheKeptOnesHoldingATextIsNoted) {
    const auto& [format, c] = GetParam();
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encodeWorkbook(format.format, WrittenSheet{"Sheet1", c.rows}, bytes, error))
        << error;
    test::TempDir dir;
    const std::string path = dir.file(std::string("sheet.") + format.extension);
    test::writeFile(path, bytes);
    SpreadsheetReader reader;
    ASSERT_TRUE(reader.open(path, kRequest)) << reader.error();
    EXPECT_EQ(reader.cells().firstRowPast(), c.firstRowPast);
    EXPECT_EQ(reader.cellText(1, 'A'), "header");
    // An upper bound, as the cases fill different numbers of kept rows: "NonePast" reaches row 4,
    // while others stop at row 1 or 2.
    EXPECT_LE(reader.cells().rowCount(), kRequest.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, RowsPast,
    ::testing::Combine(
        ::testing::Values(FormatCase{"Csv", WorkbookFormat::Csv, "csv"},
                          FormatCase{"Xlsx", WorkbookFormat::Xlsx, "xlsx"},
                          FormatCase{"Ods", WorkbookFormat::Ods, "ods"}),
        ::testing::Values(
            PastCase{"NonePast", rowsWith({{1, "header"}, {4, "last kept"}}), std::nullopt},
            PastCase{"OneFarBelowAGap",
                     rowsWith({{1, "header"}, {2, "kept"}, {9, "far below"}, {12, "further"}}), 9},
            PastCase{"JustPast", rowsWith({{1, "header"}, {4, "kept"}, {5, 7.0, 1}}), 5},
            PastCase{"InALaterColumn", rowsWith({{1, "header"}, {7, "in C", 2}}), 7},
            PastCase{"EmptyRowsPast", rowsWith({{1, "header"}, {9, std::monostate{}}}),
                     std::nullopt},
            // Right of the kept columns nothing is looked at, in kept rows or past them.
            PastCase{"RightOfTheKeptColumns", rowsWith({{1, "header"}, {7, "in E", 4}}),
                     std::nullopt})),
    [](const auto& p) {
        // Combine passes a tuple, so the name joins both parts, as in CsvNonePast; each pair needs
        // a name of its own.
        return std::string(std::get<0>(p.param).name) + std::get<1>(p.param).name;
    });

}  // namespace
}  // namespace bintool
