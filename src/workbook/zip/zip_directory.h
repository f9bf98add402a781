// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ZIP's central directory, read in memory in one pass. Its sizes are the file's word, not a
// fact: readers of an entry check them as they unpack.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bintool {

inline constexpr std::uint16_t kZipStored = 0;
inline constexpr std::uint16_t kZipDeflated = 8;
inline constexpr std::uint16_t kZipEncrypted = 0xFFFF;  // a method no entry names

struct ZipEntry {
    std::string path;  // "/" between folders, without a leading "/" or "./"
    bool folder = false;
    std::uint64_t offset = 0;  // its local header (a tar's member: its data)
    std::uint64_t size = 0;    // unpacked
    std::uint64_t packedSize = 0;
    std::uint32_t crc = 0;
    std::uint16_t method = kZipStored;
};

// The directory in its order. False with a reason when it cannot be read or lists more than
// maxEntries entries (told before any entry is looked at).
bool readZipDirectory(std::span<const std::uint8_t> zip, std::size_t maxEntries,
                      std::vector<ZipEntry>& entries, std::string& reason);

// "a/./b/" as "a/b": the form entry paths are kept in.
std::string entryPath(std::string_view raw);

}  // namespace bintool
