// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cell values as BIFF stores them in number cells and formula results.

#include <cstdint>
#include <span>

namespace bintool::biff {

// An RK value: bit 0 asks for a division by 100, bit 1 says the upper 30 bits are a signed
// integer; otherwise they are the upper 30 bits of an IEEE double.
double decodeRk(std::uint32_t rk);

inline constexpr std::size_t kFormulaResultSize = 8;

// The cached result of a FORMULA record.
struct FormulaResult {
    enum class Kind { Number, String, Boolean, Error, EmptyText };
    Kind kind = Kind::Number;
    double number = 0;      // Number
    std::uint8_t code = 0;  // Boolean (0/1) or the error code
};
// Kind::String means the text follows in a STRING record.
FormulaResult decodeFormulaResult(std::span<const std::uint8_t, kFormulaResultSize> bytes);

}  // namespace bintool::biff
