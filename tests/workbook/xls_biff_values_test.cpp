// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "workbook/xls/biff_values.h"

namespace bintool::biff {
namespace {

// Checks decodeRk and decodeFormulaResult on values worked out by hand, with no workbook around
// them. An RkCase pairs an encoded 32-bit number with the double it must give, and one loop runs
// the table. Formula results are separate 8-byte arrays, checked for their kind and, where one is
// carried, their number or code.
struct RkCase {
    std::uint32_t rk;
    double value;
};

// Bit 1 marks a signed integer in the upper 30 bits, and bit 0 a division by 100: (1177850 << 2) |
// 3 gives 1177850 / 100 = 11778.5.
TEST(BiffRk, DecodesBothFlags) {
    const RkCase cases[] = {
        {(9750u << 2) | 0x2, 9750},                                       // integer
        {(1177850u << 2) | 0x3, 11778.5},                                 // integer / 100
        {static_cast<std::uint32_t>(-5 << 2) | 0x2, -5},                  // negative integer
        {static_cast<std::uint32_t>(-536870912 << 2) | 0x2, -536870912},  // smallest
        {0x3FE00000, 0.5},                                                // upper bits of a double
        {0x3FF00000 | 0x1, 0.01},                                         // double / 100
        {0xC0590000, -100},
    };
    for (const RkCase& c : cases) {
        EXPECT_DOUBLE_EQ(decodeRk(c.rk), c.value) << std::hex << c.rk;
    }
}

TEST(BiffFormulaResult, TellsNumbersFromOtherResults) {
    using Kind = FormulaResult::Kind;
    // 19.2 as a double, then the four non-number forms: type byte, value byte, 0xFFFF.
    const std::array<std::uint8_t, 8> number{0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x40};
    // The last two bytes form 0x4033, not 0xFFFF, so all eight are one little-endian double.
    EXPECT_EQ(decodeFormulaResult(number).kind, Kind::Number);
    EXPECT_DOUBLE_EQ(decodeFormulaResult(number).number, 19.2);

    const std::array<std::uint8_t, 8> text{0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    const std::array<std::uint8_t, 8> boolean{1, 0, 1, 0, 0, 0, 0xFF, 0xFF};
    const std::array<std::uint8_t, 8> error{2, 0, 0x2A, 0, 0, 0, 0xFF, 0xFF};
    const std::array<std::uint8_t, 8> empty{3, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    EXPECT_EQ(decodeFormulaResult(text).kind, Kind::String);
    EXPECT_EQ(decodeFormulaResult(boolean).kind, Kind::Boolean);
    EXPECT_EQ(decodeFormulaResult(boolean).code, 1);
    EXPECT_EQ(decodeFormulaResult(error).kind, Kind::Error);
    EXPECT_EQ(decodeFormulaResult(error).code, 0x2A);
    EXPECT_EQ(decodeFormulaResult(empty).kind, Kind::EmptyText);
}

}  // namespace
}  // namespace bintool::biff
