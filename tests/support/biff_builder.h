// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// BIFF8 records and OLE2 containers built by hand, for workbooks no spreadsheet application
// would save. Containers come from libgsf's writer, independent of our reader.

#include <gsf/gsf.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/gsf_ptr.h"
#include "workbook/xls/biff_records.h"

namespace bintool::test {

using Bytes = std::vector<std::uint8_t>;

inline void putU16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void putU32(Bytes& out, std::uint32_t v) {
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

inline void append(Bytes& to, const Bytes& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

inline Bytes biffRecord(std::uint16_t type, const Bytes& payload) {
    Bytes out;
    putU16(out, type);
    putU16(out, static_cast<std::uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// An SST of 8-bit strings in records of at most 8,224 bytes, as spreadsheet applications
// write them: the SST, then CONTINUE records, each starting at a string.
inline Bytes sharedStringRecords(const std::vector<std::string>& strings) {
    constexpr std::size_t kMaxPayload = 8224;
    Bytes out, payload;
    putU32(payload, static_cast<std::uint32_t>(strings.size()));
    putU32(payload, static_cast<std::uint32_t>(strings.size()));
    std::uint16_t type = biff::kSst;
    for (const std::string& s : strings) {
        if (payload.size() + 3 + s.size() > kMaxPayload) {
            append(out, biffRecord(type, payload));
            payload.clear();
            type = biff::kContinue;
        }
        putU16(payload, static_cast<std::uint32_t>(s.size()));
        payload.push_back(0x00);  // 8-bit characters
        payload.insert(payload.end(), s.begin(), s.end());
    }
    append(out, biffRecord(type, payload));
    return out;
}

inline Bytes cellHeader(std::uint16_t row, std::uint16_t column) {
    Bytes out;
    putU16(out, row);
    putU16(out, column);
    putU16(out, 0);  // format index
    return out;
}

inline Bytes labelSst(std::uint16_t row, std::uint16_t column, std::uint32_t index) {
    Bytes p = cellHeader(row, column);
    putU32(p, index);
    return biffRecord(biff::kLabelSst, p);
}

inline Bytes bof(std::uint16_t version, std::uint16_t substream) {
    Bytes p;
    putU16(p, version);
    putU16(p, substream);
    putU32(p, 0);
    return biffRecord(biff::kBof, p);
}

inline const Bytes kEofRecord = biffRecord(biff::kEof, {});

struct TestSheet {
    std::string name;  // BIFF8: ASCII; BIFF5: bytes in the code page
    std::vector<Bytes> records;
    std::uint8_t kind = 0;
};

// A workbook stream: globals, the sheet list, then each sheet.
struct TestWorkbook {
    std::uint16_t version = biff::kBiff8Version;
    std::vector<Bytes> globals;  // between BOF and the sheet list
    std::vector<TestSheet> sheets;

    Bytes build() const {
        Bytes stream = bof(version, biff::kBofGlobals);
        for (const Bytes& r : globals) {
            append(stream, r);
        }
        std::vector<std::size_t> offsetAt;
        for (const TestSheet& sheet : sheets) {
            Bytes p;
            putU32(p, 0);  // patched below
            p.push_back(0);
            p.push_back(sheet.kind);
            p.push_back(static_cast<std::uint8_t>(sheet.name.size()));
            if (version == biff::kBiff8Version) {
                p.push_back(0x00);
            }
            p.insert(p.end(), sheet.name.begin(), sheet.name.end());
            offsetAt.push_back(stream.size() + biff::kRecordHeaderSize);
            append(stream, biffRecord(biff::kBoundSheet, p));
        }
        append(stream, kEofRecord);
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            Bytes offset;
            putU32(offset, static_cast<std::uint32_t>(stream.size()));
            std::copy(offset.begin(), offset.end(), stream.begin() + offsetAt[i]);
            append(stream, bof(version, biff::kBofWorksheet));
            for (const Bytes& r : sheets[i].records) {
                append(stream, r);
            }
            append(stream, kEofRecord);
        }
        return stream;
    }
};

struct NamedStream {
    const char* name;
    Bytes bytes;
};

// An OLE2 container holding the streams; empty when libgsf fails to write it.
inline Bytes oleContainer(const std::vector<NamedStream>& streams, unsigned sectorSize = 512) {
    GsfPtr<GsfOutput> memory(gsf_output_memory_new());
    GsfPtr<GsfOutfile> container(gsf_outfile_msole_new_full(memory.get(), sectorSize, 64));
    if (!container) {
        return {};
    }
    for (const auto& [name, bytes] : streams) {
        GsfPtr<GsfOutput> stream(gsf_outfile_new_child(container.get(), name, FALSE));
        if ((!bytes.empty() && !gsf_output_write(stream.get(), bytes.size(), bytes.data())) ||
            !gsf_output_close(stream.get())) {
            return {};
        }
    }
    // Closing the container closes the memory output too; its bytes stay until it goes.
    if (!gsf_output_close(GSF_OUTPUT(container.get()))) {
        return {};
    }
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    return Bytes(data, data + gsf_output_size(memory.get()));
}

}  // namespace bintool::test
