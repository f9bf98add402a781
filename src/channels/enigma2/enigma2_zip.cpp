// SPDX-License-Identifier: GPL-3.0-or-later
// ZIP packs read from their central directory: one pass over it, whatever the folders.
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>

#include "channels/enigma2/enigma2_archive.h"

namespace bintool {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kEntrySignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndBytes = 22;
constexpr std::size_t kEntryBytes = 46;
constexpr std::size_t kLocalBytes = 30;

// Little-endian fields at an offset checked by the caller.
std::uint64_t le(std::span<const std::uint8_t> bytes, std::uint64_t at, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + static_cast<std::uint64_t>(i)];
    }
    return value;
}

bool fits(std::span<const std::uint8_t> bytes, std::uint64_t at, std::uint64_t length) {
    return at <= bytes.size() && length <= bytes.size() - at;
}

// The end record's offset: the last signature within the room a comment may take.
std::optional<std::uint64_t> endRecord(std::span<const std::uint8_t> zip) {
    if (zip.size() < kEndBytes) {
        return std::nullopt;
    }
    const std::uint64_t last = zip.size() - kEndBytes;
    const std::uint64_t first = last > 0xFFFF ? last - 0xFFFF : 0;
    for (std::uint64_t at = last + 1; at-- > first;) {
        if (le(zip, at, 4) == kEndSignature) {
            return at;
        }
    }
    return std::nullopt;
}

struct Directory {
    std::uint64_t entries = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

bool readDirectoryPlace(std::span<const std::uint8_t> zip, Directory& d, std::string& reason) {
    const auto end = endRecord(zip);
    if (!end) {
        reason = "it is no readable .zip (it has no central directory)";
        return false;
    }
    d = {le(zip, *end + 10, 2), le(zip, *end + 16, 4), le(zip, *end + 12, 4)};
    if (le(zip, *end + 4, 2) != 0 || le(zip, *end + 6, 2) != 0) {
        reason = "it is one part of a .zip split over several files";
        return false;
    }
    const bool zip64 = d.entries == 0xFFFF || d.offset == 0xFFFFFFFF || d.size == 0xFFFFFFFF;
    if (zip64) {
        if (*end < 20 || le(zip, *end - 20, 4) != kZip64LocatorSignature) {
            reason = "it is a damaged .zip (its ZIP64 directory is missing)";
            return false;
        }
        const std::uint64_t at = le(zip, *end - 12, 8);
        if (!fits(zip, at, 56) || le(zip, at, 4) != kZip64EndSignature) {
            reason = "it is a damaged .zip (its ZIP64 directory is missing)";
            return false;
        }
        d = {le(zip, at + 32, 8), le(zip, at + 48, 8), le(zip, at + 40, 8)};
    }
    if (d.entries > kMaxPackMembers) {
        reason = "it holds more than " + std::to_string(kMaxPackMembers) + " members";
        return false;
    }
    if (!fits(zip, d.offset, d.size)) {
        reason = "it is a damaged .zip (its central directory lies outside the file)";
        return false;
    }
    return true;
}

// The ZIP64 extra field holds, in this order, the fields whose 32-bit value is all ones.
void readZip64Extra(std::span<const std::uint8_t> extra, PackMember& m) {
    for (std::uint64_t at = 0; at + 4 <= extra.size();) {
        const std::uint64_t id = le(extra, at, 2);
        const std::uint64_t length = le(extra, at + 2, 2);
        if (!fits(extra, at + 4, length)) {
            return;
        }
        if (id == 0x0001) {
            std::uint64_t field = at + 4;
            for (std::uint64_t* value : {&m.size, &m.packedSize, &m.offset}) {
                if (*value == 0xFFFFFFFF && field + 8 <= at + 4 + length) {
                    *value = le(extra, field, 8);
                    field += 8;
                }
            }
            return;
        }
        at += 4 + length;
    }
}

}  // namespace

