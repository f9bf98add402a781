// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The members of a settings pack (.zip, or .tar inside a gzip stream), listed and read in
// memory, in time linear in the pack: every member's CRC-32 and the gzip trailer are checked.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bintool {

// Members looked at before a pack counts as hostile; settings packs hold a few hundred.
inline constexpr std::size_t kMaxPackMembers = 100000;

struct PackMember {
    std::string path;  // "/" between folders, without a leading "/" or "./"
    bool folder = false;
    std::uint64_t offset = 0;      // zip: its local header; tar: its data
    std::uint64_t size = 0;        // unpacked
    std::uint64_t packedSize = 0;  // zip
    std::uint32_t crc = 0;         // zip
    std::uint16_t method = 0;      // zip: 0 stored, 8 deflated
};

// The ZIP's central directory in its order. False with a reason when it cannot be read or
// lists more than kMaxPackMembers members (told before any member is looked at).
bool readZipDirectory(std::span<const std::uint8_t> zip, std::vector<PackMember>& members,
                      std::string& reason);
// One member, unpacked and checked against its size and CRC-32. False with a reason.
bool readZipMember(std::span<const std::uint8_t> zip, const PackMember& member, std::string& bytes,
                   std::string& reason);

// A whole gzip stream unpacked, its trailer (CRC-32 and length) checked. False with a reason
// when it is damaged, cut short or would unpack to more than `maxBytes`.
bool gunzip(std::span<const std::uint8_t> gz, std::uint64_t maxBytes,
            std::vector<std::uint8_t>& out, std::string& reason);
// The tar's members in its order (regular files and folders; links and others are left out).
bool readTarDirectory(std::span<const std::uint8_t> tar, std::vector<PackMember>& members,
                      std::string& reason);

// "a/./b/" as "a/b": the form both directories give their paths in.
std::string packPath(std::string_view raw);

}  // namespace bintool
