// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_images.h"

#include <algorithm>

namespace bintool::test {
namespace {

// Builds flash images and small payload files in memory, from the arguments alone. An image is
// laid down in layers: the fill byte, then the marker and its settings block, then a trailer of
// three big-endian offsets in the last 12 bytes. A later layer overwrites an earlier one where
// they meet.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v >> 24);
    b[at + 1] = static_cast<std::uint8_t>(v >> 16);
    b[at + 2] = static_cast<std::uint8_t>(v >> 8);
    b[at + 3] = static_cast<std::uint8_t>(v);
}

}  // namespace

std::vector<std::uint8_t> buildImage(const ImageSpec& shape) {
    std::vector<std::uint8_t> b(shape.length, shape.fill);
    if (shape.markerAt >= 0) {
        const auto m = static_cast<std::size_t>(shape.markerAt);
        const std::string marker = "T7QMEJRV";
        std::copy(marker.begin(), marker.end(), b.begin() + m);
        const std::size_t s = m + 8;
        // The block is written whole or not at all; without room for 0x38 bytes the marker stands
        // alone. With the default markerAt of 0x100 the block covers 0x108 to 0x13F.
        if (s + 0x38 <= b.size()) {
            // Cleared first, so that a short version or language list is followed by zeros and not
            // by the fill byte.
            std::fill(b.begin() + s, b.begin() + s + 0x38, 0);
            b[s] = shape.languageCount;
            b[s + kBlockTv] = shape.tvMode;
            b[s + kBlockMenu] = shape.menuLanguage;
            b[s + kBlockOsd] = shape.osdTransparency;
            b[s + 4] = 0xA4;  // bytes the tool never touches
            b[s + 5] = 0xA5;
            b[s + kBlockVolume] = shape.volume;
            b[s + 7] = 0xA7;
            b[s + 8] = 0xA8;
            b[s + 9] = 0xA9;
            // High byte first: a count of 300 is stored as 0x01, 0x2C.
            b[s + kBlockSatCount] = static_cast<std::uint8_t>(shape.satelliteCount >> 8);
            b[s + kBlockSatCount + 1] = static_cast<std::uint8_t>(shape.satelliteCount);
            b[s + kBlockProgCount] = static_cast<std::uint8_t>(shape.programCount >> 8);
            b[s + kBlockProgCount + 1] = static_cast<std::uint8_t>(shape.programCount);
            // 34 bytes from 0x0E end at 0x30, just where the language codes begin; eight of those
            // end at 0x38, the block's end.
            std::copy_n(shape.softwareVersion.begin(),
                        std::min<std::size_t>(34, shape.softwareVersion.size()),
                        b.begin() + s + kBlockVersion);
            std::copy_n(shape.languageCodes.begin(),
                        std::min<std::size_t>(8, shape.languageCodes.size()),
                        b.begin() + s + kBlockLanguages);
        }
    }
    if (shape.length >= 12) {
        put32(b, shape.length - 12, shape.fontStart);
        put32(b, shape.length - 8, shape.fontEnd);
        put32(b, shape.length - 4, shape.logoStart);
    }
    return b;
}

std::vector<std::uint8_t> taggedFile(std::size_t n, char tag) {
    std::vector<std::uint8_t> bytes(n, 0x42);
    if (n > 0) {
        bytes.back() = static_cast<std::uint8_t>(tag);
    }
    return bytes;
}

}  // namespace bintool::test
