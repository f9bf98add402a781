// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/flash_image.h"

namespace bintool::cli {

struct MappedRegion {
    std::string name;
    std::uint32_t offset;
    std::int64_t size;  // negative when the image's words put the end before the start
};

// The image's parts in file order of their description: marker, settings block, database,
// font, logo, trailer. The marker and block rows are left out when there is no marker.
std::vector<MappedRegion> regionMap(const FlashImage& image);

}  // namespace bintool::cli
