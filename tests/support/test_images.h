// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Flash images built in the tests, byte by byte, independent of the code under test.

#include <cstdint>
#include <string>
#include <vector>

namespace bintool::test {

struct ImageSpec {
    std::uint32_t length = 0x60000;
    std::int64_t markerAt = 0x100;  // -1: no marker
    std::uint32_t fontStart = 0x10000;
    std::uint32_t fontEnd = 0x30000;
    std::uint32_t logoStart = 0x40000;
    std::uint8_t languageCount = 2;
    std::vector<std::uint8_t> languageCodes{1, 0};
    std::uint8_t tvMode = 1;
    std::uint8_t menuLanguage = 0;
    std::uint8_t osdTransparency = 2;
    std::uint8_t volume = 10;
    std::uint16_t satelliteCount = 3;
    std::uint16_t programCount = 10;
    std::string softwareVersion = "V2.1.7";  // 8-bit bytes
    std::uint8_t fill = 0x5A;                // every byte nothing else claims
};

// A deterministic image: `fill` everywhere, the marker and block, a trailer.
std::vector<std::uint8_t> buildImage(const ImageSpec& shape);

// A logo or font file: n bytes, the last of them the tag (no tag when n is 0).
std::vector<std::uint8_t> taggedFile(std::size_t n, char tag);

// Byte offsets of the block fields, written out here on purpose.
inline constexpr std::uint32_t kBlockTv = 0x01, kBlockMenu = 0x02, kBlockOsd = 0x03,
                               kBlockVolume = 0x06, kBlockSatCount = 0x0A, kBlockProgCount = 0x0C,
                               kBlockVersion = 0x0E, kBlockLanguages = 0x30;

}  // namespace bintool::test
