// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/sheet/satellite_row.h"
#include "import_fixtures.h"

namespace bintool {
namespace {

using test::satelliteRow;
using test::with;

// Feeds single satellite rows to ParseSatelliteRow and examines what it accepts, what it leaves in
// the staged fields and which lines it logs. parse builds a sheet around the row under test and
// returns the three results together. Table-driven tests then cover the numeric columns and the
// name column separately, because a rejected number is still staged while a rejected name is not.
// Two closing tests take whole rows, one wrong in each column and one fully valid.
struct Parsed {
    bool accepted = false;
    SatelliteFields staged;
    std::vector<std::string> lines;
};

Parsed parse(const test::Row& row, bool autoFitNames = true, SatelliteFields staged = {},
             std::uint32_t rowNumber = 2, const CodePage& codePage = {}) {
    // Row 1 is the header, so rowNumber - 1 data rows make the last one land on rowNumber: for 9,
    // eight rows are made and the eighth is replaced. rowNumber must be at least 2, or back()
    // would be called on an empty vector.
    std::vector<test::Row> rows(rowNumber - 1, satelliteRow());
    rows.back() = row;
    const SpreadsheetReader sheet = test::sheetOf(rows);
    ErrorLog log;  // not opened: it only collects the lines
    RowCells cells(sheet, rowNumber, codePage, log);
    const bool accepted = ParseSatelliteRow(cells, autoFitNames, staged);
    // staged is returned even after a rejection, so tests can see what the parser had already
    // written.
    return {accepted, staged, log.lines()};
}

struct NumericCase {
    char column;
    const char* text;
    bool accepted;
    unsigned staged;
    // Reads the column's field as unsigned, so that fields of different widths fit one table and
    // print as numbers.
    unsigned (*field)(const SatelliteFields&);
    const char* line;  // logged when rejected
};

unsigned longitude(const SatelliteFields& s) {
    return s.longitude;
}
unsigned localFre1(const SatelliteFields& s) {
    return s.localFre1;
}
unsigned localFre2(const SatelliteFields& s) {
    return s.localFre2;
}
unsigned lnb12V(const SatelliteFields& s) {
    return s.lnb12V;
}
unsigned tone22K(const SatelliteFields& s) {
    return s.tone22K;
}
unsigned diseqc(const SatelliteFields& s) {
    return s.diseqc;
}
unsigned diseqc12(const SatelliteFields& s) {
    return s.diseqc12;
}

class SatelliteNumericCell : public ::testing::TestWithParam<NumericCase> {};

// A rejected value still reaches its field, cut to the field's width, so callers must go by the
// returned flag and not by the staged values.
TEST_P(SatelliteNumericCell, IsStagedBeforeItIsTested) {
    const NumericCase& c = GetParam();
    const Parsed p = parse(with(satelliteRow(), c.column, c.text));
    EXPECT_EQ(p.accepted, c.accepted);
    EXPECT_EQ(c.field(p.staged), c.staged);
    if (c.accepted) {
        EXPECT_TRUE(p.lines.empty());
    } else {
        // Comparing the whole vector also proves that the other columns logged nothing.
        EXPECT_EQ(p.lines, std::vector<std::string>{c.line});
    }
}

// The padding before "Error" is part of the expected text, and the 2 is the default row number of
// parse.
constexpr const char* kLon = "Line 2 : Satellite Longitude Error";
constexpr const char* kLf1 = "Line 2 : Satellite LocalFre1 Error";
constexpr const char* kLf2 = "Line 2 : Satellite LocalFre2 Error";
constexpr const char* k12V = "Line 2 : Satellite 12V       Error";
constexpr const char* k22K = "Line 2 : Satellite 22K       Error";
constexpr const char* kDsq = "Line 2 : Satellite DiSEqC    Error";
constexpr const char* kD12 = "Line 2 : Satellite DiSEqC1.2 Error";

// The range test sees the value before it is cut to the field. 69136 - 65536 is 3600, a valid
// longitude, yet the cell is rejected; likewise 65537 leaves a valid 1 in lnb12V and is refused.
// -5 is staged as 65536 - 5 = 65531. DiSEqC keeps three bits, so 8 is staged as 0, while 5 and 6
// fit but are above the highest accepted port, 4. "19.2" stages the leading 19 and fails for the
// rest.
INSTANTIATE_TEST_SUITE_P(
    Cases, SatelliteNumericCell,
    ::testing::Values(
        NumericCase{'B', "", true, 0, longitude, kLon},
        NumericCase{'B', "3600", true, 3600, longitude, kLon},
        NumericCase{'B', "3601", false, 3601, longitude, kLon},
        NumericCase{'B', "-5", false, 65531, longitude, kLon},
        NumericCase{'B', "19.2", false, 19, longitude, kLon},
        NumericCase{'B', "69136", false, 3600, longitude, kLon},  // staged low 16 bits
        NumericCase{'B', "65636", false, 100, longitude, kLon},
        NumericCase{'C', "9750", true, 9750, localFre1, kLf1},
        NumericCase{'C', "09750", true, 9750, localFre1, kLf1},
        NumericCase{'C', "9751", false, 9751, localFre1, kLf1},
        NumericCase{'C', "", false, 0, localFre1, kLf1},
        NumericCase{'C', "70686", false, 5150, localFre1, kLf1},
        NumericCase{'C', "99999999999", false, 65535, localFre1, kLf1},
        NumericCase{'D', "5150", true, 5150, localFre2, kLf2},
        NumericCase{'D', "5750", true, 5750, localFre2, kLf2},
        NumericCase{'D', "10750", true, 10750, localFre2, kLf2},
        NumericCase{'D', "11300", true, 11300, localFre2, kLf2},
        NumericCase{'D', "11301", false, 11301, localFre2, kLf2},
        NumericCase{'E', "1", true, 1, lnb12V, k12V}, NumericCase{'E', "01", true, 1, lnb12V, k12V},
        NumericCase{'E', "2", false, 0, lnb12V, k12V},
        NumericCase{'E', "65537", false, 1, lnb12V, k12V},  // tested unstaged
        NumericCase{'F', "0", true, 0, tone22K, k22K},
        NumericCase{'F', "3", false, 1, tone22K, k22K},
        NumericCase{'G', "4", true, 4, diseqc, kDsq}, NumericCase{'G', "5", false, 5, diseqc, kDsq},
        NumericCase{'G', "6", false, 6, diseqc, kDsq},
        NumericCase{'G', "8", false, 0, diseqc, kDsq},
        NumericCase{'H', "1", true, 1, diseqc12, kD12},
        NumericCase{'H', "x", false, 0, diseqc12, kD12}));

struct NameCase {
    const char* label;
    std::string text;
    bool autoFitNames;
    bool accepted;
    std::string stored;  // the 14-byte field up to its zero fill
};

class SatelliteName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SatelliteName, DropsTheFirstByteAndFitsFourteen) {
    const NameCase& c = GetParam();
    SatelliteFields before;
    // A name already in place shows whether a rejected cell touches the field: it must still read
    // "Previous" afterwards.
    setName(before.name, "Previous");
    const Parsed p = parse(with(satelliteRow(), 'A', c.text), c.autoFitNames, before);
    EXPECT_EQ(p.accepted, c.accepted);
    // Starts zeroed and is compared as a full array, so leftover bytes of "Previous" behind a
    // shorter accepted name would fail the test.
    std::array<std::uint8_t, kSatelliteNameSize> expected{};
    setName(expected, c.accepted ? c.stored : std::string("Previous"));
    EXPECT_EQ(p.staged.name, expected);
    EXPECT_EQ(p.lines.size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
        EXPECT_EQ(p.lines[0], "Line 2 : Satellite Name      Error");
    }
}

const std::string k14 = "ABCDEFGHIJKLMN";
// The sheet gives UTF-8; the name is stored in code page 936.
const std::string kZhong = "中", kZhong936 = "\xD6\xD0";
// Each character takes three bytes in UTF-8 but two in code page 936, so lengths must be measured
// after conversion.
const std::string kWen = "文", kWen936 = "\xCE\xC4";

// Without fitting, the limit of 14 bytes includes the first byte: "#" and 13 letters pass, "#" and
// 14 do not. With fitting, 14 bytes are kept after it is dropped. Seven Chinese characters fill
// those exactly, but with an "a" in front they need 15, and cutting at 14 would split the last
// character, so the name ends after 13 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SatelliteName,
    ::testing::Values(
        NameCase{"HashAlone", "#", false, true, ""},
        NameCase{"Twelve", "#" + k14.substr(0, 11), false, true, k14.substr(0, 11)},
        NameCase{"Thirteen", "#" + k14.substr(0, 12), false, true, k14.substr(0, 12)},
        NameCase{"Fourteen", "#" + k14.substr(0, 13), false, true, k14.substr(0, 13)},
        NameCase{"FifteenRejected", "#" + k14, false, false, ""},
        NameCase{"FifteenFitted", "#" + k14, true, true, k14},
        NameCase{"TwentyRejected", "#" + k14 + "OPQRS", false, false, ""},
        NameCase{"TwentyFitted", "#" + k14 + "OPQRS", true, true, k14},
        NameCase{"AnyFirstByteDropped", "X Astra ", false, true, " Astra "},
        NameCase{"ChineseWhole", "#" + kZhong + kWen + kZhong + kWen + kZhong + kWen + kZhong, true,
                 true, kZhong936 + kWen936 + kZhong936 + kWen936 + kZhong936 + kWen936 + kZhong936},
        NameCase{"ChineseCutBeforeCharacter",
                 "#a" + kZhong + kWen + kZhong + kWen + kZhong + kWen + kZhong, true, true,
                 "a" + kZhong936 + kWen936 + kZhong936 + kWen936 + kZhong936 + kWen936},
        NameCase{"ChineseAfterThirteenAscii", "#" + k14.substr(0, 13) + kZhong, true, true,
                 k14.substr(0, 13)},
        NameCase{"ChineseTooLongRejected", "#" + k14.substr(0, 13) + kZhong, false, false, ""}),
    [](const auto& c) { return std::string(c.param.label); });

