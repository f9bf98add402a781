// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A .tar.gz bomb built in milliseconds whatever it unpacks to: one member of zeros. The zeros
// are deflated a mebibyte at a time, each followed by a full flush, so every mebibyte packs to
// the same bytes and is deflated once. The gzip trailer is left out: a reader that unpacks the
// whole stream finds it cut short.

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bintool::test {

// The bytes `in` deflates to, everything flushed.
inline std::vector<std::uint8_t> deflateFlushed(z_stream& z, std::vector<std::uint8_t> in) {
    std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(in.size())) + 64);
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FULL_FLUSH);
    out.erase(out.end() - static_cast<std::ptrdiff_t>(z.avail_out), out.end());  // only shrinks
    return out;
}

// A ustar header of a regular file `name` holding `size` bytes.
inline std::vector<std::uint8_t> tarHeader(const std::string& name, std::uint64_t size) {
    std::vector<std::uint8_t> header(512, 0);
    std::copy(name.begin(), name.end(), header.begin());
    // Octal digits filling all but the field's last byte, which stays NUL.
    const auto octal = [&](std::size_t at, std::size_t width, std::uint64_t value) {
        for (std::size_t i = width - 1; i-- > 0; value >>= 3) {
            header[at + i] = static_cast<std::uint8_t>('0' + (value & 7));
        }
    };
    octal(100, 8, 0644);
    octal(124, 12, size);
    header[156] = '0';
    std::copy_n(
        "ustar\0"
        "00",
        8, header.begin() + 257);
    std::fill_n(header.begin() + 148, 8, ' ');
    unsigned sum = 0;
    for (const std::uint8_t b : header) {
        sum += b;
    }
    octal(148, 7, sum);
    return header;
}

// The member `name` with `size` zero bytes, then zeros up to whole mebibytes (which end the
// archive); empty if zlib packs two mebibytes of zeros differently.
inline std::vector<std::uint8_t> zeroTarGz(const std::string& name, std::uint64_t size) {
    constexpr std::size_t kMebibyte = std::size_t{1} << 20;
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> gz = deflateFlushed(z, tarHeader(name, size));
    const std::vector<std::uint8_t> zeros = deflateFlushed(z, std::vector<std::uint8_t>(kMebibyte));
    const bool same = deflateFlushed(z, std::vector<std::uint8_t>(kMebibyte)) == zeros;
    deflateEnd(&z);
    if (!same) {
        return {};
    }
    gz.insert(gz.end(), zeros.begin(), zeros.end());
    gz.insert(gz.end(), zeros.begin(), zeros.end());
    for (std::uint64_t packed = 2 * kMebibyte; packed < size + 1024; packed += kMebibyte) {
        gz.insert(gz.end(), zeros.begin(), zeros.end());
    }
    return gz;
}

}  // namespace bintool::test
