// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ZIP records this reader and writer use: signatures, sizes and field offsets, named once.
// All fields are little-endian.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bintool::zip_layout {

// Local file header.
inline constexpr std::uint32_t kLocalSignature = 0x04034b50;
inline constexpr std::size_t kLocalBytes = 30;
inline constexpr std::size_t kLocalNameLength = 26;
inline constexpr std::size_t kLocalExtraLength = 28;

// Central directory entry.
inline constexpr std::uint32_t kEntrySignature = 0x02014b50;
inline constexpr std::size_t kEntryBytes = 46;
inline constexpr std::size_t kEntryFlags = 8;
inline constexpr std::size_t kEntryMethod = 10;
inline constexpr std::size_t kEntryCrc = 16;
inline constexpr std::size_t kEntryPackedSize = 20;
inline constexpr std::size_t kEntrySize = 24;
inline constexpr std::size_t kEntryNameLength = 28;
inline constexpr std::size_t kEntryExtraLength = 30;
inline constexpr std::size_t kEntryCommentLength = 32;
inline constexpr std::size_t kEntryLocalOffset = 42;

// End of central directory record.
inline constexpr std::uint32_t kEndSignature = 0x06054b50;
inline constexpr std::size_t kEndBytes = 22;
inline constexpr std::size_t kEndDiskNumber = 4;
inline constexpr std::size_t kEndDirectoryDisk = 6;
inline constexpr std::size_t kEndEntries = 10;
inline constexpr std::size_t kEndDirectorySize = 12;
inline constexpr std::size_t kEndDirectoryOffset = 16;

// ZIP64 end record, its locator, and the extra field of an entry.
inline constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
inline constexpr std::size_t kZip64EndBytes = 56;
inline constexpr std::size_t kZip64EndEntries = 32;
inline constexpr std::size_t kZip64EndDirectorySize = 40;
inline constexpr std::size_t kZip64EndDirectoryOffset = 48;
inline constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
inline constexpr std::size_t kZip64LocatorBytes = 20;
inline constexpr std::size_t kZip64LocatorEndOffset = 8;
inline constexpr std::uint16_t kZip64ExtraId = 0x0001;

inline constexpr std::uint16_t kFlagEncrypted = 0x0001;
inline constexpr std::uint16_t kFlagUtf8Names = 0x0800;

// A field at an offset the caller has checked.
inline std::uint64_t le(std::span<const std::uint8_t> bytes, std::uint64_t at, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + static_cast<std::uint64_t>(i)];
    }
    return value;
}

inline bool fits(std::span<const std::uint8_t> bytes, std::uint64_t at, std::uint64_t length) {
    return at <= bytes.size() && length <= bytes.size() - at;
}

inline void putLe(std::vector<std::uint8_t>& out, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace bintool::zip_layout
