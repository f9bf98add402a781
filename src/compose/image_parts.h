// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an earlier image gives a new one when its firmware is replaced: the used part of its
// logo and font regions, and its settings. Each part goes into the new image with the checks a
// file of that part gets, so taking it from the image equals taking the file `extract` writes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/flash_image.h"
#include "image/image_document.h"
#include "image/tagged_region.h"
#include "text/outcome.h"

namespace bintool {

// ---- Logo and font -------------------------------------------------------------------------

// The region's bytes up to the last one that is not 0xFF fill; empty when the region is all
// fill or does not lie inside the image.
std::span<const std::uint8_t> usedRegionBytes(const FlashImage& image, const TaggedFileKind& kind);

// The tagged file of that region: the used bytes, then the tag ('E' or 'F'). Placing it in the
// image it came from changes nothing.
std::vector<std::uint8_t> taggedFileBytes(const FlashImage& image, const TaggedFileKind& kind);
// The same, ready for placeTaggedFile(FlashImage&, const TaggedFileKind&, const TaggedFile&).
TaggedFile taggedFileOf(const FlashImage& image, const TaggedFileKind& kind);

// Success when the image's trailer puts the region inside it; otherwise the refusal, naming
// the image, to take a part from it (its used bytes would be none).
Outcome regionCanBeTaken(const FlashImage& image, const TaggedFileKind& kind);

// The tagged file of the region of an image loaded already, refused as regionCanBeTaken
// refuses.
Outcome taggedFileFromImage(const FlashImage& image, const TaggedFileKind& kind, TaggedFile& file);
// A logo or font source on disk: a flash image (see isFlashImageFile) gives the tagged file of
// its region (refused as regionCanBeTaken refuses), any other file is read as a tagged file
// (see readTaggedFile). `fromImage` tells which it was.
Outcome readPartSource(const std::string& path, const TaggedFileKind& kind, TaggedFile& file,
                       bool* fromImage = nullptr);
// Reads and places it: the refusals are a tagged file's ("… is too large！" and the rest), and
// the image changes only on success.
Outcome placePartSource(FlashImage& target, const TaggedFileKind& kind, const std::string& path);

// ---- Settings ------------------------------------------------------------------------------

// The settings another image gives: its loaded values, each in block encoding. A field not set
// is not taken (the image had none, or the caller gives its own).
struct SettingsPart {
    std::optional<std::uint8_t> tvMode;            // index into kTvModeNames
    std::optional<std::uint8_t> osdTransparency;   // index into kOsdTransparencyNames
    std::optional<std::uint8_t> volume;            // 0 … 36, as the slider shows a loaded volume
    std::optional<std::uint8_t> menuLanguageCode;  // the language itself, not its position
    // Codes the image holds that the window does not offer: not taken.
    std::optional<std::uint8_t> tvModeLeftOut;
    std::optional<std::uint8_t> osdTransparencyLeftOut;

    bool empty() const { return !tvMode && !osdTransparency && !volume && !menuLanguageCode; }
};

// The settings of a loaded image: TV mode, OSD transparency, volume, and the code of its menu
// language (none when its menu language names none of its languages). A TV mode or OSD
// transparency code the window does not offer is not taken but kept as left out. The
// software version is never taken: it describes the firmware. Refused when the image has no
// settings block.
Outcome settingsPartOf(const ImageDocument& from, SettingsPart& part);
// The same for an image file.
Outcome readSettingsPart(const std::string& path, SettingsPart& part);

// Writes the part into `target` as custom values, as a user sets them. The menu language goes
// to the target's position of the same language code; refused, changing nothing, when the
// target has no settings block or lacks that language (the message names the target's
// languages).
Outcome applySettingsPart(ImageDocument& target, const SettingsPart& part);

// "TV mode Pal, OSD transparency 30%, volume 20, menu language English": what the part holds.
std::string settingsPartText(const SettingsPart& part);
// "0 English, 1 Chinese", or "none".
std::string languageListText(const std::vector<std::string>& names);

}  // namespace bintool
