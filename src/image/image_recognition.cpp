// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_recognition.h"

#include <array>

#include "text/input_file.h"

namespace bintool {

// Checks the length first and the trailer's words second, and the other functions here all end in
// this overload. The accepted length is what keeps the subtraction of the tail size from wrapping.
// Empty font or logo regions pass, as the comparisons allow equality.
bool hasConsistentTrailer(std::uint64_t length, const ImageTrailer& t) {
    if (!isAcceptedImageLength(length)) {
        return false;
    }
    const std::uint64_t partsEnd = length - kImageTailSize;
    return t.fontStart <= t.fontEnd && t.fontEnd <= partsEnd && t.logoStart <= partsEnd;
}

bool hasConsistentTrailer(const FlashImage& image) {
    return image.isLoaded() && hasConsistentTrailer(image.loadedLength(), image.trailer());
}

bool looksLikeFlashImage(std::span<const std::uint8_t> fileBytes) {
    // The length test must stay on the left: last needs at least a trailer's worth of bytes.
    return isAcceptedImageLength(fileBytes.size()) &&
           hasConsistentTrailer(fileBytes.size(),
                                ImageTrailer::decode(fileBytes.last<kTrailerSize>()));
}

bool isFlashImageFile(const std::string& path) {
    InputFile file(path);
    if (!file.isOpen() || !isAcceptedImageLength(file.length())) {
        return false;
    }
    std::array<std::uint8_t, kTrailerSize> trailer{};
    return file.readAt(file.length() - kTrailerSize, trailer) &&
           hasConsistentTrailer(file.length(), ImageTrailer::decode(trailer));
}

}  // namespace bintool
