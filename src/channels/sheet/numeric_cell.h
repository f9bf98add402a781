// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rule every numeric cell of both row kinds follows: convert, stage, digit test, range
// test.

#include <cstdint>
#include <string_view>

namespace bintool {

struct NumericCell {
    // The C library's decimal conversion: leading white space, an optional sign, digits up
    // to the first other byte; 0 without digits; saturated at the signed 32-bit bounds.
    std::int32_t value = 0;
    // Every byte is "0"…"9"; the empty text passes.
    bool digitsOnly = true;
};

NumericCell readNumericCell(std::string_view text);
// A cell the file holds as a number: the same result as the text the sheet shows for it
// (numberCellText), without making that text for the whole numbers a channel sheet holds.
NumericCell readNumericCell(double number);

// Staging: how much of the converted value a field keeps.
inline std::uint16_t low16(std::int32_t v) {
    return static_cast<std::uint16_t>(v);
}
inline std::uint16_t low13(std::int32_t v) {
    return static_cast<std::uint16_t>(v & 0x1FFF);
}
inline std::uint8_t low3(std::int32_t v) {
    return static_cast<std::uint8_t>(v & 0x7);
}
inline std::uint8_t lowBit(std::int32_t v) {
    return static_cast<std::uint8_t>(v & 0x1);
}

// Range tests take the whole converted value: a typo past 65,535 must not pass as the
// value its low bits happen to spell.
inline auto convertedAtMost(std::int32_t limit) {
    return [limit](std::int32_t converted) { return converted <= limit; };
}
inline auto convertedWithin(std::int32_t low, std::int32_t high) {
    return [low, high](std::int32_t converted) { return converted >= low && converted <= high; };
}

}  // namespace bintool
