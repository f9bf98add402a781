#pragma once
// Where the default channel database lies: behind the settings block, up to the font region.

#include <cstdint>

#include "image/flash_image.h"
#include "image/region_bounds.h"

namespace bintool {

inline constexpr std::uint32_t kRecordSize = 24;
inline constexpr std::uint32_t kDisplayedCapacityLimit = 1500;

RegionBounds databaseRegion(const FlashImage& image);

// Record slots in the region, computed as the receiver's tools always have: unsigned and
// truncated, so a region whose start lies behind its end wraps to a huge number.
std::uint32_t databaseCapacity(const FlashImage& image);

}  // namespace bintool
