// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an image file says about itself, read without applying anything: the facts `info`
// shows and the ones a comparison of two images names.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "image/database_region.h"
#include "image/flash_image.h"
#include "image/settings_block.h"
#include "text/code_page.h"

namespace bintool {

using FactValue = std::variant<bool, std::int64_t, std::string, std::vector<std::int64_t>,
                               std::vector<std::string>>;

struct Fact {
    std::string_view name;  // as `info --json` names it
    FactValue value;
};

struct ImageFacts {
    std::vector<Fact> image;     // length, smallImage, markerFound, settingsOffset, trailer, layout
    std::vector<Fact> settings;  // the settings block's fields, software version in UTF-8
    DatabaseLayout layout = DatabaseLayout::Flat;
};

// Reads the block as the file holds it (a loaded volume above 36 stays as it is); the software
// version is decoded from `codePage`.
ImageFacts describeImage(const FlashImage& image, const CodePage& codePage);

// The byte ranges of the image that belong to a named part: marker, the block's named fields,
// database, font and logo regions, trailer. Each range is clamped to the loaded bytes.
std::vector<RegionBounds> namedRanges(const FlashImage& image);

}  // namespace bintool
