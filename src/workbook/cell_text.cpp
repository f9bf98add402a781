#include "workbook/cell_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "text/cp936.h"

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

}  // namespace

std::string numberCellText(double value) {
    if (!std::isfinite(value)) {
        return "#NUM!";
    }
    char text[64];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
        return std::strcmp(text, "-0") == 0 ? "0" : text;
    }
    std::snprintf(text, sizeof text, "%.15G", value);
    return text;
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

std::string cp936CellText(std::string_view utf8) {
    // Most cells are plain ASCII, which code page 936 holds unchanged.
    if (std::all_of(utf8.begin(), utf8.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(utf8);
    }
    std::string valid;
    valid.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t length = validUtf8Length(utf8);
        if (length == 0) {
            valid += '?';
            utf8.remove_prefix(1);
        } else {
            valid.append(utf8.substr(0, length));
            utf8.remove_prefix(length);
        }
    }
    return utf8ToCp936(valid);
}

}  // namespace bintool
