// SPDX-License-Identifier: GPL-3.0-or-later
// An image of arbitrary bytes with arbitrary trailer words and marker position, then every
// operation a user can run on it: settings, sizes, logo and font placement.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "image/image_document.h"
#include "image/region_sizes.h"
#include "image/tagged_region.h"

namespace {

using namespace bintool;

// Builds a flash image from the input bytes and runs settings, size and placement operations on
// it. Input hands the bytes out front to back through one cursor, so the order of the reads below
// is the input format, and moving one changes what all later ones get. Past the end it yields
// zeros and short spans instead of failing, so a short input can still reach the last call. The
// image and the settings are static and outlive a run, so loading and decoding come before the
// operations.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data, size) {}
    std::uint8_t byte() { return pos_ < data_.size() ? data_[pos_++] : 0; }
    std::uint32_t word() {
        // Big-endian: the bytes 0, 0, 1, 2 give 258.
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) {
            w = (w << 8) | byte();
        }
        return w;
    }
    std::span<const std::uint8_t> take(std::size_t n) {
        // pos_ never passes the size, so the subtraction cannot wrap.
        n = std::min(n, data_.size() - pos_);
        const auto part = data_.subspan(pos_, n);
        pos_ += n;
        return part;
    }
    std::span<const std::uint8_t> rest() { return take(data_.size()); }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint32_t length = (in.byte() & 1) ? kLargeImageLength : kSmallImageLength;
    // Reused between runs: a fresh 1 MiB image per input would dominate the run time.
    static std::vector<std::uint8_t> bytes;
    bytes.assign(length, 0);
    const std::uint32_t markerAt = in.word() % length;
    const auto body = in.take(256);
    std::copy(body.begin(), body.end(),
              bytes.begin() + std::min<std::size_t>(markerAt, length - body.size()));
    // Written after the body, or the body would overwrite the marker. The trailer follows and
    // overwrites whatever reached the last kTrailerSize bytes.
    if (in.byte() & 1) {
        std::copy(kSettingsMarker.begin(), kSettingsMarker.end(),
                  bytes.begin() + std::min<std::uint32_t>(markerAt, length - 8));
    }
    for (std::uint32_t i = 0; i < kTrailerSize; ++i) {
        bytes[length - kTrailerSize + i] = in.byte();
    }

    static FlashImage image;
    if (!image.loadBytes(bytes, "fuzz.bin")) {
        return 0;
    }
    static ImageSettings settings;
    settings.DecodeSettings(image);
    settings.ApplyDefaultSettings(image);
    settings.SetTvMode(image, in.byte());
    settings.SetMenuLanguage(image, in.byte());
    settings.SetOsdTransparency(image, in.byte());
    // Reaches -384 to 381, negative volumes included: byte 255 becomes -1, then -3.
    settings.SetVolume(image, static_cast<std::int8_t>(in.byte()) * 3);
    const CodePage codePage =
        *CodePage::fromText(CodePage::kAccepted[in.byte() % CodePage::kAccepted.size()]);
    const auto text = in.take(in.byte());
    settings.CommitSoftwareVersion(
        image, std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), codePage);
    settings.SaveCustomSettings(in.byte(), "v", codePage);
    settings.ShowCustomSettings(image);
    (void)settings.languageList(image);
    (void)regionSizes(image);

    // At most 4095 bytes, taken before rest() uses up the input for the font.
    const auto logo = in.take(in.word() % 4096);
    (void)placeTaggedFile(image, kLogoFile, logo);
    (void)placeTaggedFile(image, kFontFile, in.rest());
    return 0;
}
