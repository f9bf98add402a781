// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <string_view>

namespace bintool {

// The import reads the sheet "Sheet1"; like the spreadsheet application, the name matches
// regardless of ASCII case.
inline bool isWantedSheet(std::string_view name) {
    constexpr std::string_view wanted = "Sheet1";
    return name.size() == wanted.size() &&
           std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) ==
                      (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b);
           });
}

}  // namespace bintool
