// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/zip/zip_directory.h"

#include <algorithm>
#include <optional>

#include "workbook/zip/zip_layout.h"

namespace bintool {
namespace {

using namespace zip_layout;

// The end record's offset: the last signature within the room a comment may take.
std::optional<std::uint64_t> endRecord(std::span<const std::uint8_t> zip) {
    // Too short for even a bare end record; the subtraction below would wrap.
    if (zip.size() < kEndBytes) {
        return std::nullopt;
    }
    // The search runs backwards from the last place a record fits, and a comment's length field
    // has 16 bits. For 100 bytes, last is 78 and first is 0.
    const std::uint64_t last = zip.size() - kEndBytes;
    const std::uint64_t first = last > 0xFFFF ? last - 0xFFFF : 0;
    // Comparing before decrementing visits last down to first, both included, and stops at 0
    // without wrapping into the body.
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

// Fills d from the end record, or from the ZIP64 end record where a field is saturated. On success
// the directory range lies within zip and the entry count within maxEntries.
bool readDirectoryPlace(std::span<const std::uint8_t> zip, std::size_t maxEntries, Directory& d,
                        std::string& reason) {
    const auto end = endRecord(zip);
    if (!end) {
        reason = "it is no readable .zip (it has no central directory)";
        return false;
    }
    d = {le(zip, *end + kEndEntries, 2), le(zip, *end + kEndDirectoryOffset, 4),
         le(zip, *end + kEndDirectorySize, 4)};
    if (le(zip, *end + kEndDiskNumber, 2) != 0 || le(zip, *end + kEndDirectoryDisk, 2) != 0) {
        reason = "it is one part of a .zip split over several files";
        return false;
    }
    // An all-ones field means the real value did not fit there and stands in the ZIP64 record.
    const bool zip64 = d.entries == 0xFFFF || d.offset == 0xFFFFFFFF || d.size == 0xFFFFFFFF;
    if (zip64) {
        // The locator sits directly before the end record. This subtraction may wrap when *end is
        // below 20, so the test on the next line must come before any read at locator.
        const std::uint64_t locator = *end - kZip64LocatorBytes;
        if (*end < kZip64LocatorBytes || le(zip, locator, 4) != kZip64LocatorSignature) {
            reason = "it is a damaged .zip (its ZIP64 directory is missing)";
            return false;
        }
        const std::uint64_t at = le(zip, locator + kZip64LocatorEndOffset, 8);
        if (!fits(zip, at, kZip64EndBytes) || le(zip, at, 4) != kZip64EndSignature) {
            reason = "it is a damaged .zip (its ZIP64 directory is missing)";
            return false;
        }
        // All three values are taken from the ZIP64 record, not just the saturated ones.
        d = {le(zip, at + kZip64EndEntries, 8), le(zip, at + kZip64EndDirectoryOffset, 8),
             le(zip, at + kZip64EndDirectorySize, 8)};
    }
    if (d.entries > maxEntries) {
        reason = "it holds more than " + std::to_string(maxEntries) + " members";
        return false;
    }
    // Besides bounding the reads, this keeps d.offset + d.size from overflowing in
    // readZipDirectory.
    if (!fits(zip, d.offset, d.size)) {
        reason = "it is a damaged .zip (its central directory lies outside the file)";
        return false;
    }
    return true;
}

// The ZIP64 extra field holds, in this order, the fields whose 32-bit value is all ones.
void readZip64Extra(std::span<const std::uint8_t> extra, ZipEntry& e) {
    // Walks blocks made of a 2-byte id, a 2-byte length and then the payload; fewer than 4 bytes
    // left over are ignored.
    for (std::uint64_t at = 0; at + 4 <= extra.size();) {
        const std::uint64_t id = le(extra, at, 2);
        const std::uint64_t length = le(extra, at + 2, 2);
        if (!fits(extra, at + 4, length)) {
            return;
        }
        if (id == kZip64ExtraId) {
            std::uint64_t field = at + 4;
            for (std::uint64_t* value : {&e.size, &e.packedSize, &e.offset}) {
                // A value that is not all ones takes no room in the payload. If only packedSize is
                // 0xFFFFFFFF, the first 8 bytes belong to it and size and offset stay as they are.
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

bool readZipDirectory(std::span<const std::uint8_t> zip, std::size_t maxEntries,
                      std::vector<ZipEntry>& entries, std::string& reason) {
    // Old contents go first, so after a failure the list holds at most the entries read before it.
    entries.clear();
    Directory d;
    if (!readDirectoryPlace(zip, maxEntries, d, reason)) {
        return false;
    }
    // As many as the directory can hold: its end record may claim more.
    entries.reserve(static_cast<std::size_t>(std::min(d.entries, d.size / kEntryBytes)));
    std::uint64_t at = d.offset;
    const std::uint64_t end = d.offset + d.size;
    for (std::uint64_t i = 0; i < d.entries; ++i) {
        // The fixed part must lie within the declared directory before its fields are read, not
        // merely within the file.
        if (!fits(zip, at, kEntryBytes) || at + kEntryBytes > end ||
            le(zip, at, 4) != kEntrySignature) {
            reason = "it is a damaged .zip (its central directory is cut short)";
            return false;
        }
        const std::uint64_t nameLength = le(zip, at + kEntryNameLength, 2);
        const std::uint64_t extraLength = le(zip, at + kEntryExtraLength, 2);
        const std::uint64_t commentLength = le(zip, at + kEntryCommentLength, 2);
        // Entries vary in length: a 5-byte name, 20 bytes of extra field and no comment put the
        // next one 46 + 25 = 71 bytes on. The name and extra field are touched only once next is
        // known to be within end.
        const std::uint64_t next = at + kEntryBytes + nameLength + extraLength + commentLength;
        if (next > end) {
            reason = "it is a damaged .zip (its central directory is cut short)";
            return false;
        }
        const std::string_view raw(reinterpret_cast<const char*>(zip.data() + at + kEntryBytes),
                                   nameLength);
        ZipEntry e;
        e.path = entryPath(raw);
        // Taken from the raw name because entryPath drops the trailing slash that marks a folder.
        e.folder = raw.ends_with('/');
        e.method = static_cast<std::uint16_t>(le(zip, at + kEntryMethod, 2));
        e.crc = static_cast<std::uint32_t>(le(zip, at + kEntryCrc, 4));
        e.packedSize = le(zip, at + kEntryPackedSize, 4);
        e.size = le(zip, at + kEntrySize, 4);
        e.offset = le(zip, at + kEntryLocalOffset, 4);
        // Runs after the 32-bit values are stored, since those decide which ones the extra field
        // replaces.
        readZip64Extra(zip.subspan(at + kEntryBytes + nameLength, extraLength), e);
        if ((le(zip, at + kEntryFlags, 2) & kFlagEncrypted) != 0) {
            e.method = kZipEncrypted;  // refused when it is read
        }
        entries.push_back(std::move(e));
        at = next;
    }
    return true;
}

// Splits at slashes and rejoins the parts that are neither empty nor ".". For "./a//b/" the parts
// are ".", "a", "" and "b", giving "a/b"; an empty name or "/" gives an empty path.
std::string entryPath(std::string_view raw) {
    std::string path;
    while (!raw.empty()) {
        const std::size_t slash = raw.find('/');
        const std::string_view part = raw.substr(0, slash);
        if (!part.empty() && part != ".") {
            path += (path.empty() ? "" : "/") + std::string(part);
        }
        // With no slash left, part was the whole remainder. Stopping here also keeps slash + 1
        // from wrapping to 0, which would loop forever.
        if (slash == std::string_view::npos) {
            break;
        }
        raw.remove_prefix(slash + 1);
    }
    return path;
}

}  // namespace bintool
