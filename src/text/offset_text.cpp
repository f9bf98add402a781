// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/offset_text.h"

#include <cstdio>

namespace bintool {

// Pads with zeros: 0x1F0 gives "0x0001F0", while 0x1234567 keeps all seven digits.
std::string offsetText(std::uint32_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", offset);
    return text;
}

}  // namespace bintool
