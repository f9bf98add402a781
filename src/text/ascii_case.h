// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names the user types (options, languages, bouquets, workbook parts) match regardless of
// ASCII case; other bytes match exactly, whatever the locale.

#include <algorithm>
#include <string_view>

namespace bintool {

inline char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
}

}  // namespace bintool
