#include "cli/region_map.h"

#include <cstdio>

#include "image/database_region.h"
#include "image/settings_block.h"
#include "image/tagged_region.h"

namespace bintool::cli {
namespace {

MappedRegion mapped(std::string name, const RegionBounds& r) {
    return MappedRegion{std::move(name), r.start,
                        static_cast<std::int64_t>(r.end) - static_cast<std::int64_t>(r.start)};
}

}  // namespace

std::string offsetText(std::uint32_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", offset);
    return text;
}

std::vector<MappedRegion> regionMap(const FlashImage& image) {
    std::vector<MappedRegion> map;
    if (image.hasSettingsMarker()) {
        const std::uint32_t marker = image.settingsOffset() - kSettingsMarker.size();
        map.push_back({"marker", marker, kSettingsMarker.size()});
        map.push_back({"settings block", image.settingsOffset(), kSettingsBlockSize});
    }
    map.push_back(mapped("database region", databaseRegion(image)));
    map.push_back(mapped("font region", fontRegion(image)));
    map.push_back(mapped("logo region", logoRegion(image)));
    map.push_back({"trailer", image.loadedLength() - kTrailerSize, kTrailerSize});
    return map;
}

}  // namespace bintool::cli
