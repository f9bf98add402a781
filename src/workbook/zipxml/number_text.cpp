// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/zipxml/number_text.h"

#include <charconv>
#include <cmath>

namespace bintool {

// Trims XML white space and one leading plus sign, which from_chars would refuse, then asks that
// the rest be one finite number.
bool parseNumberText(std::string_view text, double& number) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    // The whole text must be used up, so "12x" fails; isfinite turns away "inf" and "nan", which
    // from_chars accepts.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(number);
}

}  // namespace bintool
