#pragma once
// The receiver's 8-bit texts (software version, channel names) are code page 936 (GBK).

#include <cstddef>
#include <string>
#include <string_view>

namespace bintool {

// The first byte of a double-byte character; the byte after it is never a character itself.
inline bool isCp936LeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

// Bytes that are not valid code page 936 come out as U+FFFD, so any block can be shown.
std::string cp936ToUtf8(std::string_view cp936);

// A character the code page cannot hold becomes "?". `lossy`, when given, tells whether
// that happened.
std::string utf8ToCp936(std::string_view utf8, bool* lossy = nullptr);

// The longest prefix of at most maxBytes bytes that does not split a double-byte character.
std::string_view cutCp936(std::string_view cp936, std::size_t maxBytes);

}  // namespace bintool
