// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace bintool {

// An image offset as reports and the window show it: "0x" and six hex digits.
std::string offsetText(std::uint32_t offset);

}  // namespace bintool
