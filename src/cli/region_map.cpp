// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/region_map.h"

#include "image/flash_map.h"
#include "image/settings_block.h"

namespace bintool::cli {
namespace {

// The table's name of a part that has one row; none for the code, which the table leaves out.
const char* rowName(ImagePart part) {
    switch (part) {
        case ImagePart::Database:
            return "database region";
        case ImagePart::Font:
            return "font region";
        case ImagePart::Logo:
            return "logo region";
        case ImagePart::Trailer:
            return "trailer";
        default:
            return nullptr;
    }
}

}  // namespace

std::vector<MappedRegion> regionMap(const FlashImage& image) {
    std::vector<MappedRegion> map;
    for (const DescribedPart& p : describedParts(image)) {
        if (p.part == ImagePart::Settings) {  // one part, two rows: marker and block
            map.push_back({"marker", p.start, kSettingsMarker.size()});
            map.push_back({"settings block",
                           p.start + static_cast<std::uint32_t>(kSettingsMarker.size()),
                           kSettingsBlockSize});
        } else if (const char* name = rowName(p.part)) {
            map.push_back({name, p.start, p.size});
        }
    }
    return map;
}

}  // namespace bintool::cli
