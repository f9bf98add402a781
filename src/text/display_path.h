// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace bintool {

// A path as messages show it: control characters become escapes ("\n", "\t", "\x1B", and
// "\u0086" for a C1 control in UTF-8), so a file name cannot start a line of its own in a
// message nor show as a box; every other byte stays as it is.
std::string displayPath(std::string_view path);

}  // namespace bintool
