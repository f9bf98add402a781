// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/sheet/program_row.h"
#include "import_fixtures.h"

namespace bintool {
namespace {

using test::programRow;
using test::with;

// Runs ParseProgramRow on a single sheet row and checks three results together: the return value,
// the staged fields and the logged lines. The helper parse() builds a sheet around the row, lets
// the caller preset the staged fields, and returns everything in one Parsed. The suites start from
// a valid programRow() and swap one cell, so a failure belongs to that column; the last test makes
// each cell bad at once. Numeric cells are staged even when refused, whereas a refused
// polarisation or name leaves the earlier value in place.
struct Parsed {
    bool accepted = false;
    ProgramFields staged;
    std::vector<std::string> lines;
};

// `staged` is taken by value and serves both as the starting content and as the result, so a test
// can preset a field and see whether the parser overwrote it.
Parsed parse(const test::Row& row, bool autoFitNames = true, ProgramFields staged = {},
             DatabaseLayout layout = DatabaseLayout::Grouped, const CodePage& codePage = {}) {
    const SpreadsheetReader sheet = test::sheetOf({programRow(), row});
    ErrorLog log;  // not opened: it only collects the lines
    // The row under test is read as row 3, which is the number the expected log lines carry.
    RowCells cells(sheet, 3, codePage, log);
    const bool accepted = ParseProgramRow(cells, autoFitNames, layout, staged);
    return {accepted, staged, log.lines()};
}

struct NumericCase {
    char column;
    const char* text;
    bool accepted;
    unsigned staged;
    // A function that reads one field as unsigned lets a single table cover fields of different
    // types.
    unsigned (*field)(const ProgramFields&);
    const char* line;
};

unsigned fre(const ProgramFields& p) {
    return p.fre;
}
unsigned symbolRate(const ProgramFields& p) {
    return p.symbolRate;
}
unsigned videoPid(const ProgramFields& p) {
    return p.videoPid;
}
unsigned audioPid(const ProgramFields& p) {
    return p.audioPid;
}
unsigned pcrPid(const ProgramFields& p) {
    return p.pcrPid;
}
unsigned scramble(const ProgramFields& p) {
    return p.scramble;
}
unsigned hide(const ProgramFields& p) {
    return p.hide;
}
unsigned trackMode(const ProgramFields& p) {
    return p.trackMode;
}

class ProgramNumericCell : public ::testing::TestWithParam<NumericCase> {};

TEST_P(ProgramNumericCell, IsStagedBeforeItIsTested) {
    const NumericCase& c = GetParam();
    // The other nine cells stay valid, so a refused case must log exactly one line.
    const Parsed p = parse(with(programRow(), c.column, c.text));
    EXPECT_EQ(p.accepted, c.accepted);
    // Checked for refused cells as well: the narrowed value is stored before the range test, so a
    // caller must not use the staged fields unless the row was accepted.
    EXPECT_EQ(c.field(p.staged), c.staged);
    if (c.accepted) {
        EXPECT_TRUE(p.lines.empty());
    } else {
        EXPECT_EQ(p.lines, std::vector<std::string>{c.line});
    }
}

constexpr const char* kFre = "Line 3 : Program Fre        Error";
constexpr const char* kSym = "Line 3 : Program SymbolRate Error";
constexpr const char* kVid = "Line 3 : Program VideoPid   Error";
// Four spaces before "Error", one more than the flat layout writes; parse() uses the grouped
// layout by default.
constexpr const char* kAud = "Line 3 : Program AudioPid    Error";
constexpr const char* kPcr = "Line 3 : Program PcrPid     Error";
constexpr const char* kScr = "Line 3 : Program Scramble   Error";
constexpr const char* kHid = "Line 3 : Program Hide       Error";
constexpr const char* kTrk = "Line 3 : Program TrackMode  Error";

// The range test looks at the full converted value, not the staged one. "68536" stages 68536 -
// 65536 = 3000, a valid frequency, and is still refused; "99999" stages 34463 and "9000" in a PID
// stages 9000 - 8192 = 808. "11778.5" and "1.0" convert to numbers in range but fail the digit
// test. An empty cell converts to 0 and passes that test, so it is accepted for a PID, where 0 is
// allowed, and refused for frequency and symbol rate, which start at 3000 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramNumericCell,
    ::testing::Values(NumericCase{'B', "2999", false, 2999, fre, kFre},
                      NumericCase{'B', "3000", true, 3000, fre, kFre},
                      NumericCase{'B', "13450", true, 13450, fre, kFre},
                      NumericCase{'B', "13451", false, 13451, fre, kFre},
                      NumericCase{'B', "", false, 0, fre, kFre},
                      NumericCase{'B', "68536", false, 3000, fre, kFre},
                      NumericCase{'B', "11778.5", false, 11778, fre, kFre},
                      NumericCase{'C', "", false, 0, symbolRate, kSym},
                      NumericCase{'C', "0", false, 0, symbolRate, kSym},
                      NumericCase{'C', "1", true, 1, symbolRate, kSym},
                      NumericCase{'C', "45000", true, 45000, symbolRate, kSym},
                      NumericCase{'C', "45001", false, 45001, symbolRate, kSym},
                      NumericCase{'C', "99999", false, 34463, symbolRate, kSym},
                      NumericCase{'E', "8191", true, 8191, videoPid, kVid},
                      NumericCase{'E', "8192", false, 0, videoPid, kVid},
                      NumericCase{'E', "8193", false, 1, videoPid, kVid},
                      NumericCase{'E', "", true, 0, videoPid, kVid},
                      NumericCase{'F', "650", true, 650, audioPid, kAud},
                      NumericCase{'F', "8192", false, 0, audioPid, kAud},
                      NumericCase{'G', "9000", false, 808, pcrPid, kPcr},
                      NumericCase{'H', "2", false, 0, scramble, kScr},
                      NumericCase{'H', "01", true, 1, scramble, kScr},
                      NumericCase{'I', "1", true, 1, hide, kHid},
                      NumericCase{'I', "-1", false, 1, hide, kHid},
                      NumericCase{'J', "1", true, 1, trackMode, kTrk},
                      NumericCase{'J', "1.0", false, 1, trackMode, kTrk}));

// `before` is the bit already staged and `after` the one expected. Accepted cases set them to
// opposite values, so a parser that writes nothing would fail. `label` names the test, because
// several texts are empty or not ASCII and GoogleTest names must be neither.
struct PolarCase {
    const char* label;
    std::string text;
    std::uint8_t before;
    bool accepted;
    std::uint8_t after;
    unsigned codePage = CodePage::kDefaultNumber;
};

class ProgramPolarisation : public ::testing::TestWithParam<PolarCase> {};

TEST_P(ProgramPolarisation, HWinsOverVAndAMissingLetterKeepsThePreviousBit) {
    const PolarCase& c = GetParam();
    ProgramFields before;
    before.polarisation = c.before;
    // The code page is dereferenced unchecked, so a case may only use a number that
    // CodePage::fromNumber knows.
    const Parsed p = parse(with(programRow(), 'D', c.text), true, before, DatabaseLayout::Grouped,
                           *CodePage::fromNumber(c.codePage));
    EXPECT_EQ(p.accepted, c.accepted);
    EXPECT_EQ(p.staged.polarisation, c.after);
    if (!c.accepted) {
        EXPECT_EQ(p.lines, std::vector<std::string>{"Line 3 : Program Polar      Error"});
    }
}

// The order of the letters does not matter: "VH" and "Vh" both give 0, since an H of either case
// is preferred to a V. The half-width katakana takes a single byte in code page 932, so the V
// after it is a letter of its own and counts, unlike a V that is the second half of a character.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramPolarisation,
    ::testing::Values(
        PolarCase{"H", "H", 1, true, 0}, PolarCase{"h", "h", 1, true, 0},
        PolarCase{"Horizontal", "Horizontal", 1, true, 0}, PolarCase{"V", "V", 0, true, 1},
        PolarCase{"v", "v", 0, true, 1}, PolarCase{"vertical", "vertical", 0, true, 1},
        PolarCase{"VThenH", "VH", 1, true, 0}, PolarCase{"LowerHAfterUpperV", "Vh", 1, true, 0},
        PolarCase{"EmptyKeepsOne", "", 1, false, 1}, PolarCase{"EmptyKeepsZero", "", 0, false, 0},
        PolarCase{"OtherLetters", "L", 1, false, 1},
        // Each of these is one double-byte character whose second byte is "V" in its code page.
        PolarCase{"TrailByteIsNoLetter", "乂", 0, false, 0},
        PolarCase{"LetterAfterDoubleByte", "乂V", 0, true, 1},
        PolarCase{"Chinese", "水平", 1, false, 1},
        PolarCase{"JapaneseTrailByteIsNoLetter", "シ", 0, false, 0, 932},
        PolarCase{"TraditionalChineseTrailByteIsNoLetter", "丈", 0, false, 0, 950},
        PolarCase{"KoreanTrailByteIsNoLetter", "갫", 0, false, 0, 949},
        PolarCase{"JapaneseHalfWidthThenV", "ｼV", 0, true, 1, 932}),
    [](const auto& c) { return std::string(c.param.label); });

