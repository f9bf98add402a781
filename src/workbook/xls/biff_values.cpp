// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/xls/biff_values.h"

#include <bit>

#include "workbook/xls/little_endian.h"

namespace bintool::biff {
namespace {

constexpr std::uint32_t kRkTimes100 = 0x1;
constexpr std::uint32_t kRkInteger = 0x2;
constexpr std::uint32_t kRkValueMask = 0xFFFFFFFC;

// A non-number result: type byte first, a value byte at 2, and 0xFFFF in the top bytes,
// where a double would have its exponent.
constexpr std::size_t kResultTypeOffset = 0;
constexpr std::size_t kResultValueOffset = 2;
constexpr std::uint16_t kResultNotNumber = 0xFFFF;
constexpr std::uint8_t kResultString = 0;
constexpr std::uint8_t kResultBoolean = 1;
constexpr std::uint8_t kResultError = 2;
constexpr std::uint8_t kResultEmptyText = 3;

}  // namespace

double decodeRk(std::uint32_t rk) {
    double value = 0;
    if ((rk & kRkInteger) != 0) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        value = std::bit_cast<double>(std::uint64_t{rk & kRkValueMask} << 32);
    }
    return (rk & kRkTimes100) != 0 ? value / 100 : value;
}

FormulaResult decodeFormulaResult(std::span<const std::uint8_t, kFormulaResultSize> bytes) {
    FormulaResult result;
    if (readU16LE(bytes.last<2>()) != kResultNotNumber) {
        result.number = readF64LE(bytes);
        return result;
    }
    result.code = bytes[kResultValueOffset];
    switch (bytes[kResultTypeOffset]) {
        case kResultString:
            result.kind = FormulaResult::Kind::String;
            break;
        case kResultBoolean:
            result.kind = FormulaResult::Kind::Boolean;
            break;
        case kResultError:
            result.kind = FormulaResult::Kind::Error;
            break;
        case kResultEmptyText:
            result.kind = FormulaResult::Kind::EmptyText;
            break;
        default:
            result.kind = FormulaResult::Kind::Error;
            break;
    }
    return result;
}

}  // namespace bintool::biff
