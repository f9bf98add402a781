#include "support/test_images.h"

#include <algorithm>

namespace bintool::test {
namespace {

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v >> 24);
    b[at + 1] = static_cast<std::uint8_t>(v >> 16);
    b[at + 2] = static_cast<std::uint8_t>(v >> 8);
    b[at + 3] = static_cast<std::uint8_t>(v);
}

}  // namespace

std::vector<std::uint8_t> buildImage(const ImageSpec& spec) {
    std::vector<std::uint8_t> b(spec.length, spec.fill);
    if (spec.markerAt >= 0) {
        const auto m = static_cast<std::size_t>(spec.markerAt);
        const std::string marker = "T7QMEJRV";
        std::copy(marker.begin(), marker.end(), b.begin() + m);
        const std::size_t s = m + 8;
        if (s + 0x38 <= b.size()) {
            std::fill(b.begin() + s, b.begin() + s + 0x38, 0);
            b[s] = spec.languageCount;
            b[s + kBlockTv] = spec.tvMode;
            b[s + kBlockMenu] = spec.menuLanguage;
            b[s + kBlockOsd] = spec.osdTransparency;
            b[s + 4] = 0xA4;  // bytes the tool never touches
            b[s + 5] = 0xA5;
            b[s + kBlockVolume] = spec.volume;
            b[s + 7] = 0xA7;
            b[s + 8] = 0xA8;
            b[s + 9] = 0xA9;
            b[s + kBlockSatCount] = static_cast<std::uint8_t>(spec.satelliteCount >> 8);
            b[s + kBlockSatCount + 1] = static_cast<std::uint8_t>(spec.satelliteCount);
            b[s + kBlockProgCount] = static_cast<std::uint8_t>(spec.programCount >> 8);
            b[s + kBlockProgCount + 1] = static_cast<std::uint8_t>(spec.programCount);
            std::copy_n(spec.softwareVersion.begin(), std::min<std::size_t>(34, spec.softwareVersion.size()),
                        b.begin() + s + kBlockVersion);
            std::copy_n(spec.languageCodes.begin(), std::min<std::size_t>(8, spec.languageCodes.size()),
                        b.begin() + s + kBlockLanguages);
        }
    }
    if (spec.length >= 12) {
        put32(b, spec.length - 12, spec.fontStart);
        put32(b, spec.length - 8, spec.fontEnd);
        put32(b, spec.length - 4, spec.logoStart);
    }
    return b;
}

}  // namespace bintool::test
