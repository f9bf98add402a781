// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/cell_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace bintool {
namespace {

bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at the start of `text`, 0 when it is not one
// (stray or missing continuation bytes, overlong forms, surrogates, past U+10FFFF).
std::size_t validUtf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;  // allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuationByte(byte(i))) {
            return 0;
        }
    }
    return length;
}

// The digits and decimal exponent of `value` (d.ddd…e±x, no sign): the shortest form that reads
// back as the same double when it has at most 15 digits (then it is also the rounding to 15),
// else the value rounded to 15.
void significantDigits(double value, std::string& digits, int& exponent) {
    char text[64];
    const auto scientific = [&](auto... precision) {
        const char* end = std::to_chars(text, text + sizeof text, value,
                                        std::chars_format::scientific, precision...)
                              .ptr;
        const std::string_view written(text, static_cast<std::size_t>(end - text));
        const std::size_t mark = written.find('e');
        digits.assign(1, written[0]);
        if (mark > 1) {
            digits.append(written.substr(2, mark - 2));  // past the point
        }
        const std::string_view power = written.substr(mark + (written[mark + 1] == '+' ? 2 : 1));
        std::from_chars(power.data(), power.data() + power.size(), exponent);
    };
    // Below the normal range a double holds fewer digits than 15, so its shortest form is not
    // its 15-digit rounding.
    if (value < std::numeric_limits<double>::min()) {
        scientific(14);
    } else {
        scientific();
        if (digits.size() > 15) {
            scientific(14);
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
}

}  // namespace

std::string numberCellText(double value) {
    if (!std::isfinite(value)) {
        return "#NUM!";
    }
    char text[64];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        const auto whole = static_cast<long long>(value);  // -0.0 becomes 0
        return std::string(text, std::to_chars(text, text + sizeof text, whole).ptr);
    }
    // As "%.15G" prints it: plain digits for exponents -4 … 14, else d.dddE±xx.
    std::string digits;
    int exponent = 0;
    significantDigits(std::fabs(value), digits, exponent);
    std::string out = value < 0 ? "-" : "";
    if (exponent < -4 || exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const auto point = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= point) {
            out += digits;
            out.append(point - digits.size(), '0');
        } else {
            out.append(digits, 0, point);
            out += '.';
            out.append(digits, point);
        }
    }
    return out;
}

std::string booleanCellText(bool value) {
    return value ? "TRUE" : "FALSE";
}

std::string errorCellText(unsigned biffErrorCode) {
    switch (biffErrorCode) {
        case 0x00:
            return "#NULL!";
        case 0x07:
            return "#DIV/0!";
        case 0x0F:
            return "#VALUE!";
        case 0x17:
            return "#REF!";
        case 0x1D:
            return "#NAME?";
        case 0x24:
            return "#NUM!";
        default:
            return "#N/A";
    }
}

bool isValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = validUtf8Length(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

std::string validUtf8CellText(std::string_view utf8) {
    // Most cells are plain ASCII.
    if (std::all_of(utf8.begin(), utf8.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(utf8);
    }
    std::string valid;
    valid.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t length = validUtf8Length(utf8);
        if (length == 0) {
            valid += "\xEF\xBF\xBD";
            utf8.remove_prefix(1);
        } else {
            valid.append(utf8.substr(0, length));
            utf8.remove_prefix(length);
        }
    }
    return valid;
}

}  // namespace bintool
