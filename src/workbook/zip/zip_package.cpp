// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/zip/zip_package.h"

#include <zlib.h>

#include <climits>
#include <cstring>
#include <string>

#include "workbook/zip/zip_directory.h"
#include "workbook/zip/zip_layout.h"

namespace bintool {
namespace {

using namespace zip_layout;

// Builds a complete ZIP in memory from a list of members. zipPackage takes them in order,
// deflating those not marked stored, and appends a local header and data for each while noting the
// details in a Packed record. Those records then become the central directory, which has to come
// last because it needs the offsets and sizes of what precedes it. The end record closes the
// package and points back to the directory.
constexpr std::uint16_t kVersion = 20;  // 2.0: deflate and folders
// 1980-01-01 00:00, the earliest time an entry holds: no clock in the bytes.
constexpr std::uint16_t kDosTime = 0;
// The day fills the low 5 bits, the month the next 4, and years since 1980 the rest: month 1 and
// day 1 give 33.
constexpr std::uint16_t kDosDate = (1 << 5) | 1;
// The fastest deflate: a third less time for a file of about 60 KB in place of 40 KB.
constexpr int kDeflateLevel = 1;

// What the directory needs to know of a member already written. The name is a view into the
// caller's ZipMember, so members must stay unchanged until the directory is out.
struct Packed {
    std::string_view name;
    std::uint16_t method;
    std::uint32_t crc;
    std::uint32_t size;
    std::uint32_t packedSize;
    std::uint32_t offset;
};

bool deflateRaw(std::string_view bytes, std::vector<std::uint8_t>& out) {
    z_stream z{};
    // Raw deflate again, matching what the entry reader inflates.
    if (deflateInit2(&z, kDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return false;
    }
    // deflateBound gives the worst-case size, so a single Z_FINISH call can complete the stream
    // without a loop.
    out.resize(deflateBound(&z, static_cast<uLong>(bytes.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const bool whole = deflate(&z, Z_FINISH) == Z_STREAM_END;
    // Cuts the worst-case room down to the bytes really produced.
    out.resize(z.total_out);
    deflateEnd(&z);
    return whole;
}

// The fields a local header and a directory entry share, from "version needed" on.
void putCommonFields(std::vector<std::uint8_t>& out, const Packed& p) {
    putLe(out, kVersion, 2);
    putLe(out, 0, 2);  // flags: sizes known, names ASCII
    putLe(out, p.method, 2);
    putLe(out, kDosTime, 2);
    putLe(out, kDosDate, 2);
    putLe(out, p.crc, 4);
    putLe(out, p.packedSize, 4);
    putLe(out, p.size, 4);
    putLe(out, p.name.size(), 2);
    putLe(out, 0, 2);  // extra field
}

// 4 bytes of signature and 26 of common fields make the 30 of kLocalBytes, with the name right
// behind. zipPackage relies on that total in its size check.
void putLocalHeader(std::vector<std::uint8_t>& out, const Packed& p) {
    putLe(out, kLocalSignature, 4);
    putCommonFields(out, p);
    out.insert(out.end(), p.name.begin(), p.name.end());
}

// The fixed part must come to the 46 bytes of kEntryBytes: 6 before the common fields, 26 in them
// and 14 after. The order of these calls is the file format.
void putDirectoryEntry(std::vector<std::uint8_t>& out, const Packed& p) {
    putLe(out, kEntrySignature, 4);
    putLe(out, kVersion, 2);  // made by
    putCommonFields(out, p);
    putLe(out, 0, 2);  // comment
    putLe(out, 0, 2);  // disk
    putLe(out, 0, 2);  // internal attributes
    putLe(out, 0, 4);  // external attributes
    putLe(out, p.offset, 4);
    out.insert(out.end(), p.name.begin(), p.name.end());
}

void putEndRecord(std::vector<std::uint8_t>& out, std::size_t entries, std::size_t directoryOffset,
                  std::size_t directorySize) {
    putLe(out, kEndSignature, 4);
    putLe(out, 0, 2);  // this disk
    putLe(out, 0, 2);  // the directory's disk
    // The count appears twice, for this disk and for the whole archive, which are the same in a
    // single file.
    putLe(out, entries, 2);
    putLe(out, entries, 2);
    putLe(out, directorySize, 4);
    putLe(out, directoryOffset, 4);
    putLe(out, 0, 2);  // comment
}

}  // namespace

bool zipPackage(const std::vector<ZipMember>& members, std::vector<std::uint8_t>& bytes) {
    // Without ZIP64: packages of a few members, each far below 4 GiB.
    if (members.size() > 0xFFFF) {
        return false;
    }
    // Built aside and moved into bytes at the end, so a failure leaves the caller's vector
    // untouched.
    std::vector<std::uint8_t> out;
    std::vector<Packed> packed;
    std::vector<std::uint8_t> deflated;
    for (const ZipMember& member : members) {
        const std::string_view name(member.name);
        // The size test stands before deflateRaw, which narrows the length to zlib's uInt.
        if (member.bytes.size() > UINT_MAX || name.size() > 0xFFFF ||
            (!member.stored && !deflateRaw(member.bytes, deflated))) {
            return false;
        }
        // For a deflated member this views the shared deflated buffer, which the next deflateRaw
        // overwrites, so the data is copied into out within the same round.
        const std::string_view data =
            member.stored
                ? member.bytes
                : std::string_view(reinterpret_cast<const char*>(deflated.data()), deflated.size());
        // The checksum covers the unpacked bytes, whichever method is used.
        const auto crc =
            crc32_z(0, reinterpret_cast<const Bytef*>(member.bytes.data()), member.bytes.size());
        // out.size() is read before the header is appended, so it is the offset of this member's
        // local header: 0 for the first member.
        const Packed p{name,
                       member.stored ? kZipStored : kZipDeflated,
                       static_cast<std::uint32_t>(crc),
                       static_cast<std::uint32_t>(member.bytes.size()),
                       static_cast<std::uint32_t>(data.size()),
                       static_cast<std::uint32_t>(out.size())};
        if (out.size() > UINT_MAX - kLocalBytes - name.size() - data.size()) {
            return false;
        }
        putLocalHeader(out, p);
        out.insert(out.end(), data.begin(), data.end());
        packed.push_back(p);
    }
    const std::size_t directoryOffset = out.size();
    for (const Packed& p : packed) {
        putDirectoryEntry(out, p);
    }
    // Checked with the directory in place, so its offset and size both fit the end record's 4-byte
    // fields.
    if (out.size() > UINT_MAX) {
        return false;
    }
    putEndRecord(out, packed.size(), directoryOffset, out.size() - directoryOffset);
    bytes = std::move(out);
    return true;
}

}  // namespace bintool
