// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/zip/zip_entry_reader.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "workbook/zip/zip_layout.h"

namespace bintool {

using namespace zip_layout;

// Unpacks one stored or deflated entry in pieces while checking it against its directory record.
// The constructor locates the packed bytes and prepares inflate, or sets fault_, after which read
// only returns -1. Successive reads advance produced_ and crc_, and a read asking for more once
// size_ bytes are out calls finish, which settles whether the entry is whole. readAll drives the
// same path to its end.
ZipEntryReader::ZipEntryReader(std::span<const std::uint8_t> zip, const ZipEntry& entry)
    : size_(entry.size), expectedCrc_(entry.crc), method_(entry.method) {
    if (method_ == kZipEncrypted) {
        fault_ = ZipFault::Encrypted;
    } else if (method_ != kZipStored && method_ != kZipDeflated) {
        fault_ = ZipFault::UnknownMethod;
    } else if (!fits(zip, entry.offset, kLocalBytes) ||
               le(zip, entry.offset, 4) != kLocalSignature) {
        fault_ = ZipFault::NoLocalHeader;
    } else {
        // The local header's own name and extra field lengths place the data; its sizes may
        // be zero (written after the data), so the directory's are the ones used.
        const std::uint64_t data = entry.offset + kLocalBytes +
                                   le(zip, entry.offset + kLocalNameLength, 2) +
                                   le(zip, entry.offset + kLocalExtraLength, 2);
        // zlib counts its input in a uInt, and the whole packed range is handed over at once.
        if (!fits(zip, data, entry.packedSize) || entry.packedSize > UINT_MAX) {
            fault_ = ZipFault::CutShort;
        } else if (method_ == kZipStored && entry.packedSize != entry.size) {
            // read copies stored data by unpacked position, so equal sizes keep those copies
            // inside packed_.
            fault_ = ZipFault::SizesDiffer;
        } else {
            packed_ = zip.subspan(data, entry.packedSize);
        }
    }
    if (fault_ == ZipFault::None && method_ == kZipDeflated) {
        // Negative window bits select raw deflate, without a zlib header or trailer, as ZIP stores
        // it.
        if (inflateInit2(&z_, -MAX_WBITS) != Z_OK) {
            fault_ = ZipFault::DoesNotUnpack;
            return;
        }
        inflating_ = true;
        z_.next_in = const_cast<Bytef*>(packed_.data());
        z_.avail_in = static_cast<uInt>(packed_.size());
    }
}

ZipEntryReader::~ZipEntryReader() {
    // Only a stream whose inflateInit2 succeeded has state to free.
    if (inflating_) {
        inflateEnd(&z_);
    }
}

bool ZipEntryReader::fail(ZipFault fault) {
    fault_ = fault;
    return false;
}

long ZipEntryReader::read(char* buffer, std::size_t size) {
    if (fault_ != ZipFault::None) {
        return -1;
    }
    // Capped by the room given, the bytes still due, the long returned and zlib's uInt counter.
    // With size 4096 and 100 bytes left, wanted is 100.
    const std::size_t wanted = static_cast<std::size_t>(
        std::min<std::uint64_t>({size, size_ - produced_, LONG_MAX, UINT_MAX}));
    if (wanted == 0) {
        // An empty request proves nothing about the end, and ended_ keeps finish from running
        // inflate again on a completed stream.
        if (size == 0 || ended_) {
            return 0;
        }
        return finish() ? 0 : -1;
    }
    std::size_t got = wanted;
    if (method_ == kZipStored) {
        std::memcpy(buffer, packed_.data() + produced_, wanted);
    } else {
        z_.next_out = reinterpret_cast<Bytef*>(buffer);
        z_.avail_out = static_cast<uInt>(wanted);
        const int status = inflate(&z_, Z_NO_FLUSH);
        got = wanted - z_.avail_out;
        // Z_BUF_ERROR alone is tolerated, but a call that yields no bytes while some are still due
        // means the data ran out early.
        if ((status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) || got == 0) {
            fail(ZipFault::DoesNotUnpack);  // damaged, or ends before its size
            return -1;
        }
    }
    crc_ = crc32_z(crc_, reinterpret_cast<const Bytef*>(buffer), got);
    produced_ += got;
    return static_cast<long>(got);
}

// Exactly the declared size came out: the data must end there and match its CRC-32.
bool ZipEntryReader::finish() {
    if (method_ == kZipDeflated) {
        // One spare byte exposes surplus output: if 10 bytes are declared and an 11th comes out,
        // avail_out drops to 0 and the entry is refused.
        Bytef extra = 0;
        z_.next_out = &extra;
        z_.avail_out = 1;
        if (inflate(&z_, Z_NO_FLUSH) != Z_STREAM_END || z_.avail_out == 0) {
            return fail(ZipFault::DoesNotUnpack);
        }
    }
    if (crc_ != expectedCrc_) {
        return fail(ZipFault::CrcMismatch);
    }
    ended_ = true;
    return true;
}

bool ZipEntryReader::readAll(std::string& bytes) {
    bytes.resize(static_cast<std::size_t>(size_));
    // read may return less than asked, so the loop continues from where it stopped. It cannot
    // return 0 here, as bytes are still due.
    for (std::size_t at = 0; at < bytes.size();) {
        const long got = read(bytes.data() + at, bytes.size() - at);
        if (got < 0) {
            return false;
        }
        at += static_cast<std::size_t>(got);
    }
    // Only a read with room left finds out whether the data ends where it should.
    char probe = 0;
    return read(&probe, 1) == 0;
}

}  // namespace bintool
