// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Each accepted code page as lookup tables, made from the system's iconv when the program is
// built (generate_code_page_tables): converting a name then needs no converter to be loaded
// at run time, which cost a compose more than all of its names.

#include <array>
#include <cstddef>
#include <cstdint>

#include "text/code_page.h"

namespace bintool {

struct CodePageTable {
    // Decoding. U+FFFE and U+FFFF are noncharacters: no code page maps a byte to them.
    static constexpr char16_t kLeadByte = 0xFFFE;
    static constexpr char16_t kUndefined = 0xFFFF;
    // The character of each byte, kLeadByte or kUndefined.
    const char16_t* bytes;
    // The character of lead byte `b` and trail `t`: pairs[pairRow[b] * 256 + t], or kUndefined.
    // Both are null in a single-byte code page.
    const std::uint8_t* pairRow;
    const char16_t* pairs;
    // The converters join a letter with a mark that follows it and split letters into a
    // letter and marks (1255, 1258): they hold characters back, which a table cannot, so
    // iconv converts these code pages and the encoding tables below are null.
    bool joinsMarks;

    // Encoding, the Basic Multilingual Plane only (no accepted code page holds more):
    // encoded[blockOf[c >> 8] * 256 + (c & 0xFF)] is kUnencodable, kDropped (converts to
    // nothing), one byte (below 0x100) or two bytes, high first.
    static constexpr std::uint16_t kDropped = 0xFFFE;
    static constexpr std::uint16_t kUnencodable = 0xFFFF;
    const std::uint16_t* blockOf;
    const std::uint16_t* encoded;
    // Past the BMP, the characters that convert to nothing (Unicode's tag characters).
    char32_t droppedFirst;
    char32_t droppedLast;
};

// In the order of CodePage::kAccepted.
extern const std::array<CodePageTable, CodePage::kAccepted.size()> kCodePageTables;

}  // namespace bintool