TEST(SatelliteRow, EveryRejectedCellLogsItsOwnLineInColumnOrder) {
    SatelliteFields before;
    const Parsed p =
        parse({"#" + k14 + "OPQRS", "x", "x", "x", "x", "x", "x", "x"}, false, before, 9);
    EXPECT_FALSE(p.accepted);
    EXPECT_EQ(p.lines, (std::vector<std::string>{
                           "Line 9 : Satellite Name      Error",
                           "Line 9 : Satellite Longitude Error",
                           "Line 9 : Satellite LocalFre1 Error",
                           "Line 9 : Satellite LocalFre2 Error",
                           "Line 9 : Satellite 12V       Error",
                           "Line 9 : Satellite 22K       Error",
                           "Line 9 : Satellite DiSEqC    Error",
                           "Line 9 : Satellite DiSEqC1.2 Error",
                       }));
}

TEST(SatelliteRow, AValidRowStagesEveryColumn) {
    const Parsed p = parse({"#Hot Bird", "130", "9750", "10600", "1", "0", "2", "1"}, false);
    EXPECT_TRUE(p.accepted);
    EXPECT_TRUE(p.lines.empty());
    EXPECT_EQ(p.staged.longitude, 130);
    EXPECT_EQ(p.staged.localFre2, 10600);
    // 12V gives 0x80, port 2 gives 0x10 and DiSEqC1.2 gives 0x04, which together make 0x94.
    EXPECT_EQ(satelliteFlags(p.staged), 0x94);
    // The current satellite takes LocalFre1, the port and the 22K switch; LocalFre2 plays no part
    // in it.
    EXPECT_EQ(currentSatelliteOf(p.staged), (CurrentSatellite{9750, 2, 0}));
}

}  // namespace
}  // namespace bintool
