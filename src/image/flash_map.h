// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image's regions in file order, with how full each data region is: what a picture of the
// flash shows. The words come from the file, so a region may be inverted, lie outside the
// image or overlap another; such a region is set aside, never clipped into the picture.

#include <cstdint>
#include <optional>
#include <vector>

#include "image/flash_image.h"
#include "image/region_bounds.h"

namespace bintool {

enum class ImagePart { Code, Settings, Database, Font, Logo, Trailer, Gap };

// A part where the marker and the trailer's words put it, unchecked.
struct DescribedPart {
    ImagePart part;
    std::uint32_t start;
    std::int64_t size;  // negative when the words put the end before the start
};

// In the order of their description: code (the bytes before the marker) and settings (marker
// and block) only when the image has a marker, then database, font and logo regions, trailer.
std::vector<DescribedPart> describedParts(const FlashImage& image);

// Record slots for the database; bytes up to the last one that is not 0xFF fill for font and
// logo, since placing a file fills its region with 0xFF before copying the file in.
struct Fullness {
    std::uint32_t used = 0;
    std::uint32_t total = 0;
};

struct MapRegion {
    ImagePart part;
    RegionBounds bounds;
    std::optional<Fullness> fullness;  // database, font and logo only
};

enum class SkipReason { Empty, Inverted, Outside, Overlapping };

struct SkippedPart {
    DescribedPart described;
    SkipReason reason;
};

struct FlashMap {
    std::uint32_t length = 0;
    // From 0 to length in file order, without a hole: bytes no part claims are gaps.
    std::vector<MapRegion> regions;
    // In the order of their description. Of two overlapping parts the one named first here
    // stays: trailer, settings, database, font, logo, and last the code, which is only
    // whatever lies before the marker.
    std::vector<SkippedPart> skipped;
};

// Empty before a load.
FlashMap flashMap(const FlashImage& image);

}  // namespace bintool
