// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Unicode rules for the names that reach the receiver or a report: one composed form, case
// folding for names the user types, control codes dropped, broken UTF-8 made visible.

#include <string>
#include <string_view>

namespace bintool {

// Canonically composed (NFC): "e" + U+0301 becomes "é", so a code page that holds "é" stores
// it. CJK compatibility ideographs stay as typed, since code pages map them to bytes of their
// own. Text that is not valid UTF-8 is returned unchanged.
std::string composedText(std::string_view utf8);
// Whether a text made of such characters only is composed already: ASCII and the CJK unified
// ideographs (U+4E00 to U+9FFF), as most names are, neither decompose nor combine.
inline bool isAlwaysComposed(char32_t c) {
    return c < 0x80 || (c >= 0x4E00 && c <= 0x9FFF);
}

// Appends code point `c` (at most U+10FFFF) as UTF-8.
inline void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Composed and case folded (full Unicode folding): "ESPAÑA" and "españa" give the same text.
std::string foldedCase(std::string_view utf8);

// Without the C0 and C1 control characters (the DVB emphasis codes U+0086 and U+0087
// included) and DEL, which receivers do not show.
std::string withoutControlCodes(std::string_view utf8);

// Valid UTF-8: each byte that is no part of a well-formed sequence becomes U+FFFD.
std::string validUtf8(std::string_view bytes);

}  // namespace bintool
