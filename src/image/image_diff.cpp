// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_diff.h"

#include <algorithm>

#include "image/tagged_region.h"

namespace bintool {
namespace {

// Compares two images by their facts, then by region contents, then by the bytes left over.
// compareImages pairs the fact lists by position, so describeImage must emit the same facts in the
// same order for both images; entries past the shorter list are ignored. Region contents pass
// through regionBytes first, so a region with bad bounds compares as empty.
std::vector<FactChange> changes(const std::vector<Fact>& a, const std::vector<Fact>& b) {
    std::vector<FactChange> out;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i].value != b[i].value) {
            out.push_back({a[i].name, a[i].value, b[i].value});
        }
    }
    return out;
}

RegionChange compareRegion(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    // With four iterators, mismatch stops at the shorter end: 2 bytes against the same 2 plus a
    // third report offset 2. Two empty regions count as the same.
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() && ib == b.end()) {
        return {};
    }
    return {false, static_cast<std::uint32_t>(ia - a.begin())};
}

std::vector<bool> namedMask(const FlashImage& image, std::size_t length) {
    std::vector<bool> mask(length, false);
    for (const RegionBounds& r : namedRanges(image)) {
        // The ranges come from the whole image, while the mask may cover only the length both
        // share, so both ends are capped. Overlapping ranges just set the same bits again.
        std::fill(mask.begin() + std::min<std::size_t>(r.start, length),
                  mask.begin() + std::min<std::size_t>(r.end, length), true);
    }
    return mask;
}

}  // namespace

std::span<const std::uint8_t> regionBytes(const FlashImage& image, RegionBounds bounds) {
    // This check must come before subspan, which requires its range to exist; it also keeps size()
    // from wrapping on an inverted region.
    if (!bounds.liesInside(image.loadedLength())) {
        return {};
    }
    return image.loadedBytes().subspan(bounds.start, bounds.size());
}

ImageDiff compareImages(const FlashImage& a, const FlashImage& b, const CodePage& codePage) {
    const auto bytesA = a.loadedBytes();
    const auto bytesB = b.loadedBytes();
    ImageDiff diff;
    diff.identical = std::equal(bytesA.begin(), bytesA.end(), bytesB.begin(), bytesB.end());
    const ImageFacts factsA = describeImage(a, codePage);
    const ImageFacts factsB = describeImage(b, codePage);
    diff.image = changes(factsA.image, factsB.image);
    diff.settings = changes(factsA.settings, factsB.settings);
    diff.logo = compareRegion(regionBytes(a, logoRegion(a)), regionBytes(b, logoRegion(b)));
    diff.font = compareRegion(regionBytes(a, fontRegion(a)), regionBytes(b, fontRegion(b)));
    diff.database =
        compareRegion(regionBytes(a, databaseRegion(a)), regionBytes(b, databaseRegion(b)));

    const std::size_t common = std::min(bytesA.size(), bytesB.size());
    const std::vector<bool> namedA = namedMask(a, common);
    const std::vector<bool> namedB = namedMask(b, common);
    for (std::size_t i = 0; i < common; ++i) {
        if (!namedA[i] && !namedB[i] && bytesA[i] != bytesB[i]) {
            // The post-increment is zero only at the first hit, so later differences leave
            // firstOtherByte alone.
            if (diff.otherBytes++ == 0) {
                diff.firstOtherByte = static_cast<std::uint32_t>(i);
            }
        }
    }
    return diff;
}

}  // namespace bintool
