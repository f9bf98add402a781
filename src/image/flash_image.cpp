// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/flash_image.h"

#include <algorithm>
#include <cstring>

#include "text/atomic_file.h"
#include "text/big_endian.h"
#include "text/input_file.h"
#include "text/messages.h"

namespace bintool {

// Loads a flash image into memory, finds its regions and writes it back. load and loadBytes test
// the length, fill a fresh buffer and hand it to accept, which replaces the buffer, length, path,
// trailer and settings offset together, so a failed load keeps the previous image. The trailer and
// the settings offset are worked out at that moment; later writes through buffer() do not update
// them.
ImageTrailer ImageTrailer::decode(std::span<const std::uint8_t, kTrailerSize> bytes) {
    return ImageTrailer{
        .fontStart = readU32BE(bytes.subspan<0, 4>()),
        .fontEnd = readU32BE(bytes.subspan<4, 4>()),
        .logoStart = readU32BE(bytes.subspan<8, 4>()),
    };
}

std::uint32_t FindSettingsMarker(std::span<const std::uint8_t> data) {
    // Candidates start with the marker's first byte; memchr finds them fast, and every
    // position is still tried, so overlapping candidates are found.
    const std::uint8_t* const begin = data.data();
    const std::uint8_t* const end = begin + data.size();
    const std::uint8_t* p = begin;
    while (static_cast<std::size_t>(end - p) >= kSettingsMarker.size()) {
        // The number of positions where a whole marker still fits: 10 bytes left give 10 - 8 + 1 =
        // 3. The loop condition keeps it at 1 or more, and a hit inside the window leaves memcmp
        // enough bytes to compare.
        const std::size_t window = static_cast<std::size_t>(end - p) - kSettingsMarker.size() + 1;
        p = static_cast<const std::uint8_t*>(std::memchr(p, kSettingsMarker[0], window));
        if (p == nullptr) {
            break;
        }
        if (std::memcmp(p, kSettingsMarker.data(), kSettingsMarker.size()) == 0) {
            return static_cast<std::uint32_t>(p - begin + kSettingsMarker.size());
        }
        ++p;
    }
    return static_cast<std::uint32_t>(data.size());
}

bool isAcceptedImageLength(std::uint64_t length) {
    return length == kSmallImageLength || length == kLargeImageLength;
}

FlashImage::FlashImage() : buffer_(makeImageBuffer()) {}

Outcome FlashImage::load(const std::string& path) {
    InputFile file(path);
    if (!file.isOpen()) {
        return Outcome::failure(file.failure());
    }
    // This must come before the read: it bounds the length passed to first(), which has to stay
    // within the buffer.
    if (!isAcceptedImageLength(file.length())) {
        return Outcome::warning(std::string(messages::kNotFlashmapBin));
    }
    ImageBuffer read = makeImageBuffer();
    if (!file.readAt(0, std::span(*read).first(file.length()))) {
        return Outcome::failure(file.failure());
    }
    return accept(std::move(read), file.length(), path);
}

Outcome FlashImage::loadBytes(std::span<const std::uint8_t> fileBytes, const std::string& path) {
    if (!isAcceptedImageLength(fileBytes.size())) {
        return Outcome::warning(std::string(messages::kNotFlashmapBin));
    }
    ImageBuffer copy = makeImageBuffer();
    std::copy(fileBytes.begin(), fileBytes.end(), copy->begin());
    return accept(std::move(copy), fileBytes.size(), path);
}

Outcome FlashImage::accept(ImageBuffer bytes, std::uint64_t length, const std::string& path) {
    // The buffer's own limit; the two accepted lengths stay below it.
    if (length > kImageBufferSize) {
        return Outcome::warning(std::string(messages::kImageTooLarge));
    }
    buffer_ = std::move(bytes);
    loadedLength_ = static_cast<std::uint32_t>(length);
    sourcePath_ = path;
    isSmallImage_ = loadedLength_ <= kSmallImageLength;
    // Both lookups go through loadedBytes(), so buffer_ and loadedLength_ must be set by now. In
    // an image of 0x60000 bytes the trailer starts at 0x5FFF4.
    trailer_ = ImageTrailer::decode(loadedBytes().last<kTrailerSize>());
    settingsOffset_ = FindSettingsMarker(loadedBytes());
    return Outcome::success();
}

bool FlashImage::hasSettingsMarker() const {
    // The first test keeps the subtraction below from wrapping, as it would for the offset 0 of an
    // image never loaded.
    if (settingsOffset_ < kSettingsMarker.size() || settingsOffset_ > loadedLength_) {
        return false;
    }
    // The offset alone cannot decide: it equals the loaded length both when no marker was found
    // and when the marker is the last 8 bytes. Comparing the bytes in front of it tells the two
    // apart.
    const auto before =
        loadedBytes().subspan(settingsOffset_ - kSettingsMarker.size(), kSettingsMarker.size());
    return std::equal(before.begin(), before.end(), kSettingsMarker.begin());
}

Outcome FlashImage::write(const std::string& path) const {
    const Outcome written = writeFileAtomically(path, loadedBytes());
    if (!written) {
        return written;
    }
    return Outcome::success(Message{MessageKind::Success, std::string(messages::kBuildSuccess)});
}

}  // namespace bintool
