// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_document.h"

namespace bintool {

// Loads into image_ first, then lets decodeLoaded refresh the settings, which it does only when
// the load succeeded.
Outcome ImageDocument::LoadSourceImage(const std::string& path) {
    return decodeLoaded(image_.load(path));
}

Outcome ImageDocument::LoadSourceImage(std::span<const std::uint8_t> fileBytes,
                                       const std::string& path) {
    return decodeLoaded(image_.loadBytes(fileBytes, path));
}

Outcome ImageDocument::decodeLoaded(Outcome loaded) {
    if (loaded) {
        // Decoding comes first because applying writes back the defaults it has just read.
        settings_.DecodeSettings(image_);
        settings_.ApplyDefaultSettings(image_);
    }
    return loaded;
}

}  // namespace bintool
