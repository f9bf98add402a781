// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record layer of a BIFF5/BIFF8 workbook stream: records as (type, payload), each with
// the CONTINUE records that follow it, and a bounds-checked reader over those pieces.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bintool::biff {

// Record types.
inline constexpr std::uint16_t kBof = 0x0809;
inline constexpr std::uint16_t kEof = 0x000A;
inline constexpr std::uint16_t kContinue = 0x003C;
inline constexpr std::uint16_t kCodePage = 0x0042;
inline constexpr std::uint16_t kFilePass = 0x002F;
inline constexpr std::uint16_t kBoundSheet = 0x0085;
inline constexpr std::uint16_t kSst = 0x00FC;
inline constexpr std::uint16_t kLabelSst = 0x00FD;
inline constexpr std::uint16_t kLabel = 0x0204;
inline constexpr std::uint16_t kRString = 0x00D6;
inline constexpr std::uint16_t kNumber = 0x0203;
inline constexpr std::uint16_t kRk = 0x027E;
inline constexpr std::uint16_t kMulRk = 0x00BD;
inline constexpr std::uint16_t kFormula = 0x0006;
inline constexpr std::uint16_t kString = 0x0207;
inline constexpr std::uint16_t kBoolErr = 0x0205;
inline constexpr std::uint16_t kBlank = 0x0201;
inline constexpr std::uint16_t kMulBlank = 0x00BE;
inline constexpr std::uint16_t kSharedFormula = 0x04BC;
inline constexpr std::uint16_t kArray = 0x0221;
inline constexpr std::uint16_t kTable = 0x0236;

inline constexpr std::size_t kRecordHeaderSize = 4;  // type, payload length

// BOF payload: BIFF version, then the kind of substream.
inline constexpr std::size_t kBofMinSize = 4;
inline constexpr std::uint16_t kBiff5Version = 0x0500;
inline constexpr std::uint16_t kBiff8Version = 0x0600;
inline constexpr std::uint16_t kBofGlobals = 0x0005;
inline constexpr std::uint16_t kBofWorksheet = 0x0010;

struct Record {
    std::uint16_t type = 0;
    std::span<const std::uint8_t> payload;
    // The payload, then the payloads of the CONTINUE records right behind it.
    std::vector<std::span<const std::uint8_t>> pieces;
};

struct Bof {
    std::uint16_t version = 0;
    std::uint16_t substream = 0;
};
// False when the record is not a BOF or too short for one.
bool readBof(const Record& record, Bof& bof);

class RecordCursor {
public:
    RecordCursor(std::span<const std::uint8_t> stream, std::size_t offset)
        : stream_(stream), offset_(offset) {}

    enum class Step { Record, EndOfStream, Truncated };
    // The next record with its CONTINUE records; Truncated when a header or payload runs
    // past the end of the stream.
    Step next(Record& record);

private:
    bool readHeader(std::uint16_t& type, std::size_t& length) const;

    std::span<const std::uint8_t> stream_;
    std::size_t offset_;
};

// Reads across a record's pieces as one sequence of bytes; every read is checked and a
// failed read leaves the position where the data ran out.
class PieceReader {
public:
    explicit PieceReader(std::span<const std::span<const std::uint8_t>> pieces) : pieces_(pieces) {}

    bool readU8(std::uint8_t& value);
    bool readU16(std::uint16_t& value);
    bool readU32(std::uint32_t& value);
    bool skip(std::uint64_t count);

    // Bytes left in the current piece.
    std::size_t pieceLeft() const;
    // Up to pieceLeft() bytes from the current piece.
    std::span<const std::uint8_t> take(std::size_t count);
    // Moves to the start of the next non-empty piece; false when there is none.
    bool nextPiece();
    bool atEnd() const;

private:
    std::span<const std::span<const std::uint8_t>> pieces_;
    std::size_t piece_ = 0;
    std::size_t position_ = 0;
};

}  // namespace bintool::biff
