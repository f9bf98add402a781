// SPDX-License-Identifier: GPL-3.0-or-later
// A cell the file holds as a number reaches the numeric rule as that number; every result must
// be the one its shown text gives, which is what the import read before.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "channels/sheet/program_row.h"
#include "channels/sheet/satellite_row.h"
#include "import_fixtures.h"
#include "support/case_name.h"
#include "workbook/cell_text.h"

namespace bintool {
namespace {

struct NumberCase {
    const char* name;
    double number;
    const char* shown;  // the text the sheet shows for it
    // The whole number at the start of the shown text, held within the 32-bit range: "11778.5"
    // gives 11778, "1E+15" gives 1 and "#NUM!" gives 0.
    std::int32_t value;
    // True when the shown text is made of digits alone; a sign, a point or an exponent makes it
    // false.
    bool digitsOnly;
};

// Lets GoogleTest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    return out << c.name;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The shown text decides, not the stored double: 9999.999999999998 shows as "10000" and reads as
// 10000, not 9999, and 5e-324 reads as 4 from the first digit of its text.
const NumberCase kNumbers[] = {
    {"zero", 0.0, "0", 0, true},
    {"negative_zero", -0.0, "0", 0, true},
    {"integer", 9750, "9750", 9750, true},
    {"fraction", 11778.5, "11778.5", 11778, false},
    {"binary_fraction_noise", 0.1 + 0.2, "0.3", 0, false},
    {"negative_integer", -1, "-1", -1, false},
    {"negative_fraction", -2.5, "-2.5", -2, false},
    {"negative_fraction_above_minus_one", -0.5, "-0.5", 0, false},
    {"largest_32_bit", 2147483647, "2147483647", 2147483647, true},
    {"past_32_bits", 2147483648.0, "2147483648", 2147483647, true},
    {"huge_whole", 99999999999999, "99999999999999", 2147483647, true},
    {"huge_negative_whole", -99999999999999, "-99999999999999", -2147483647 - 1, false},
    {"fraction_shown_whole", 9999.999999999998, "10000", 10000, true},
    {"fraction_shown_with_15_digits", 123456789012345.6, "123456789012346", 2147483647, true},
    {"fraction_shown_as_exponent", 999999999999999.9, "1E+15", 1, false},
    {"exponent", 1e15, "1E+15", 1, false},
    {"1e300", 1e300, "1E+300", 1, false},
    {"minus_1e300", -1e300, "-1E+300", -1, false},
    {"tiny", 1e-300, "1E-300", 1, false},
    {"subnormal", 5e-324, "4.94065645841247E-324", 4, false},
    {"small_fraction", 0.0001, "0.0001", 0, false},
    {"small_exponent", 0.00001, "1E-05", 1, false},
    {"not_a_number", kNaN, "#NUM!", 0, false},
    {"infinity", kInfinity, "#NUM!", 0, false},
    {"minus_infinity", -kInfinity, "#NUM!", 0, false},
    {"date", 45000, "45000", 45000, true},
    {"date_and_time", 45000.75, "45000.75", 45000, false},
};

class NumberCell : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberCell, ReadsAsItsShownTextReads) {
    const NumberCase& c = GetParam();
    // Confirms first that the table's text is what the sheet really shows; otherwise the
    // comparison of both ways would prove nothing.
    ASSERT_EQ(numberCellText(c.number), c.shown);
    // The same checks run on the cell read from the double and on the one read from its text.
    for (const NumericCell cell : {readNumericCell(c.number), readNumericCell(c.shown)}) {
        EXPECT_EQ(cell.value, c.value);
        EXPECT_EQ(cell.digitsOnly, c.digitsOnly);
    }
}

struct Parsed {
    bool accepted = false;
    ProgramFields program;
    SatelliteFields satellite;
    std::vector<std::string> lines;

    // Compares the result, both sets of fields and the log lines, so a difference in any of them
    // fails the test.
    bool operator==(const Parsed&) const = default;
};

// Row 2 a satellite, row 3 a program; every numeric cell holds the case, as a number or as
// its text.
Parsed parseRows(const NumberCase& c, bool asNumbers) {
    std::vector<test::Row> rows = {test::satelliteRow(), test::programRow()};
    for (auto& row : rows) {
        // Starts at column B, because the name in A must stay as it is: its "#" marks the
        // satellite row.
        for (std::size_t column = 1; column < row.size(); ++column) {
            if (column != 3 || row[0].starts_with('#')) {  // D of a program row is its polarisation
                row[column] = c.shown;
            }
        }
    }
    SpreadsheetReader text = test::sheetOf(rows);
    SheetCells cells;
    for (std::uint32_t row = 1; row <= 3; ++row) {
        for (unsigned column = 0; column < 10; ++column) {
            const std::string_view shown = text.cells().text(row, column);
            // Only cells that hold the case's text turn into numbers. The header, the names and
            // the polarisation are copied as text in both runs.
            if (asNumbers && row > 1 && column > 0 && shown == c.shown) {
                cells.setNumber(row, column, c.number);
            } else {
                cells.set(row, column, shown);
            }
        }
    }
    const SpreadsheetReader sheet(std::move(cells));
    Parsed parsed;
    ErrorLog log;  // not opened: it only collects the lines
    const CodePage codePage{};  // the row cells keep a reference to it
    RowCells satellite(sheet, 2, codePage, log);
    RowCells program(sheet, 3, codePage, log);
    parsed.accepted = ParseSatelliteRow(satellite, true, parsed.satellite);
    // Uses &= and not &&, so the program row is parsed and logged even when the satellite row was
    // refused.
    parsed.accepted &= ParseProgramRow(program, true, DatabaseLayout::Grouped, parsed.program);
    parsed.lines = log.lines();
    return parsed;
}

TEST_P(NumberCell, StagesAndLogsAsItsTextInEveryNumericColumn) {
    const Parsed asNumber = parseRows(GetParam(), true);
    const Parsed asText = parseRows(GetParam(), false);
    EXPECT_TRUE(asNumber == asText)
        << asNumber.lines.size() << " lines as number, " << asText.lines.size() << " as text";
    // The field has 16 bits and takes the low bits of the value: 2147483647 and -1 both end up as
    // 65535.
    EXPECT_EQ(asNumber.program.fre, static_cast<std::uint16_t>(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberCell, ::testing::ValuesIn(kNumbers), test::CaseName{});

}  // namespace
}  // namespace bintool
