// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/tagged_region.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "text/input_file.h"
#include "text/messages.h"
#include "text/read_buffer.h"

namespace bintool {
namespace {

// The tests of a file of length n whose last byte is lastByte (none when n is 0), in order:
// the tag, then the region's own bounds, then the size.
std::optional<Outcome> refusal(const FlashImage& image, const TaggedFileKind& kind, std::uint64_t n,
                               std::uint8_t lastByte) {
    // An empty file gets the same warning as a wrong tag, so lastByte is not looked at when n is
    // 0.
    if (n == 0 || lastByte != kind.tag) {
        return Outcome::warning(std::string(kind.notTaggedMessage));
    }
    const RegionBounds region = kind.region(image);
    // The bounds come from the image's own trailer or length, and place() cuts its target from
    // them unchecked, so this test must pass first.
    if (!region.liesInside(image.loadedLength())) {
        return Outcome::failure(messages::regionOutsideImage(kind.imageRegion));
    }
    // n still counts the tag, so a region of 100 bytes takes files of up to 100 bytes, that is 99
    // bytes of content.
    if (n > region.size()) {
        return Outcome::warning(std::string(kind.tooLargeMessage));
    }
    return std::nullopt;
}

// Call only after refusal() returned none: neither the bounds nor the length of data is tested
// here.
void place(FlashImage& image, const TaggedFileKind& kind, std::span<const std::uint8_t> data) {
    const RegionBounds region = kind.region(image);
    const auto target = image.buffer().subspan(region.start, region.size());
    // std::copy returns the position after the last byte copied, and the fill runs from there: 39
    // bytes in a region of 100 leave 61 bytes of 0xFF.
    std::fill(std::copy(data.begin(), data.end(), target.begin()), target.end(), 0xFF);
}

}  // namespace

RegionBounds logoRegion(const FlashImage& image) {
    return RegionBounds{image.trailer().logoStart, image.loadedLength() - kImageTailSize};
}

RegionBounds fontRegion(const FlashImage& image) {
    return RegionBounds{image.trailer().fontStart, image.trailer().fontEnd};
}

// The region is held as a function because its bounds differ from image to image.
const TaggedFileKind kLogoFile{'E', ImageRegion::Logo, messages::kNotLogoFile,
                               messages::kLogoTooLarge, &logoRegion};
const TaggedFileKind kFontFile{'F', ImageRegion::Font, messages::kNotFontFile,
                               messages::kFontTooLarge, &fontRegion};

Outcome placeTaggedFile(FlashImage& image, const TaggedFileKind& kind,
                        std::span<const std::uint8_t> fileBytes) {
    const std::uint8_t last = fileBytes.empty() ? 0 : fileBytes.back();
    if (auto refused = refusal(image, kind, fileBytes.size(), last)) {
        return *refused;
    }
    // The subtraction cannot wrap, since refusal() turns away an empty file.
    place(image, kind, fileBytes.first(fileBytes.size() - 1));
    return Outcome::success();
}

Outcome placeTaggedFile(FlashImage& image, const TaggedFileKind& kind, const std::string& path) {
    InputFile file(path);
    if (!file.isOpen()) {
        return Outcome::failure(file.failure());
    }
    const std::uint64_t n = file.length();
    std::uint8_t last = 0;
    // Reading just the last byte lets a wrong or oversized file be refused before a buffer is
    // allocated for it.
    if (n > 0 && !file.readAt(n - 1, std::span(&last, 1))) {
        return Outcome::failure(file.failure());
    }
    if (auto refused = refusal(image, kind, n, last)) {
        return *refused;
    }
    // n fits the region, which lies inside the 1 MiB image.
    ReadBuffer data(static_cast<std::size_t>(n - 1));
    if (!file.readAt(0, data)) {
        return Outcome::failure(file.failure());
    }
    place(image, kind, data);
    return Outcome::success();
}

// Neither tag nor size is judged here, as both depend on the kind and image given to
// placeTaggedFile later.
Outcome readTaggedFile(const std::string& path, TaggedFile& out) {
    InputFile file(path);
    if (!file.isOpen()) {
        return Outcome::failure(file.failure());
    }
    TaggedFile read{file.length(), 0, {}};
    if (read.length > 0 && !file.readAt(read.length - 1, std::span(&read.last, 1))) {
        return Outcome::failure(file.failure());
    }
    // A file of only its tag is valid and leaves bytes empty, which blanks the region. An
    // oversized one also leaves them empty, but keeps its length for refusal() to test.
    if (read.length > 1 && read.length <= kImageBufferSize) {
        read.bytes.resize(static_cast<std::size_t>(read.length - 1));
        if (!file.readAt(0, read.bytes)) {
            return Outcome::failure(file.failure());
        }
    }
    // Assigned last, so a failed read leaves out as it was.
    out = std::move(read);
    return Outcome::success();
}

Outcome placeTaggedFile(FlashImage& image, const TaggedFileKind& kind, const TaggedFile& file) {
    if (auto refused = refusal(image, kind, file.length, file.last)) {
        return *refused;
    }
    place(image, kind, file.bytes);
    return Outcome::success();
}

}  // namespace bintool
