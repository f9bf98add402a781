// SPDX-License-Identifier: GPL-3.0-or-later
// .tar.gz packs: the gzip stream unpacked in chunks and the tar's headers read as they come, so
// that only the data a reader asks for is ever held.
#include <zlib.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "channels/enigma2/enigma2_archive.h"

namespace bintool {
namespace {

// Unpacks a gzip stream piece by piece and walks a tar the same way, without holding either whole.
// gunzip passes each unpacked piece to a callback; TarWalker::feed takes pieces cut at any point
// and carries its place between calls. It alternates between collecting a 512-byte header and
// consuming that member's data and padding, until a zero block or a fault makes it ignore the
// rest. Faults are only stored on the way, so finish has to be asked after the last feed.
constexpr std::size_t kBlock = 512;
constexpr std::size_t kChunk = 64u << 10;
// A GNU long name or a pax header is a few hundred bytes; more is no settings pack.
constexpr std::uint64_t kMaxHeaderData = 64u << 10;

// Text ends at the first NUL or at the field's full length: a name of exactly 100 bytes has no
// NUL.
std::string_view field(std::span<const std::uint8_t> header, std::size_t at, std::size_t length) {
    const auto* start = reinterpret_cast<const char*>(header.data() + at);
    return {start, static_cast<std::size_t>(std::find(start, start + length, '\0') - start)};
}

// Octal with spaces or NULs around it, or base-256 when the first byte has its high bit set.
std::optional<std::uint64_t> number(std::span<const std::uint8_t> header, std::size_t at,
                                    std::size_t length) {
    std::uint64_t value = 0;
    if (header[at] & 0x80) {
        for (std::size_t i = 1; i < length; ++i) {
            // The shift by 8 would push out any bits in the top byte, so such a number is refused
            // rather than wrapped.
            if (value >> 56) {
                return std::nullopt;
            }
            value = value << 8 | header[at + i];
        }
        return (header[at] & 0x7F) == 0 ? std::optional(value) : std::nullopt;
    }
    const std::string_view text = field(header, at, length);
    // A blank field gives npos here, which skips the loop and yields 0.
    std::size_t i = text.find_first_not_of(' ');
    for (; i < text.size() && text[i] >= '0' && text[i] <= '7'; ++i) {
        if (value >> 60) {
            return std::nullopt;
        }
        value = value * 8 + static_cast<std::uint64_t>(text[i] - '0');
    }
    return value;
}

// The sum is taken with the checksum's own eight bytes counted as spaces, since it cannot include
// itself. A number that does not parse is nullopt and equals no sum.
bool checksumMatches(std::span<const std::uint8_t> header) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
        sum += i >= 148 && i < 156 ? ' ' : header[i];
    }
    return number(header, 148, 8) == sum;
}

// "path" of a pax header's "LENGTH KEY=VALUE\n" records.
std::optional<std::string> paxPath(std::string_view records) {
    while (!records.empty()) {
        const std::size_t space = records.find(' ');
        std::size_t length = 0;
        for (std::size_t i = 0; i < space && i < records.size(); ++i) {
            length = length * 10 + static_cast<std::size_t>(records[i] - '0');
        }
        // LENGTH counts the whole record, its own digits and the newline included. For "12
        // path=a/b\n" space is 2 and length 12, so the record is the 8 bytes from offset 3.
        // Requiring length > space + 1 keeps the subtraction below from wrapping.
        if (space == std::string_view::npos || length <= space + 1 || length > records.size()) {
            return std::nullopt;
        }
        const std::string_view record = records.substr(space + 1, length - space - 2);
        if (record.starts_with("path=")) {
            return std::string(record.substr(5));
        }
        records.remove_prefix(length);
    }
    return std::nullopt;
}

// inflateEnd however the stream ends.
struct Inflater {
    // Must stay declared before `started`, whose initializer uses it. Zeroed, it makes zlib use
    // its default allocators.
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
    bool started = inflateInit2(&z, 16 + MAX_WBITS) == Z_OK;
    ~Inflater() {
        if (started) {
            inflateEnd(&z);
        }
    }
    Inflater() = default;
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

}  // namespace

bool gunzip(std::span<const std::uint8_t> gz, std::uint64_t maxBytes,
            const std::function<void(std::span<const std::uint8_t>)>& each, std::string& reason) {
    Inflater inflater;
    z_stream& z = inflater.z;
    if (!inflater.started) {
        reason = "zlib cannot start";
        return false;
    }
    std::vector<std::uint8_t> out(kChunk);
    std::uint64_t unpacked = 0;
    z.next_in = const_cast<Bytef*>(gz.data());
    int status = Z_OK;
    std::size_t left = gz.size();
    while (status == Z_OK) {
        if (z.avail_in == 0) {
            // avail_in is narrower than size_t, so the input is granted in portions. next_in is
            // set only once, as inflate advances it through the one contiguous buffer.
            z.avail_in = static_cast<uInt>(std::min<std::size_t>(left, kChunk));
            left -= z.avail_in;
        }
        if (unpacked >= maxBytes) {
            reason = "it is larger than " + std::to_string(maxBytes >> 20) + " MiB unpacked";
            return false;
        }
        // Clipped to what is left of the limit, so the callback never gets more than maxBytes in
        // total.
        const auto room = static_cast<uInt>(std::min<std::uint64_t>(kChunk, maxBytes - unpacked));
        z.next_out = out.data();
        z.avail_out = room;
        status = inflate(&z, Z_NO_FLUSH);
        const std::size_t got = room - z.avail_out;
        unpacked += got;
        if (got > 0) {
            each(std::span(out).first(got));
        }
        // Z_BUF_ERROR only says that no progress was possible. With input still to grant the loop
        // goes on; with none left the stream ended before its trailer.
        if (status == Z_BUF_ERROR && z.avail_in == 0 && left > 0) {
            status = Z_OK;  // the next chunk of input
        }
    }
    if (status != Z_STREAM_END) {
        reason = status == Z_BUF_ERROR ? "the gzip stream is cut short (its trailer is missing)"
                                       : "the gzip stream is damaged (" +
                                             std::string(z.msg ? z.msg : "unreadable") + ")";
        return false;
    }
    return true;
}

