// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/longitude_text.h"

#include <cctype>

namespace bintool {
namespace {

constexpr unsigned kFullCircle = 3600;
constexpr unsigned kHalfCircle = 1800;
constexpr std::string_view kDegreeSign = "\xC2\xB0";

std::string tenths(unsigned value) {
    return std::to_string(value / 10) + "." + std::to_string(value % 10);
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Digits with at most one decimal place, as tenths; nothing for anything else.
std::optional<unsigned> parseTenths(std::string_view text, bool& hadPoint) {
    unsigned whole = 0;
    std::size_t i = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        whole = whole * 10 + static_cast<unsigned>(text[i] - '0');
        if (whole > 100000) {
            return std::nullopt;
        }
    }
    if (i == 0) {
        return std::nullopt;
    }
    unsigned fraction = 0;
    hadPoint = i < text.size() && text[i] == '.';
    if (hadPoint) {
        ++i;
        if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            fraction = static_cast<unsigned>(text[i] - '0');
            ++i;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return whole * 10 + fraction;
}

}  // namespace

std::string longitudeText(unsigned tenthsEast) {
    if (tenthsEast > kHalfCircle && tenthsEast <= kFullCircle) {
        return tenths(kFullCircle - tenthsEast) + std::string(kDegreeSign) + "W";
    }
    return tenths(tenthsEast) + std::string(kDegreeSign) + "E";
}

std::optional<unsigned> parseLongitude(std::string_view text) {
    text = trimmed(text);
    char side = 0;
    if (!text.empty() && std::isalpha(static_cast<unsigned char>(text.back()))) {
        side = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
        text = trimmed(text.substr(0, text.size() - 1));
        if (text.ends_with(kDegreeSign)) {
            text = trimmed(text.substr(0, text.size() - kDegreeSign.size()));
        }
        if (side != 'E' && side != 'W') {
            return std::nullopt;
        }
    }
    bool hadPoint = false;
    const std::optional<unsigned> value = parseTenths(text, hadPoint);
    if (!value) {
        return std::nullopt;
    }
    if (side == 0) {
        // A bare number is the stored value, unless it has a decimal point (degrees east).
        return hadPoint ? *value : *value / 10;
    }
    if (side == 'W') {
        return *value <= kFullCircle ? std::optional<unsigned>(kFullCircle - *value) : std::nullopt;
    }
    return *value;
}

}  // namespace bintool
