// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One loaded image with its settings state: what the window and the CLI both work on.

#include <cstdint>
#include <span>
#include <string>

#include "image/flash_image.h"
#include "image/settings_block.h"
#include "text/outcome.h"

namespace bintool {

class ImageDocument {
public:
    // Loads, decodes the settings block and applies the defaults. A refused or unreadable
    // file leaves the document as it was.
    Outcome LoadSourceImage(const std::string& path);
    // The same for the file's bytes, read already.
    Outcome LoadSourceImage(std::span<const std::uint8_t> fileBytes, const std::string& path);
    Outcome WriteOutputImage(const std::string& path) const { return image_.write(path); }

    FlashImage& image() { return image_; }
    const FlashImage& image() const { return image_; }
    ImageSettings& settings() { return settings_; }
    const ImageSettings& settings() const { return settings_; }

private:
    Outcome decodeLoaded(Outcome loaded);

    FlashImage image_;
    ImageSettings settings_;
};

}  // namespace bintool
