// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/settings_block.h"

#include <algorithm>
#include <cassert>

#include "text/big_endian.h"
#include "text/code_page.h"

namespace bintool {
namespace {

// Keeps a loaded image's settings both as block bytes in the image buffer and as the default and
// custom sets in ImageSettings. DecodeSettings has to run first after a load, since it fills both
// sets from the block; the other operations then write through SettingsBlock::setByte, which
// spares the trailer. A SettingsBlock fixes its offset and trailer bounds when constructed, so
// each operation builds a new one from the image.
static_assert(kLargeImageLength + kSettingsBlockSize <= kImageBufferSize,
              "a block behind the end of the largest image still lies inside the buffer");

// The block may lie past the loaded data (no marker); it is still inside the buffer.
template <typename Byte>
std::span<Byte, kSettingsBlockSize> blockBytes(std::span<Byte, kImageBufferSize> buffer,
                                               std::uint32_t settingsOffset) {
    // Together with the static_assert above, this bound guarantees that all 56 bytes exist in the
    // buffer.
    assert(settingsOffset <= kLargeImageLength);
    return buffer.subspan(settingsOffset).template first<kSettingsBlockSize>();
}

}  // namespace

std::string SettingsValues::softwareVersionText() const {
    const auto end = std::find(softwareVersion.begin(), softwareVersion.end(), 0);
    return std::string(softwareVersion.begin(), end);
}

std::string languageName(std::uint8_t code) {
    // Codes 0 to 7 index the table; 8 becomes "Language 8".
    if (code < kLanguageNames.size()) {
        return std::string(kLanguageNames[code]);
    }
    return "Language " + std::to_string(code);
}

int clampVolume(int position) {
    return std::clamp(position, 0, kMaxVolume);
}

SoftwareVersionBytes encodeSoftwareVersion(std::string_view text8bit, const CodePage& codePage) {
    // Starts zeroed so that a shorter text is followed by zeros, which is where
    // softwareVersionText stops.
    SoftwareVersionBytes bytes{};
    const std::string_view kept = codePage.cut(text8bit, bytes.size());
    std::copy(kept.begin(), kept.end(), bytes.begin());
    return bytes;
}

bool settingsBlockFitsImage(const FlashImage& image) {
    return image.hasSettingsMarker() &&
           image.settingsOffset() + kSettingsBlockSize + kTrailerSize <= image.loadedLength();
}

SettingsBlock::SettingsBlock(FlashImage& image)
    : bytes_(blockBytes(image.buffer(), image.settingsOffset())) {
    // Turns an image offset into a block offset from 0 to 56. A trailer starting 40 bytes into the
    // block gives trailerFrom_ 40; one wholly behind the block gives 56 for both ends, an empty
    // range that blocks no write.
    const auto clampToBlock = [&](std::uint32_t offset) {
        return std::clamp(offset, image.settingsOffset(),
                          image.settingsOffset() + kSettingsBlockSize) -
               image.settingsOffset();
    };
    trailerFrom_ = clampToBlock(image.loadedLength() - kTrailerSize);
    trailerTo_ = clampToBlock(image.loadedLength());
}

void SettingsBlock::setByte(std::uint32_t field, std::uint8_t value) {
    // Writes past the trailer's end still go through: they land in the buffer beyond the loaded
    // bytes. The field itself must be below 56.
    if (field < trailerFrom_ || field >= trailerTo_) {
        bytes_[field] = value;
    }
}

std::uint16_t SettingsBlock::word(std::uint32_t field) const {
    return readU16BE(std::span<const std::uint8_t, 2>(bytes_.subspan(field, 2)));
}

void SettingsBlock::setWord(std::uint32_t field, std::uint16_t value) {
    std::array<std::uint8_t, 2> bytes{};
    writeU16BE(bytes, value);
    // Each byte goes through setByte, so the trailer check applies to each one separately.
    setByte(field, bytes[0]);
    setByte(field + 1, bytes[1]);
}

SoftwareVersionBytes SettingsBlock::softwareVersion() const {
    SoftwareVersionBytes out{};
    std::copy_n(bytes_.begin() + settings_field::kSoftwareVersion, out.size(), out.begin());
    return out;
}

void SettingsBlock::setSoftwareVersion(const SoftwareVersionBytes& bytes) {
    for (std::uint32_t i = 0; i < bytes.size(); ++i) {
        setByte(settings_field::kSoftwareVersion + i, bytes[i]);
    }
}

void ImageSettings::DecodeSettings(FlashImage& image) {
    const SettingsBlock block(image);
    SettingsValues loaded;
    loaded.softwareVersion = block.softwareVersion();
    loaded.tvMode = block.byte(settings_field::kTvMode);
    loaded.menuLanguage = block.byte(settings_field::kMenuLanguage);
    loaded.osdTransparency = block.byte(settings_field::kOsdTransparency);
    // Kept as loaded, even above 36: a volume of 50 stays 50 in both sets, and is clamped only
    // when written.
    loaded.volume = block.byte(settings_field::kVolume);
    defaultSettings_ = loaded;
    customSettings_ = loaded;
    languageCount_ = block.byte(settings_field::kLanguageCount);
    hasSatelliteTable_ = block.word(settings_field::kSatelliteCount) != 0;
}

const SettingsValues& ImageSettings::ApplyDefaultSettings(FlashImage& image) {
    SettingsBlock block(image);
    block.setByte(settings_field::kMenuLanguage, defaultSettings_.menuLanguage);
    block.setByte(settings_field::kTvMode, defaultSettings_.tvMode);
    block.setByte(settings_field::kOsdTransparency, defaultSettings_.osdTransparency);
    // Goes through SetVolume for the clamp, so the block may receive 36 while the returned
    // defaults still hold a higher loaded volume.
    SetVolume(image, defaultSettings_.volume);
    block.setSoftwareVersion(defaultSettings_.softwareVersion);
    return defaultSettings_;
}

const SettingsValues& ImageSettings::ShowCustomSettings(FlashImage& image) {
    SetVolume(image, customSettings_.volume);
    return customSettings_;
}

// Updates the custom set and the block together; the defaults stay untouched, so
// ApplyDefaultSettings can still restore them.
void ImageSettings::SetTvMode(FlashImage& image, std::uint8_t index) {
    customSettings_.tvMode = index;
    SettingsBlock(image).setByte(settings_field::kTvMode, index);
}

void ImageSettings::SetMenuLanguage(FlashImage& image, std::uint8_t index) {
    customSettings_.menuLanguage = index;
    SettingsBlock(image).setByte(settings_field::kMenuLanguage, index);
}

void ImageSettings::SetOsdTransparency(FlashImage& image, std::uint8_t index) {
    customSettings_.osdTransparency = index;
    SettingsBlock(image).setByte(settings_field::kOsdTransparency, index);
}

// Changes only the block. The custom volume is set by SaveCustomSettings, so moving the slider
// alone does not store it.
int ImageSettings::SetVolume(FlashImage& image, int position) {
    const int clamped = clampVolume(position);
    SettingsBlock(image).setByte(settings_field::kVolume, static_cast<std::uint8_t>(clamped));
    return clamped;
}

void ImageSettings::SaveCustomSettings(int position, std::string_view text8bit,
                                       const CodePage& codePage) {
    // Clamped before narrowing: 300 becomes 36, where a bare cast would give 44. Nothing is
    // written to the image here.
    customSettings_.volume = static_cast<std::uint8_t>(clampVolume(position));
    customSettings_.softwareVersion = encodeSoftwareVersion(text8bit, codePage);
}

void ImageSettings::CommitSoftwareVersion(FlashImage& image, std::string_view text8bit,
                                          const CodePage& codePage) {
    customSettings_.softwareVersion = encodeSoftwareVersion(text8bit, codePage);
    // Writes all 34 bytes, zeros included, so no tail of a longer earlier version remains.
    SettingsBlock(image).setSoftwareVersion(customSettings_.softwareVersion);
}

std::vector<std::string> ImageSettings::languageList(const FlashImage& image) const {
    const auto codes = blockBytes(image.buffer(), image.settingsOffset())
                           .subspan(settings_field::kLanguageCodes, kLanguageCodeSlots);
    // The count comes from the last DecodeSettings but the codes from the image passed in, so it
    // should be the image that was decoded. The cap keeps the index within the 8 slots.
    const std::size_t shown = std::min<std::size_t>(languageCount_, kLanguageCodeSlots);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < shown; ++i) {
        names.push_back(languageName(codes[i]));
    }
    return names;
}

}  // namespace bintool
