// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two images compared part by part: their facts, the logo, font and database regions, and
// the bytes that belong to no named part.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "image/image_facts.h"

namespace bintool {

struct FactChange {
    std::string_view name;
    FactValue a;
    FactValue b;
};

struct RegionChange {
    bool same = true;
    // Offset from the region's start of the first differing byte; a region longer than the
    // other differs at the shorter one's end.
    std::optional<std::uint32_t> firstDifference;
};

struct ImageDiff {
    bool identical = true;  // the files are byte for byte the same
    std::vector<FactChange> image;
    std::vector<FactChange> settings;
    RegionChange logo;
    RegionChange font;
    RegionChange database;
    // Bytes outside every named part of either image, over the length both images have.
    std::uint64_t otherBytes = 0;
    std::optional<std::uint32_t> firstOtherByte;
};

// Software versions are decoded from `codePage`.
ImageDiff compareImages(const FlashImage& a, const FlashImage& b, const CodePage& codePage);

// The region's bytes inside the loaded image; empty when its bounds are not.
std::span<const std::uint8_t> regionBytes(const FlashImage& image, RegionBounds bounds);

}  // namespace bintool
