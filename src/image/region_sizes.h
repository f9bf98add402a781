// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "image/flash_image.h"

namespace bintool {

// The three sizes shown after a load.
struct RegionSizes {
    std::int32_t logo = 0;         // bytes, negative when logoStart lies past the logo's end
    std::int32_t font = 0;         // bytes, signed
    std::string databaseCapacity;  // record slots, shown as "1500" above 1500
};

RegionSizes regionSizes(const FlashImage& image);

}  // namespace bintool
