// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names the user types (options, languages, bouquets, workbook parts) match regardless of
// ASCII case; other bytes match exactly, whatever the locale.

#include <algorithm>
#include <string_view>

namespace bintool {

inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace bintool
