// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logo and font regions, each replaced by a file that ends with a one-byte tag.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/flash_image.h"
#include "image/region_bounds.h"
#include "text/outcome.h"

namespace bintool {

struct TaggedFileKind {
    std::uint8_t tag;
    ImageRegion imageRegion;
    std::string_view notTaggedMessage;
    std::string_view tooLargeMessage;
    RegionBounds (*region)(const FlashImage&);
};

RegionBounds logoRegion(const FlashImage& image);  // logoStart up to 24 bytes before the end
RegionBounds fontRegion(const FlashImage& image);  // fontStart up to fontEnd

extern const TaggedFileKind kLogoFile;  // tag 'E'
extern const TaggedFileKind kFontFile;  // tag 'F'

// Tag test, then size test; on acceptance the whole region becomes 0xFF and the file without
// its tag is copied to its start. The image changes only on acceptance.
Outcome placeTaggedFile(FlashImage& image, const TaggedFileKind& kind,
                        std::span<const std::uint8_t> fileBytes);
// The same for a file on disk, read whole however large its region allows.
Outcome placeTaggedFile(FlashImage& image, const TaggedFileKind& kind, const std::string& path);

// A tagged file read once to be placed in many images: its length and last byte, and its bytes
// when it could fit a region at all.
struct TaggedFile {
    std::uint64_t length = 0;
    std::uint8_t last = 0;
    std::vector<std::uint8_t> bytes;  // without the tag; empty when too large for any image
};
Outcome readTaggedFile(const std::string& path, TaggedFile& file);
Outcome placeTaggedFile(FlashImage& image, const TaggedFileKind& kind, const TaggedFile& file);

}  // namespace bintool
