// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace bintool {

// A number as the file stores it ("9750", "1.15E+4", " 19.2"); false for anything else.
bool parseNumberText(std::string_view text, double& number);

}  // namespace bintool
