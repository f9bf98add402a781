// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "image/flash_image.h"

namespace bintool {

// The logo's and the font's size as shown after a load; the database's room is the import's
// to say (channels/edit/list_limits.h).
struct RegionSizes {
    std::int32_t logo = 0;  // bytes, negative when logoStart lies past the logo's end
    std::int32_t font = 0;  // bytes, signed
};

RegionSizes regionSizes(const FlashImage& image);

}  // namespace bintool
