// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every integer and float in a .xls workbook stream is little-endian; all BIFF code reads
// through these.

#include <bit>
#include <cstdint>
#include <span>

namespace bintool {

inline std::uint16_t readU16LE(std::span<const std::uint8_t, 2> b) {
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

inline std::uint32_t readU32LE(std::span<const std::uint8_t, 4> b) {
    return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) |
           (std::uint32_t{b[3]} << 24);
}

inline std::uint64_t readU64LE(std::span<const std::uint8_t, 8> b) {
    return std::uint64_t{readU32LE(b.first<4>())} | (std::uint64_t{readU32LE(b.last<4>())} << 32);
}

inline double readF64LE(std::span<const std::uint8_t, 8> b) {
    return std::bit_cast<double>(readU64LE(b));
}

}  // namespace bintool
