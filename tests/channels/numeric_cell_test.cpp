// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/sheet/numeric_cell.h"

namespace bintool {
namespace {

// Checks how the text of a sheet cell becomes a number, in two stages. The parameterised suite
// passes each case's text to readNumericCell and compares the converted value and the digit flag
// separately, because neither follows from the other: an empty text gives 0 with the flag set,
// while "19.2" gives 19 with it clear. A second test covers the helpers that narrow a converted
// value to its low 16, 13, 3 or 1 bits.
struct ConversionCase {
    const char* text;
    std::int32_t value;
    bool digitsOnly;
};

class NumericCellConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(NumericCellConversion, FollowsTheCLibraryRuleAndTestsEveryByte) {
    const NumericCell cell = readNumericCell(GetParam().text);
    EXPECT_EQ(cell.value, GetParam().value);
    EXPECT_EQ(cell.digitsOnly, GetParam().digitsOnly);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumericCellConversion,
    ::testing::Values(ConversionCase{"", 0, true},                 // empty passes the digit test
                      ConversionCase{"9750", 9750, true},          //
                      ConversionCase{"09750", 9750, true},         // leading zero
                      ConversionCase{"19.2", 19, false},           // stops at the point
                      ConversionCase{"-5", -5, false},             // the sign is no digit
                      ConversionCase{"+7", 7, false},              //
                      ConversionCase{" \t\r\n\v\f12", 12, false},  // white space skipped
                      ConversionCase{"12 ", 12, false},            //
                      ConversionCase{"abc", 0, false},             // no digits
                      ConversionCase{"- 5", 0, false},             // sign, then no digit
                      ConversionCase{"2147483647", 2147483647, true},   //
                      ConversionCase{"99999999999", 2147483647, true},  // saturates
                      ConversionCase{"-99999999999", -2147483647 - 1, false},
                      ConversionCase{"99999999999999999999999", 2147483647, true},
                      ConversionCase{"000000000000000000000070686", 70686, true}));

TEST(NumericCellStaging, KeepsTheLowBitsOfTheConvertedValue) {
    // 70686 - 65536 = 5150: bits above the sixteenth are dropped without a sign, so a narrowed
    // value can look plausible though the cell was far out of range.
    EXPECT_EQ(low16(70686), 5150);
    EXPECT_EQ(low16(68536), 3000);
    // A negative value wraps round: 65536 - 5 = 65531.
    EXPECT_EQ(low16(-5), 65531);
    // 8192 is 2 to the 13th, the first value that needs a fourteenth bit, so nothing of it is
    // left.
    EXPECT_EQ(low13(8192), 0);
    EXPECT_EQ(low13(8193), 1);
    EXPECT_EQ(low3(6), 6);
    EXPECT_EQ(low3(8), 0);
    EXPECT_EQ(lowBit(2), 0);
    EXPECT_EQ(lowBit(-1), 1);
}

}  // namespace
}  // namespace bintool