// `stored` is the expected name in code page bytes. It is not looked at for refused cases, which
// is why they leave it empty.
struct NameCase {
    const char* label;
    std::string text;
    bool autoFitNames;
    bool accepted;
    std::string stored;
};

class ProgramName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProgramName, KeepsTheFirstByteAndFitsTwelve) {
    const NameCase& c = GetParam();
    ProgramFields before;
    // Presetting a name shows that a refused cell leaves it untouched, unlike the numeric cells.
    setName(before.name, "Previous");
    const Parsed p = parse(with(programRow(), 'A', c.text), c.autoFitNames, before);
    EXPECT_EQ(p.accepted, c.accepted);
    // The array starts zeroed and is compared whole, so bytes of "Previous" left behind a shorter
    // or empty name would be noticed.
    std::array<std::uint8_t, kProgramNameLimit> expected{};
    setName(expected, c.accepted ? c.stored : std::string("Previous"));
    EXPECT_EQ(p.staged.name, expected);
    if (!c.accepted) {
        EXPECT_EQ(p.lines, std::vector<std::string>{"Line 3 : Program Name       Error"});
    }
}

const std::string k20 = "ABCDEFGHIJKLMNOPQRST";
// The sheet gives UTF-8; the name is stored in code page 936.
const std::string kZhong = "中", kZhong936 = "\xD6\xD0";

