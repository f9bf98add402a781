// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/xls/biff_records.h"

#include <algorithm>

#include "workbook/xls/little_endian.h"

namespace bintool::biff {

// Splits a workbook stream into records and reads values across their pieces. RecordCursor::next
// checks a header against the bytes left, then gathers the CONTINUE records behind it into
// Record::pieces. Those spans point into the stream, which must outlive them. PieceReader walks
// the pieces, its multi-byte reads resting on readU8 so that a value may straddle two of them.
bool readBof(const Record& record, Bof& bof) {
    if (record.type != kBof || record.payload.size() < kBofMinSize) {
        return false;
    }
    bof.version = readU16LE(record.payload.first<2>());
    bof.substream = readU16LE(record.payload.subspan<2, 2>());
    return true;
}

bool RecordCursor::readHeader(std::uint16_t& type, std::size_t& length) const {
    // The offset is tested first because the unsigned subtraction would wrap for an offset past
    // the end.
    if (offset_ > stream_.size() || stream_.size() - offset_ < kRecordHeaderSize) {
        return false;
    }
    const auto header = stream_.subspan(offset_).first<kRecordHeaderSize>();
    type = readU16LE(header.first<2>());
    length = readU16LE(header.last<2>());
    return stream_.size() - offset_ - kRecordHeaderSize >= length;
}

RecordCursor::Step RecordCursor::next(Record& record) {
    // Only an offset exactly at the end ends the stream; one to three stray bytes fail the header
    // check and give Truncated.
    if (offset_ == stream_.size()) {
        return Step::EndOfStream;
    }
    std::size_t length = 0;
    if (!readHeader(record.type, length)) {
        return Step::Truncated;
    }
    record.payload = stream_.subspan(offset_ + kRecordHeaderSize, length);
    record.pieces.assign(1, record.payload);
    offset_ += kRecordHeaderSize + length;
    std::uint16_t type = 0;
    // A CONTINUE whose payload runs past the stream is not consumed: this record is still
    // returned, and the following call reports Truncated.
    while (readHeader(type, length) && type == kContinue) {
        record.pieces.push_back(stream_.subspan(offset_ + kRecordHeaderSize, length));
        offset_ += kRecordHeaderSize + length;
    }
    return Step::Record;
}

bool PieceReader::readU8(std::uint8_t& value) {
    if (pieceLeft() == 0 && !nextPiece()) {
        return false;
    }
    value = pieces_[piece_][position_++];
    return true;
}

bool PieceReader::readU16(std::uint16_t& value) {
    std::uint8_t b0 = 0;
    std::uint8_t b1 = 0;
    if (!readU8(b0) || !readU8(b1)) {
        return false;
    }
    value = static_cast<std::uint16_t>(b0 | (b1 << 8));
    return true;
}

bool PieceReader::readU32(std::uint32_t& value) {
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    if (!readU16(low) || !readU16(high)) {
        return false;
    }
    value = std::uint32_t{low} | (std::uint32_t{high} << 16);
    return true;
}

bool PieceReader::skip(std::uint64_t count) {
    while (count > 0) {
        if (pieceLeft() == 0 && !nextPiece()) {
            return false;
        }
        // The minimum is taken in 64 bits, so a count too large for size_t is not cut before the
        // comparison.
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, pieceLeft()));
        position_ += n;
        count -= n;
    }
    return true;
}

std::size_t PieceReader::pieceLeft() const {
    return piece_ < pieces_.size() ? pieces_[piece_].size() - position_ : 0;
}

std::span<const std::uint8_t> PieceReader::take(std::size_t count) {
    const std::size_t n = std::min(count, pieceLeft());
    // Also covers a reader without pieces, where pieces_[piece_] must not be touched.
    if (n == 0) {
        return {};
    }
    const auto bytes = pieces_[piece_].subspan(position_, n);
    position_ += n;
    return bytes;
}

bool PieceReader::nextPiece() {
    while (piece_ + 1 < pieces_.size()) {
        ++piece_;
        position_ = 0;
        if (!pieces_[piece_].empty()) {
            return true;
        }
    }
    // Parks the position at the end of the last piece, so pieceLeft() is 0 and later reads fail
    // too.
    position_ = piece_ < pieces_.size() ? pieces_[piece_].size() : 0;
    return false;
}

bool PieceReader::atEnd() const {
    if (pieceLeft() > 0) {
        return false;
    }
    // Empty pieces at the tail hold no data and do not count as more to read.
    for (std::size_t i = piece_ + 1; i < pieces_.size(); ++i) {
        if (!pieces_[i].empty()) {
            return false;
        }
    }
    return true;
}

}  // namespace bintool::biff
