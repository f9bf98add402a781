// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace bintool {

// A byte range [start, end) of the image, as the image's own words describe it.
struct RegionBounds {
    std::uint32_t start = 0;
    std::uint32_t end = 0;

    std::uint32_t size() const { return end - start; }
    // Nothing may be filled or copied unless this holds.
    bool liesInside(std::uint32_t loadedLength) const {
        return start <= end && end <= loadedLength;
    }
};

}  // namespace bintool
