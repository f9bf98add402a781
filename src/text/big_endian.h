// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Multi-byte integers in the flash image are big-endian; every codec goes through these.

#include <cstdint>
#include <span>

namespace bintool {

// The fixed extent makes the caller supply exactly two bytes: 0x12, 0x34 gives 0x1234.
inline std::uint16_t readU16BE(std::span<const std::uint8_t, 2> b) {
    return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

inline std::uint32_t readU32BE(std::span<const std::uint8_t, 4> b) {
    // Each byte is widened before its shift, as a plain byte promotes to int and 0x80 << 24 would
    // not fit one.
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           std::uint32_t{b[3]};
}

// The casts keep the low eight bits, so 0x1234 is stored as 0x12, 0x34.
inline void writeU16BE(std::span<std::uint8_t, 2> b, std::uint16_t v) {
    b[0] = static_cast<std::uint8_t>(v >> 8);
    b[1] = static_cast<std::uint8_t>(v);
}

inline void writeU32BE(std::span<std::uint8_t, 4> b, std::uint32_t v) {
    b[0] = static_cast<std::uint8_t>(v >> 24);
    b[1] = static_cast<std::uint8_t>(v >> 16);
    b[2] = static_cast<std::uint8_t>(v >> 8);
    b[3] = static_cast<std::uint8_t>(v);
}

}  // namespace bintool