// The limit of twelve counts bytes after conversion. Six Chinese characters take 18 bytes in UTF-8
// but 12 in code page 936, so they pass without fitting. Eleven letters and one such character
// make 13 bytes; a cut at 12 would split the character, so fitting drops it whole and keeps 11
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramName,
    ::testing::Values(
        NameCase{"Empty", "", false, true, ""},
        NameCase{"Twelve", k20.substr(0, 12), false, true, k20.substr(0, 12)},
        NameCase{"ThirteenRejected", k20.substr(0, 13), false, false, ""},
        NameCase{"ThirteenFitted", k20.substr(0, 13), true, true, k20.substr(0, 12)},
        NameCase{"FourteenFitted", k20.substr(0, 14), true, true, k20.substr(0, 12)},
        NameCase{"FifteenFitted", k20.substr(0, 15), true, true, k20.substr(0, 12)},
        NameCase{"TwentyRejected", k20, false, false, ""},
        NameCase{"TwentyFitted", k20, true, true, k20.substr(0, 12)},
        NameCase{"SpacesKept", " CCTV 1 ", false, true, " CCTV 1 "},
        NameCase{"ChineseWhole", kZhong + kZhong + kZhong + kZhong + kZhong + kZhong, false, true,
                 kZhong936 + kZhong936 + kZhong936 + kZhong936 + kZhong936 + kZhong936},
        NameCase{"ChineseCutBeforeCharacter", k20.substr(0, 11) + kZhong, true, true,
                 k20.substr(0, 11)},
        NameCase{"ChineseTooLongRejected", k20.substr(0, 11) + kZhong, false, false, ""}),
    [](const auto& c) { return std::string(c.param.label); });

TEST(ProgramRow, EveryRejectedCellLogsItsOwnLineInColumnOrder) {
    // With fitting off the 20-letter name is too long, and "x" is neither a digit nor a
    // polarisation letter, so all ten cells fail. Parsing must go on after the first failure for
    // ten lines to appear.
    const test::Row allBad{k20, "x", "x", "x", "x", "x", "x", "x", "x", "x"};
    const std::vector<std::string> grouped{
        "Line 3 : Program Name       Error", "Line 3 : Program Fre        Error",
        "Line 3 : Program SymbolRate Error", "Line 3 : Program Polar      Error",
        "Line 3 : Program VideoPid   Error", "Line 3 : Program AudioPid    Error",
        "Line 3 : Program PcrPid     Error", "Line 3 : Program Scramble   Error",
        "Line 3 : Program Hide       Error", "Line 3 : Program TrackMode  Error",
    };
    std::vector<std::string> flat = grouped;
    // The layouts differ in this one line: flat writes three spaces after AudioPid, grouped four.
    flat[5] = "Line 3 : Program AudioPid   Error";

    const Parsed g = parse(allBad, false, {}, DatabaseLayout::Grouped);
    EXPECT_FALSE(g.accepted);
    EXPECT_EQ(g.lines, grouped);
    const Parsed f = parse(allBad, false, {}, DatabaseLayout::Flat);
    EXPECT_FALSE(f.accepted);
    EXPECT_EQ(f.lines, flat);
}

}  // namespace
}  // namespace bintool
