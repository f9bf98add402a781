// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sheet/numeric_cell.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "workbook/cell_text.h"

namespace bintool {
namespace {

bool isCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

NumericCell readNumericCell(std::string_view text) {
    NumericCell cell;
    cell.digitsOnly = std::all_of(text.begin(), text.end(), isDigit);

    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate in 64 bits and stop growing once past the 32-bit range: over-long digit
    // strings saturate like strtol into a 32-bit long.
    constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kCap);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    cell.value = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    return cell;
}

NumericCell readNumericCell(double number) {
    // numberCellText shows these as their plain digits, with "-" before a negative one (-0
    // shows as "0"): the text route reads digits only when not negative, and the value
    // saturated at the 32-bit bounds. Every other number reads through its text.
    if (number == std::trunc(number) && std::fabs(number) < 1e15) {
        NumericCell cell;
        cell.digitsOnly = !(number < 0);
        cell.value = static_cast<std::int32_t>(
            std::clamp(number, double{std::numeric_limits<std::int32_t>::min()},
                       double{std::numeric_limits<std::int32_t>::max()}));
        return cell;
    }
    return readNumericCell(numberCellText(number));
}

}  // namespace bintool