TarWalker::TarWalker(std::vector<PackMember>& members, DataSink sink)
    : members_(members), sink_(std::move(sink)) {
    members_.clear();
}

void TarWalker::feed(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty() && state_ != State::Done) {
        if (state_ == State::Header) {
            const std::size_t taken = std::min(bytes.size(), kBlock - filled_);
            std::copy_n(bytes.begin(), taken, block_.begin() + filled_);
            filled_ += taken;
            at_ += taken;
            bytes = bytes.subspan(taken);
            if (filled_ == kBlock) {
                filled_ = 0;
                header();
            }
            continue;
        }
        // Data and padding are consumed together, but only the data part is appended to the
        // target. Without a target the bytes are just counted off.
        const auto taken =
            static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), dataLeft_ + padLeft_));
        const auto data = static_cast<std::size_t>(std::min<std::uint64_t>(taken, dataLeft_));
        if (target_ != nullptr) {
            target_->append(reinterpret_cast<const char*>(bytes.data()), data);
        }
        dataLeft_ -= data;
        padLeft_ -= taken - data;
        at_ += taken;
        bytes = bytes.subspan(taken);
        if (dataLeft_ == 0 && padLeft_ == 0) {
            dataRead();
        }
    }
}

bool TarWalker::finish(std::string& reason) const {
    // Only missing data counts as cut short; an archive ending within the last member's padding
    // passes.
    if (state_ == State::Data && dataLeft_ > 0) {
        reason = "it is a damaged .tar (a member is cut short)";
        return false;
    }
    if (!fault_.empty()) {
        reason = fault_;
        return false;
    }
    return true;
}

void TarWalker::header() {
    const std::span<const std::uint8_t> header(block_);
    // Has to come before the checksum test: a zero block stores 0, while its sum is 256 from the
    // eight assumed spaces.
    if (std::all_of(header.begin(), header.end(), [](std::uint8_t b) { return b == 0; })) {
        state_ = State::Done;  // the end of the archive
        return;
    }
    const auto size = number(header, 124, 12);
    if (!checksumMatches(header) || !size) {
        return fail("it is a damaged .tar (a header's checksum does not match)");
    }
    // Long-name and pax headers count towards the limit too.
    if (++headers_ > kMaxPackMembers) {
        return fail("it holds more than " + std::to_string(kMaxPackMembers) + " members");
    }
    state_ = State::Data;
    dataLeft_ = *size;
    // Fills up to the next block: 700 bytes need 324 more. The outer modulo turns 512 into 0 for a
    // size that is already a multiple.
    padLeft_ = (kBlock - *size % kBlock) % kBlock;
    target_ = nullptr;
    type_ = static_cast<char>(header[156]);
    if (type_ == 'L' || type_ == 'x') {
        headerData_.clear();
        // Without a target an oversized name is skipped unread, and dataRead then refuses it.
        target_ = *size <= kMaxHeaderData ? &headerData_ : nullptr;
    } else if (type_ == '0' || type_ == '\0' || type_ == '7' || type_ == '5') {
        std::string name(field(header, 0, 100));
        if (field(header, 257, 5) == "ustar" && !field(header, 345, 155).empty()) {
            name = std::string(field(header, 345, 155)) + "/" + name;
        }
        PackMember m;
        m.path = entryPath(longName_.value_or(name));
        m.folder = type_ == '5';
        // feed has already counted the header, so this is where the member's data starts in the
        // unpacked tar.
        m.offset = at_;
        m.size = *size;
        // A long name belongs to the one member after it and must not reach the next.
        longName_.reset();
        // The sink decides by the member's path and size whether to keep the data. The string it
        // returns is filled over later feed calls, so it must stay in place until the member ends.
        target_ = sink_ ? sink_(m) : nullptr;
        if (target_ != nullptr) {
            target_->reserve(static_cast<std::size_t>(m.size));
        }
        members_.push_back(std::move(m));
    } else {
        longName_.reset();  // links, devices, global headers: not settings files
    }
    if (dataLeft_ == 0 && padLeft_ == 0) {
        dataRead();
    }
}

void TarWalker::dataRead() {
    state_ = State::Header;
    if (type_ == 'L' || type_ == 'x') {
        if (target_ == nullptr) {
            return fail("it is a damaged .tar (a name is longer than 64 KiB)");
        }
        // c_str() cuts a GNU name at its closing NUL. A pax header without a path gives nullopt,
        // and the next header's own name is used.
        longName_ =
            type_ == 'L' ? std::optional(std::string(headerData_.c_str())) : paxPath(headerData_);
    }
    target_ = nullptr;
    type_ = 0;
}

void TarWalker::fail(std::string reason) {
    fault_ = std::move(reason);
    state_ = State::Done;
}

}  // namespace bintool
