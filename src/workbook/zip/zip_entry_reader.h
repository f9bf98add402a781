// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One ZIP entry unpacked piece by piece. No more than the directory declares comes out, and
// the end is reached only when exactly that much came out and its CRC-32 matches.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "workbook/zip/zip_directory.h"

namespace bintool {

enum class ZipFault {
    None,
    Encrypted,
    UnknownMethod,
    NoLocalHeader,
    CutShort,       // the packed data runs past the file
    SizesDiffer,    // a stored entry whose two sizes differ
    DoesNotUnpack,  // damaged data, or not the declared size
    CrcMismatch,
};

class ZipEntryReader {
public:
    // Over a ZIP that must outlive the reader.
    ZipEntryReader(std::span<const std::uint8_t> zip, const ZipEntry& entry);
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader&) = delete;
    ZipEntryReader& operator=(const ZipEntryReader&) = delete;

    // Up to `size` bytes; 0 at the end, -1 once fault() is set.
    long read(char* buffer, std::size_t size);
    // The whole entry; false with fault() set.
    bool readAll(std::string& bytes);
    ZipFault fault() const { return fault_; }

private:
    bool fail(ZipFault fault);
    bool finish();

    std::span<const std::uint8_t> packed_;
    std::uint64_t size_;
    std::uint32_t expectedCrc_;
    std::uint16_t method_;
    std::uint64_t produced_ = 0;
    uLong crc_ = 0;
    z_stream z_{};
    bool inflating_ = false;
    bool ended_ = false;
    ZipFault fault_ = ZipFault::None;
};

}  // namespace bintool
