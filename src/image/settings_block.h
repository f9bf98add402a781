// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 56-byte block of receiver defaults behind the settings marker, and the two sets of
// values the tool keeps: the defaults as loaded and the user's custom values.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/flash_image.h"
#include "text/code_page.h"

namespace bintool {

// Field offsets within the block.
namespace settings_field {
inline constexpr std::uint32_t kLanguageCount = 0x00;
inline constexpr std::uint32_t kTvMode = 0x01;
inline constexpr std::uint32_t kMenuLanguage = 0x02;
inline constexpr std::uint32_t kOsdTransparency = 0x03;
inline constexpr std::uint32_t kVolume = 0x06;
inline constexpr std::uint32_t kSatelliteCount = 0x0A;
inline constexpr std::uint32_t kProgramCount = 0x0C;
inline constexpr std::uint32_t kSoftwareVersion = 0x0E;
inline constexpr std::uint32_t kLanguageCodes = 0x30;
}  // namespace settings_field

inline constexpr std::uint32_t kSettingsBlockSize = 0x38;
inline constexpr std::size_t kSoftwareVersionSize = 34;
inline constexpr std::size_t kLanguageCodeSlots = 8;
inline constexpr int kMaxVolume = 36;

inline constexpr std::array<std::string_view, 3> kTvModeNames{"Auto", "Pal", "Ntsc"};
inline constexpr std::array<std::string_view, 4> kOsdTransparencyNames{"0%", "30%", "60%", "90%"};
// Indexed by language code; "Russion" is the receiver's own spelling.
inline constexpr std::array<std::string_view, 8> kLanguageNames{
    "Chinese", "English", "German", "Indonesian", "Vietnamese", "Russion", "Arabic", "Thai"};

using SoftwareVersionBytes = std::array<std::uint8_t, kSoftwareVersionSize>;

// The five editable settings, in block encoding.
struct SettingsValues {
    std::uint8_t tvMode = 0;
    std::uint8_t menuLanguage = 0;
    std::uint8_t osdTransparency = 0;
    std::uint8_t volume = 0;
    SoftwareVersionBytes softwareVersion{};

    // The 8-bit text: its bytes up to the first zero, at most all 34.
    std::string softwareVersionText() const;
    bool operator==(const SettingsValues&) const = default;
};

// Name shown for a language code; codes the receiver does not name read "Language N".
std::string languageName(std::uint8_t code);
// The slider's range: a position outside 0…36 lands on the nearer end.
int clampVolume(int position);
// 34 zero bytes, then the text's first bytes, at most 34 and never half a double-byte character.
SoftwareVersionBytes encodeSoftwareVersion(std::string_view text8bit, const CodePage& codePage);

// Whether the block lies wholly inside the image, before its trailer: only then do settings
// written to it reach the output.
bool settingsBlockFitsImage(const FlashImage& image);

// The block of an image: reads and writes fields at settingsOffset. A block that runs into
// the trailer (a marker near the end) never overwrites it: such writes are dropped.
class SettingsBlock {
public:
    explicit SettingsBlock(FlashImage& image);
    std::uint8_t byte(std::uint32_t field) const { return bytes_[field]; }
    void setByte(std::uint32_t field, std::uint8_t value);
    std::uint16_t word(std::uint32_t field) const;
    void setWord(std::uint32_t field, std::uint16_t value);
    SoftwareVersionBytes softwareVersion() const;
    void setSoftwareVersion(const SoftwareVersionBytes& bytes);

private:
    std::span<std::uint8_t, kSettingsBlockSize> bytes_;
    // Block bytes [trailerFrom_, trailerTo_) lie in the image's trailer.
    std::uint32_t trailerFrom_ = 0;
    std::uint32_t trailerTo_ = 0;
};

// The settings state of the loaded image. Every byte the block receives is decided here; a
// window only shows the values these operations return and forwards its events to them.
class ImageSettings {
public:
    void DecodeSettings(FlashImage& image);
    // Writes the defaults into the block; the volume lands as the slider shows it (≤ 36).
    const SettingsValues& ApplyDefaultSettings(FlashImage& image);
    // Writes only the volume, as the slider redraws at the custom position.
    const SettingsValues& ShowCustomSettings(FlashImage& image);

    void SetTvMode(FlashImage& image, std::uint8_t index);
    void SetMenuLanguage(FlashImage& image, std::uint8_t index);
    void SetOsdTransparency(FlashImage& image, std::uint8_t index);
    // Returns the position written (clamped to the slider's range).
    int SetVolume(FlashImage& image, int position);
    void SaveCustomSettings(int position, std::string_view text8bit, const CodePage& codePage);
    void CommitSoftwareVersion(FlashImage& image, std::string_view text8bit,
                               const CodePage& codePage);

    const SettingsValues& defaultSettings() const { return defaultSettings_; }
    const SettingsValues& customSettings() const { return customSettings_; }
    std::uint8_t languageCount() const { return languageCount_; }
    bool hasSatelliteTable() const { return hasSatelliteTable_; }
    // The menu-language list: one name per valid entry of the block's language table.
    std::vector<std::string> languageList(const FlashImage& image) const;

private:
    SettingsValues defaultSettings_;
    SettingsValues customSettings_;
    std::uint8_t languageCount_ = 0;
    bool hasSatelliteTable_ = false;
};

}  // namespace bintool
