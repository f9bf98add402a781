// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/region_sizes.h"

#include "image/database_region.h"

namespace bintool {

// Subtracts unsigned and casts to signed, so a fontStart 16 bytes past fontEnd gives -16, not a
// huge size.
RegionSizes regionSizes(const FlashImage& image) {
    const ImageTrailer& t = image.trailer();
    return RegionSizes{
        .logo = static_cast<std::int32_t>(image.loadedLength() - t.logoStart - kImageTailSize),
        .font = static_cast<std::int32_t>(t.fontEnd - t.fontStart),
    };
}

}  // namespace bintool