bool readZipDirectory(std::span<const std::uint8_t> zip, std::vector<PackMember>& members,
                      std::string& reason) {
    members.clear();
    Directory d;
    if (!readDirectoryPlace(zip, d, reason)) {
        return false;
    }
    // As many as the directory can hold: its end record may claim more.
    members.reserve(static_cast<std::size_t>(std::min(d.entries, d.size / kEntryBytes)));
    std::uint64_t at = d.offset;
    const std::uint64_t end = d.offset + d.size;
    for (std::uint64_t i = 0; i < d.entries; ++i) {
        if (!fits(zip, at, kEntryBytes) || at + kEntryBytes > end ||
            le(zip, at, 4) != kEntrySignature) {
            reason = "it is a damaged .zip (its central directory is cut short)";
            return false;
        }
        const std::uint64_t nameLength = le(zip, at + 28, 2);
        const std::uint64_t extraLength = le(zip, at + 30, 2);
        const std::uint64_t commentLength = le(zip, at + 32, 2);
        const std::uint64_t next = at + kEntryBytes + nameLength + extraLength + commentLength;
        if (next > end) {
            reason = "it is a damaged .zip (its central directory is cut short)";
            return false;
        }
        const std::string_view raw(reinterpret_cast<const char*>(zip.data() + at + kEntryBytes),
                                   nameLength);
        PackMember m;
        m.path = packPath(raw);
        m.folder = raw.ends_with('/');
        m.method = static_cast<std::uint16_t>(le(zip, at + 10, 2));
        m.crc = static_cast<std::uint32_t>(le(zip, at + 16, 4));
        m.packedSize = le(zip, at + 20, 4);
        m.size = le(zip, at + 24, 4);
        m.offset = le(zip, at + 42, 4);
        readZip64Extra(zip.subspan(at + kEntryBytes + nameLength, extraLength), m);
        if ((le(zip, at + 8, 2) & 1) != 0) {
            m.method = 0xFFFF;  // encrypted: refused when it is read
        }
        members.push_back(std::move(m));
        at = next;
    }
    return true;
}

bool readZipMember(std::span<const std::uint8_t> zip, const PackMember& m, std::string& bytes,
                   std::string& reason) {
    if (m.method != 0 && m.method != 8) {
        reason = m.method == 0xFFFF ? "it is encrypted"
                                    : "it is packed with method " + std::to_string(m.method) +
                                          ", which is not read (only stored or deflated)";
        return false;
    }
    if (!fits(zip, m.offset, kLocalBytes) || le(zip, m.offset, 4) != kLocalSignature) {
        reason = "the pack is damaged (its local header is missing)";
        return false;
    }
    const std::uint64_t data =
        m.offset + kLocalBytes + le(zip, m.offset + 26, 2) + le(zip, m.offset + 28, 2);
    if (!fits(zip, data, m.packedSize) || m.packedSize > UINT_MAX) {
        reason = "the pack is damaged (the member is cut short)";
        return false;
    }
    const auto packed = zip.subspan(data, m.packedSize);
    bytes.assign(static_cast<std::size_t>(m.size), '\0');
    if (m.method == 0) {
        if (m.packedSize != m.size) {
            reason = "the pack is damaged (the member's sizes differ)";
            return false;
        }
        std::copy(packed.begin(), packed.end(), bytes.begin());
    } else {
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
            reason = "zlib cannot start";
            return false;
        }
        z.next_in = const_cast<Bytef*>(packed.data());
        z.avail_in = static_cast<uInt>(packed.size());
        z.next_out = reinterpret_cast<Bytef*>(bytes.data());
        z.avail_out = static_cast<uInt>(bytes.size());
        const int end = inflate(&z, Z_FINISH);
        const bool whole = end == Z_STREAM_END && z.avail_out == 0;
        inflateEnd(&z);
        if (!whole) {
            reason = "the pack is damaged (the member does not unpack to its size)";
            return false;
        }
    }
    const auto crc = crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    if (crc != m.crc) {
        reason = "the pack is damaged (the member's CRC-32 does not match)";
        return false;
    }
    return true;
}

std::string packPath(std::string_view raw) {
    std::string path;
    while (!raw.empty()) {
        const std::size_t slash = raw.find('/');
        const std::string_view part = raw.substr(0, slash);
        if (!part.empty() && part != ".") {
            path += (path.empty() ? "" : "/") + std::string(part);
        }
        if (slash == std::string_view::npos) {
            break;
        }
        raw.remove_prefix(slash + 1);
    }
    return path;
}

}  // namespace bintool
