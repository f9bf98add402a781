// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/display_path.h"

namespace bintool {

std::string displayPath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        const auto byte = static_cast<unsigned char>(c);
        // A C1 control in UTF-8 (U+0080 to U+009F, as Enigma2 names carry U+0086 and U+0087):
        // a window would draw a box, a terminal might obey it.
        if (byte == 0xC2 && i + 1 < path.size() &&
            static_cast<unsigned char>(path[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(path[i + 1]) <= 0x9F) {
            const auto code = static_cast<unsigned char>(path[++i]);
            shown += "\\u00";
            shown += kHex[code >> 4];
            shown += kHex[code & 0xF];
            continue;
        }
        switch (c) {
            case '\n':
                shown += "\\n";
                break;
            case '\r':
                shown += "\\r";
                break;
            case '\t':
                shown += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    shown += "\\x";
                    shown += kHex[byte >> 4];
                    shown += kHex[byte & 0xF];
                } else {
                    shown += c;
                }
        }
    }
    return shown;
}

}  // namespace bintool
