// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The flash image held in memory: a fixed 1 MiB buffer in which offset = file offset.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "image/image_buffer.h"
#include "text/outcome.h"

namespace bintool {

inline constexpr std::uint32_t kSmallImageLength = 0x60000;
inline constexpr std::uint32_t kLargeImageLength = 0xE0000;
// The last 24 bytes of an image (the trailer among them) never belong to the logo region.
inline constexpr std::uint32_t kImageTailSize = 24;
inline constexpr std::uint32_t kTrailerSize = 12;
inline constexpr std::array<std::uint8_t, 8> kSettingsMarker{'T', '7', 'Q', 'M',
                                                             'E', 'J', 'R', 'V'};

// The last 12 bytes of an image: three big-endian words locating the font and logo regions.
struct ImageTrailer {
    std::uint32_t fontStart = 0;
    std::uint32_t fontEnd = 0;
    std::uint32_t logoStart = 0;

    static ImageTrailer decode(std::span<const std::uint8_t, kTrailerSize> bytes);
    bool operator==(const ImageTrailer&) const = default;
};

// Offset just past the first occurrence of the settings marker, or data.size() without one.
std::uint32_t FindSettingsMarker(std::span<const std::uint8_t> data);

bool isAcceptedImageLength(std::uint64_t length);

class FlashImage {
public:
    FlashImage();
    FlashImage(FlashImage&&) noexcept = default;
    FlashImage& operator=(FlashImage&&) noexcept = default;

    // Reads the file into a new buffer; this image changes only when the file is accepted.
    Outcome load(const std::string& path);
    // The same for bytes already in memory, as if read from a file of that length.
    Outcome loadBytes(std::span<const std::uint8_t> fileBytes, const std::string& path);

    // Writes exactly the first loadedLength() bytes, atomically.
    Outcome write(const std::string& path) const;

    bool isLoaded() const { return !sourcePath_.empty(); }
    std::uint32_t loadedLength() const { return loadedLength_; }
    const std::string& sourcePath() const { return sourcePath_; }
    const ImageTrailer& trailer() const { return trailer_; }
    std::uint32_t settingsOffset() const { return settingsOffset_; }
    bool isSmallImage() const { return isSmallImage_; }
    // False when the search ran off the end: the block then lies past the loaded bytes.
    bool hasSettingsMarker() const;

    // The whole buffer; bytes past loadedLength() are zero after a load and never written out.
    std::span<std::uint8_t, kImageBufferSize> buffer() { return *buffer_; }
    std::span<const std::uint8_t, kImageBufferSize> buffer() const { return *buffer_; }
    std::span<const std::uint8_t> loadedBytes() const {
        return std::span<const std::uint8_t>(*buffer_).first(loadedLength_);
    }

private:
    Outcome accept(ImageBuffer bytes, std::uint64_t length, const std::string& path);

    ImageBuffer buffer_;
    std::uint32_t loadedLength_ = 0;
    std::string sourcePath_;
    ImageTrailer trailer_;
    std::uint32_t settingsOffset_ = 0;
    bool isSmallImage_ = false;
};

}  // namespace bintool
