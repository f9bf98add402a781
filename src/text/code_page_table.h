// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Each accepted code page as lookup tables, made from the system's iconv when the program is
// built (generate_code_page_tables): converting a name then needs no converter to be loaded
// at run time, which cost a compose more than all of its names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "text/code_page.h"
#include "text/legacy_code_pages.h"

namespace bintool {

struct CodePageTable {
    // A letter and the mark after it that a decoder reads as one composed letter.
    struct Composition {
        char16_t letter;
        char16_t mark;
        char16_t composed;
    };
    // A character that takes three bytes: a letter and two marks.
    struct LongEncoding {
        char16_t character;
        std::array<std::uint8_t, 3> bytes;
    };

    // Decoding. U+FFFE and U+FFFF are noncharacters: no code page maps a byte to them.
    static constexpr char16_t kLeadByte = 0xFFFE;
    static constexpr char16_t kUndefined = 0xFFFF;
    // The character of each byte, kLeadByte or kUndefined.
    const char16_t* bytes;
    // The character of lead byte `b` and trail `t`: pairs[pairRow[b] * 256 + t], or kUndefined.
    // Both are null in a single-byte code page.
    const std::uint8_t* pairRow;
    const char16_t* pairs;
    // Sorted by letter, then mark; empty but in 1255 and 1258. The decoder holds each letter
    // back until it sees whether a mark follows.
    std::span<const Composition> compositions;
    // Whether a composed letter is held back for a further mark too (1255), or given out at
    // once (1258).
    bool composedJoinsAgain;

    // Encoding, the Basic Multilingual Plane only (no accepted code page holds more):
    // encoded[blockOf[c >> 8] * 256 + (c & 0xFF)] is kUnencodable, kDropped (converts to
    // nothing), kLong (see longEncodings), one byte (below 0x100) or two bytes, high first
    // (a double-byte character, or a letter and its mark).
    static constexpr std::uint16_t kLong = 0xFFFD;
    static constexpr std::uint16_t kDropped = 0xFFFE;
    static constexpr std::uint16_t kUnencodable = 0xFFFF;
    const std::uint16_t* blockOf;
    const std::uint16_t* encoded;
    std::span<const LongEncoding> longEncodings;  // sorted by character
    // Past the BMP, the characters that convert to nothing (Unicode's tag characters).
    char32_t droppedFirst;
    char32_t droppedLast;
};

// In the order of CodePage::kAccepted.
extern const std::array<CodePageTable, CodePage::kAccepted.size()> kCodePageTables;
// In the order of kLegacyCodePages, for decoding only.
extern const std::array<CodePageTable, kLegacyCodePages.size()> kLegacyCodePageTables;

}  // namespace bintool
