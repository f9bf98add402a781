// SPDX-License-Identifier: GPL-3.0-or-later
// .tar.gz packs: the gzip stream unpacked once, in memory, then the tar's headers in one pass.
#include <zlib.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "channels/enigma2/enigma2_archive.h"

namespace bintool {
namespace {

constexpr std::size_t kBlock = 512;
constexpr std::size_t kChunk = 64u << 10;
// A GNU long name or a pax header is a few hundred bytes; more is no settings pack.
constexpr std::uint64_t kMaxHeaderData = 64u << 10;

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
            if (value >> 56) {
                return std::nullopt;
            }
            value = value << 8 | header[at + i];
        }
        return (header[at] & 0x7F) == 0 ? std::optional(value) : std::nullopt;
    }
    const std::string_view text = field(header, at, length);
    std::size_t i = text.find_first_not_of(' ');
    for (; i < text.size() && text[i] >= '0' && text[i] <= '7'; ++i) {
        if (value >> 60) {
            return std::nullopt;
        }
        value = value * 8 + static_cast<std::uint64_t>(text[i] - '0');
    }
    return value;
}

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

}  // namespace

bool gunzip(std::span<const std::uint8_t> gz, std::uint64_t maxBytes,
            std::vector<std::uint8_t>& out, std::string& reason) {
    out.clear();
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
        reason = "zlib cannot start";
        return false;
    }
    z.next_in = const_cast<Bytef*>(gz.data());
    int status = Z_OK;
    std::size_t left = gz.size();
    while (status == Z_OK) {
        if (z.avail_in == 0) {
            z.avail_in = static_cast<uInt>(std::min<std::size_t>(left, kChunk));
            left -= z.avail_in;
        }
        if (out.size() >= maxBytes) {
            inflateEnd(&z);
            reason = "it is larger than " + std::to_string(maxBytes >> 20) + " MiB unpacked";
            return false;
        }
        const std::size_t had = out.size();
        out.resize(had + static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, maxBytes - had)));
        z.next_out = out.data() + had;
        z.avail_out = static_cast<uInt>(out.size() - had);
        status = inflate(&z, Z_NO_FLUSH);
        out.resize(out.size() - z.avail_out);
        if (status == Z_BUF_ERROR && z.avail_in == 0 && left > 0) {
            status = Z_OK;  // the next chunk of input
        }
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END) {
        out.clear();
        reason = status == Z_BUF_ERROR ? "the gzip stream is cut short (its trailer is missing)"
                                       : "the gzip stream is damaged (" +
                                             std::string(z.msg ? z.msg : "unreadable") + ")";
        return false;
    }
    return true;
}

bool readTarDirectory(std::span<const std::uint8_t> tar, std::vector<PackMember>& members,
                      std::string& reason) {
    members.clear();
    std::optional<std::string> longName;
    std::uint64_t headers = 0;
    for (std::uint64_t at = 0; at + kBlock <= tar.size();) {
        const auto header = tar.subspan(at, kBlock);
        if (std::all_of(header.begin(), header.end(), [](std::uint8_t b) { return b == 0; })) {
            return true;  // the end of the archive
        }
        const auto size = number(header, 124, 12);
        if (!checksumMatches(header) || !size) {
            reason = "it is a damaged .tar (a header's checksum does not match)";
            return false;
        }
        if (++headers > kMaxPackMembers) {
            reason = "it holds more than " + std::to_string(kMaxPackMembers) + " members";
            return false;
        }
        const std::uint64_t data = at + kBlock;
        if (*size > tar.size() - data) {
            reason = "it is a damaged .tar (a member is cut short)";
            return false;
        }
        const std::string_view content(reinterpret_cast<const char*>(tar.data() + data),
                                       static_cast<std::size_t>(*size));
        const char type = static_cast<char>(header[156]);
        if (type == 'L' || type == 'x') {
            if (*size > kMaxHeaderData) {
                reason = "it is a damaged .tar (a name is longer than 64 KiB)";
                return false;
            }
            longName =
                type == 'L'
                    ? std::optional(std::string(field(
                          {reinterpret_cast<const std::uint8_t*>(content.data()), content.size()},
                          0, content.size())))
                    : paxPath(content);
        } else if (type == '0' || type == '\0' || type == '7' || type == '5') {
            std::string name(field(header, 0, 100));
            if (field(header, 257, 5) == "ustar" && !field(header, 345, 155).empty()) {
                name = std::string(field(header, 345, 155)) + "/" + name;
            }
            PackMember m;
            m.path = entryPath(longName.value_or(name));
            m.folder = type == '5';
            m.offset = data;
            m.size = *size;
            members.push_back(std::move(m));
            longName.reset();
        } else {
            longName.reset();  // links, devices, global headers: not settings files
        }
        at = data + (*size + kBlock - 1) / kBlock * kBlock;
    }
    return true;
}

}  // namespace bintool
