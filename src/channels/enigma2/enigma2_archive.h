// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The members of a settings pack (.zip, or .tar inside a gzip stream), listed and read in
// memory, in time linear in the pack: every member's CRC-32 and the gzip trailer are checked.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "workbook/zip/zip_directory.h"

namespace bintool {

// Members looked at before a pack counts as hostile; settings packs hold a few hundred.
inline constexpr std::size_t kMaxPackMembers = 100000;

// A tar's members use the path, the folder mark, the offset of their data and the size.
using PackMember = ZipEntry;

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

}  // namespace bintool
