// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/image_parts.h"

#include <algorithm>

#include "channels/sources/channel_source_kind.h"
#include "image/settings_block.h"
#include "text/display_path.h"
#include "text/messages.h"

namespace bintool {
namespace {

// The language codes of an image's menu-language list, in its order.
std::vector<std::uint8_t> languageCodes(const ImageDocument& doc) {
    // Both callers check that the settings block fits the image before they come here, as the
    // subspan reads straight from the block. The name list sets how many slots count: with three
    // names only the first three codes are returned, so code i belongs to name i.
    const FlashImage& image = doc.image();
    const std::size_t count = doc.settings().languageList(image).size();
    const auto codes = image.buffer().subspan(
        image.settingsOffset() + settings_field::kLanguageCodes, kLanguageCodeSlots);
    return std::vector<std::uint8_t>(codes.begin(), codes.begin() + count);
}

// An index past the names still gives readable text: with three names, 5 becomes "code 5".
template <std::size_t N>
std::string named(const std::array<std::string_view, N>& names, std::uint8_t index) {
    return index < N ? std::string(names[index]) : "code " + std::to_string(index);
}

// The code where the window offers it; otherwise nothing, and the code goes to `leftOut`.
template <std::size_t N>
std::optional<std::uint8_t> offered(const std::array<std::string_view, N>&, std::uint8_t code,
                                    std::optional<std::uint8_t>& leftOut) {
    // The array is passed only for its length. With three names, code 2 is returned, while code 3
    // goes to leftOut so the user can be told about it.
    if (code < N) {
        return code;
    }
    leftOut = code;
    return std::nullopt;
}

}  // namespace

std::span<const std::uint8_t> usedRegionBytes(const FlashImage& image, const TaggedFileKind& kind) {
    const RegionBounds region = kind.region(image);
    // An empty span stands for no image, a region outside it, or a region with nothing in it.
    // Callers that must tell these apart ask regionCanBeTaken first.
    if (!image.isLoaded() || !region.liesInside(image.loadedLength())) {
        return {};
    }
    const auto bytes = image.loadedBytes().subspan(region.start, region.size());
    // The search runs backwards to the last byte that isn't 0xFF, the value of erased flash. For
    // 41 FF 42 FF FF it stops at 42, and rend minus that position is 3, so 41 FF 42 is kept: an
    // 0xFF in the middle survives. A region full of 0xFF gives length 0. The span points into the
    // image and must not outlive it.
    const auto lastUsed =
        std::find_if(bytes.rbegin(), bytes.rend(), [](std::uint8_t b) { return b != 0xFF; });
    return bytes.first(static_cast<std::size_t>(bytes.rend() - lastUsed));
}

std::vector<std::uint8_t> taggedFileBytes(const FlashImage& image, const TaggedFileKind& kind) {
    const auto used = usedRegionBytes(image, kind);
    std::vector<std::uint8_t> file(used.begin(), used.end());
    // The tag is the last byte of the file, after the content. An empty region therefore still
    // gives a file of one byte.
    file.push_back(kind.tag);
    return file;
}

TaggedFile taggedFileOf(const FlashImage& image, const TaggedFileKind& kind) {
    const auto used = usedRegionBytes(image, kind);
    // The size counts the tag byte too: three used bytes give 4, the length taggedFileBytes would
    // produce.
    return TaggedFile{used.size() + 1, kind.tag, {used.begin(), used.end()}};
}

Outcome regionCanBeTaken(const FlashImage& image, const TaggedFileKind& kind) {
    if (kind.region(image).liesInside(image.loadedLength())) {
        return Outcome::success();
    }
    // Every kind whose tag isn't the logo's is called a font, so a third kind would need its own
    // word here.
    const std::string_view part = kind.tag == kLogoFile.tag ? "logo" : "font";
    return Outcome::warning("The " + std::string(part) + " region named by the trailer of \"" +
                            displayPath(image.sourcePath()) +
                            "\" does not lie inside that image: it has no " + std::string(part) +
                            " to take.");
}

Outcome readPartSource(const std::string& path, const TaggedFileKind& kind, TaggedFile& file,
                       bool* fromImage) {
    const bool image = isFlashImageFile(path);
    // Set before anything is read, so the caller knows the sort of source even when the reading
    // fails. Callers who don't need it pass null.
    if (fromImage != nullptr) {
        *fromImage = image;
    }
    if (!image) {
        return readTaggedFile(path, file);
    }
    FlashImage from;
    const Outcome loaded = from.load(path);
    return loaded ? taggedFileFromImage(from, kind, file) : loaded;
}

Outcome taggedFileFromImage(const FlashImage& image, const TaggedFileKind& kind, TaggedFile& file) {
    // The file is assigned only after this check, so a refusal leaves the caller's value as it
    // was.
    if (const Outcome takable = regionCanBeTaken(image, kind); !takable) {
        return takable;
    }
    file = taggedFileOf(image, kind);
    return Outcome::success();
}

Outcome placePartSource(FlashImage& target, const TaggedFileKind& kind, const std::string& path) {
    if (!isFlashImageFile(path)) {
        return placeTaggedFile(target, kind, path);
    }
    TaggedFile file;
    // The part is read completely before the target is touched, so an unreadable source image
    // leaves the target unchanged.
    if (const Outcome read = readPartSource(path, kind, file); !read) {
        return read;
    }
    return placeTaggedFile(target, kind, file);
}

Outcome settingsPartOf(const ImageDocument& from, SettingsPart& part) {
    // This must come first, as the language codes below are read from inside the block.
    if (!settingsBlockFitsImage(from.image())) {
        return Outcome::warning("The image \"" + displayPath(from.image().sourcePath()) +
                                "\" has no settings block to take settings from: the marker "
                                "\"T7QMEJRV\" is missing, or the block runs into the image's "
                                "trailer.");
    }
    const SettingsValues& loaded = from.settings().defaultSettings();
    // The values are collected in a local part and handed over at the end, so `part` is unchanged
    // on a refusal.
    SettingsPart taken;
    taken.tvMode = offered(kTvModeNames, loaded.tvMode, taken.tvModeLeftOut);
    taken.osdTransparency =
        offered(kOsdTransparencyNames, loaded.osdTransparency, taken.osdTransparencyLeftOut);
    // A volume out of range is clamped and so is always taken, unlike the TV mode and the
    // transparency, which are left out when their code is unknown.
    taken.volume = static_cast<std::uint8_t>(clampVolume(loaded.volume));
    const std::vector<std::uint8_t> codes = languageCodes(from);
    // The image stores a position in its own list, and another image may list its languages
    // differently, so the code is what travels. With codes 1, 5, 9 and position 2, the part
    // carries 9. A position beyond the list leaves the language unset.
    if (loaded.menuLanguage < codes.size()) {
        taken.menuLanguageCode = codes[loaded.menuLanguage];
    }
    part = taken;
    return Outcome::success();
}

Outcome readSettingsPart(const std::string& path, SettingsPart& part) {
    ImageDocument from;
    if (const Outcome loaded = from.LoadSourceImage(path); !loaded) {
        return loaded;
    }
    return settingsPartOf(from, part);
}

Outcome applySettingsPart(ImageDocument& target, const SettingsPart& part) {
    // An empty part succeeds even on a target with no settings block, because nothing would be
    // written.
    if (part.empty()) {
        return Outcome::success();
    }
    FlashImage& image = target.image();
    if (!settingsBlockFitsImage(image)) {
        return Outcome::warning(std::string(messages::kNoSettingsBlock));
    }
    // The language is looked up before the first setter runs, as it is the one value the target
    // can refuse. A refusal therefore leaves the target's settings untouched.
    std::optional<std::uint8_t> menuIndex;
    if (part.menuLanguageCode) {
        const std::vector<std::uint8_t> codes = languageCodes(target);
        const auto found = std::find(codes.begin(), codes.end(), *part.menuLanguageCode);
        if (found == codes.end()) {
            return Outcome::warning("The menu language " + languageName(*part.menuLanguageCode) +
                                    " is not one of this image's languages (" +
                                    languageListText(target.settings().languageList(image)) + ").");
        }
        // The code becomes a position in the target's list: code 9 in a target with codes 9, 1
        // gives 0.
        menuIndex = static_cast<std::uint8_t>(found - codes.begin());
    }
    ImageSettings& settings = target.settings();
    if (part.tvMode) {
        settings.SetTvMode(image, *part.tvMode);
    }
    if (menuIndex) {
        settings.SetMenuLanguage(image, *menuIndex);
    }
    if (part.osdTransparency) {
        settings.SetOsdTransparency(image, *part.osdTransparency);
    }
    if (part.volume) {
        settings.SetVolume(image, *part.volume);
    }
    return Outcome::success();
}

std::string settingsPartText(const SettingsPart& part) {
    std::vector<std::string> items;
    if (part.tvMode) {
        items.push_back("TV mode " + named(kTvModeNames, *part.tvMode));
    }
    if (part.osdTransparency) {
        items.push_back("OSD transparency " + named(kOsdTransparencyNames, *part.osdTransparency));
    }
    if (part.volume) {
        // to_string widens the byte to a number, so a volume of 20 reads "20" and not as a
        // character.
        items.push_back("volume " + std::to_string(*part.volume));
    }
    if (part.menuLanguageCode) {
        items.push_back("menu language " + languageName(*part.menuLanguageCode));
    }
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ", ") + item;
    }
    // A part with no values gives "nothing", so a message built around this text still reads as a
    // sentence.
    return text.empty() ? "nothing" : text;
}

std::string languageListText(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Numbering starts at 0, as in "0 English, 1 French", so the numbers shown are the
        // positions that the menu-language option accepts.
        text += (i ? ", " : "") + std::to_string(i) + " " + names[i];
    }
    return text.empty() ? "none" : text;
}

}  // namespace bintool
