// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/flash_map.h"

#include <algorithm>

#include "image/database_region.h"
#include "image/settings_block.h"
#include "image/tagged_region.h"

namespace bintool {
namespace {

// Divides a loaded image into regions that do not overlap, with gaps for bytes no part claims, and
// lists the parts it could not place. describedParts gives the bounds as the image states them,
// even impossible ones; flashMap then admits them one by one in the order of this array, testing
// each with fault and against those already kept. The order settles conflicts: of two overlapping
// parts, the one named earlier here stays and the other is skipped.
constexpr ImagePart kKeptFirst[] = {ImagePart::Trailer, ImagePart::Settings, ImagePart::Database,
                                    ImagePart::Font,    ImagePart::Logo,     ImagePart::Code};

DescribedPart described(ImagePart part, const RegionBounds& r) {
    // Computed in signed 64 bits so that an inverted region shows as a negative size: start 0x500
    // and end 0x400 give -0x100 instead of wrapping.
    return {part, r.start, std::int64_t{r.end} - std::int64_t{r.start}};
}

std::optional<SkipReason> fault(const DescribedPart& p, std::uint32_t length) {
    // This test must precede the one for Outside, since a negative size would pull the sum back
    // under the length.
    if (p.size < 0) {
        return SkipReason::Inverted;
    }
    if (p.size == 0) {
        return SkipReason::Empty;
    }
    if (p.start + p.size > length) {
        return SkipReason::Outside;
    }
    return std::nullopt;
}

bool overlaps(const RegionBounds& a, const RegionBounds& b) {
    // Ends are exclusive, so parts that only touch, such as 0 to 0x100 and 0x100 to 0x200, do not
    // overlap.
    return a.start < b.end && b.start < a.end;
}

std::optional<Fullness> fullnessOf(const FlashImage& image, ImagePart part, const RegionBounds& r) {
    // Needs bounds that passed fault, or the subspan would reach outside the loaded bytes.
    const auto bytes = image.loadedBytes().subspan(r.start, r.size());
    switch (part) {
        case ImagePart::Database: {
            // Whole slots only: a region of 100 bytes has 4, and its last 4 bytes are not looked
            // at.
            const std::uint32_t slots = databaseCapacity(image);
            std::uint32_t used = 0;
            for (std::uint32_t slot = 0; slot < slots; ++slot) {
                used +=
                    isEmptyRecord(bytes.subspan(slot * kRecordSize).first<kRecordSize>()) ? 0 : 1;
            }
            return Fullness{used, slots};
        }
        case ImagePart::Font:
        case ImagePart::Logo: {
            const auto last = std::find_if(bytes.rbegin(), bytes.rend(),
                                           [](std::uint8_t b) { return b != kEmptyByte; });
            // Counts up to the last byte that is not fill, so 0xFF bytes before it count as used.
            // If that byte has index 6 of 10, the result is 7; a region of pure fill gives 0.
            return Fullness{static_cast<std::uint32_t>(bytes.rend() - last), r.size()};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

std::vector<DescribedPart> describedParts(const FlashImage& image) {
    std::vector<DescribedPart> parts;
    if (image.hasSettingsMarker()) {
        // settingsOffset() points just past the marker, so this steps back to its first byte. A
        // marker at offset 0 leaves Code empty, and flashMap skips it.
        const std::uint32_t marker = image.settingsOffset() - kSettingsMarker.size();
        parts.push_back({ImagePart::Code, 0, marker});
        parts.push_back({ImagePart::Settings, marker, kSettingsMarker.size() + kSettingsBlockSize});
    }
    // Without a marker the settings offset is the image length, so this region starts past the
    // loaded bytes and fault rejects it.
    parts.push_back(described(ImagePart::Database, databaseRegion(image)));
    parts.push_back(described(ImagePart::Font, fontRegion(image)));
    parts.push_back(described(ImagePart::Logo, logoRegion(image)));
    // Needs a loaded image, since a length of 0 would wrap; flashMap returns early in that case.
    parts.push_back({ImagePart::Trailer, image.loadedLength() - kTrailerSize, kTrailerSize});
    return parts;
}

FlashMap flashMap(const FlashImage& image) {
    FlashMap map{image.loadedLength(), {}, {}};
    if (!image.isLoaded()) {
        return map;
    }
    const std::vector<DescribedPart> parts = describedParts(image);
    std::vector<MapRegion> kept;
    for (const ImagePart part : kKeptFirst) {
        const auto p = std::find_if(parts.begin(), parts.end(),
                                    [part](const DescribedPart& d) { return d.part == part; });
        // Code and Settings are absent when there is no marker; they are then not listed as
        // skipped either.
        if (p == parts.end()) {
            continue;
        }
        if (const auto reason = fault(*p, map.length)) {
            map.skipped.push_back({*p, *reason});
            continue;
        }
        const RegionBounds bounds{p->start, static_cast<std::uint32_t>(p->start + p->size)};
        if (std::any_of(kept.begin(), kept.end(),
                        [&bounds](const MapRegion& k) { return overlaps(k.bounds, bounds); })) {
            map.skipped.push_back({*p, SkipReason::Overlapping});
            continue;
        }
        kept.push_back({part, bounds, fullnessOf(image, part, bounds)});
    }
    std::sort(map.skipped.begin(), map.skipped.end(),
              [](const SkippedPart& a, const SkippedPart& b) {
                  return a.described.part < b.described.part;
              });
    std::sort(kept.begin(), kept.end(), [](const MapRegion& a, const MapRegion& b) {
        return a.bounds.start < b.bounds.start;
    });
    // Relies on `kept` being sorted and free of overlaps. Regions 0x100 to 0x200 and 0x300 to
    // 0x400 in a length of 0x500 yield gaps at 0, 0x200 and 0x400, while adjoining regions yield
    // none.
    std::uint32_t covered = 0;
    for (const MapRegion& region : kept) {
        if (region.bounds.start > covered) {
            map.regions.push_back({ImagePart::Gap, {covered, region.bounds.start}, std::nullopt});
        }
        map.regions.push_back(region);
        covered = region.bounds.end;
    }
    if (covered < map.length) {
        map.regions.push_back({ImagePart::Gap, {covered, map.length}, std::nullopt});
    }
    return map;
}

}  // namespace bintool
