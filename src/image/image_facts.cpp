// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_facts.h"

#include <algorithm>

#include "image/tagged_region.h"
#include "text/big_endian.h"
#include "text/code_page.h"

namespace bintool {
namespace {

// Turns the settings block, the trailer and the load state into named facts, and lists the byte
// ranges that belong to named parts. describeImage reads the block straight from the buffer and
// writes nothing back. namedRanges takes the block's fields from kNamedBlockFields, so a field
// reported as a fact needs an entry there too, or its bytes count as belonging to no part.
struct BlockField {
    std::uint32_t at;
    std::uint32_t width;
};

// The block fields that carry a meaning; the bytes between them are reserved.
constexpr BlockField kNamedBlockFields[] = {
    {settings_field::kLanguageCount, 1},
    {settings_field::kTvMode, 1},
    {settings_field::kMenuLanguage, 1},
    {settings_field::kOsdTransparency, 1},
    {settings_field::kVolume, 1},
    {settings_field::kSatelliteCount, 2},
    {settings_field::kProgramCount, 2},
    {settings_field::kSoftwareVersion, kSoftwareVersionSize},
    {settings_field::kLanguageCodes, kLanguageCodeSlots},
};

// The block as the buffer holds it; the buffer runs past every possible block.
std::span<const std::uint8_t, kSettingsBlockSize> blockOf(const FlashImage& image) {
    return std::span<const std::uint8_t, kSettingsBlockSize>(
        image.buffer().data() + image.settingsOffset(), kSettingsBlockSize);
}

// Widened to the signed type that FactValue holds: bytes 01 02 give 258. The offset must leave two
// bytes before the block's end.
std::int64_t word(std::span<const std::uint8_t, kSettingsBlockSize> block, std::uint32_t at) {
    return readU16BE(std::span<const std::uint8_t, 2>(block.data() + at, 2));
}

}  // namespace

ImageFacts describeImage(const FlashImage& image, const CodePage& codePage) {
    const auto block = blockOf(image);
    ImageFacts facts;
    const std::uint8_t languageCount = block[settings_field::kLanguageCount];
    std::vector<std::int64_t> codes;
    std::vector<std::string> languages;
    // The count byte may exceed the table: a count of 200 reads 8 codes, while the languageCount
    // fact still reports 200.
    for (std::size_t i = 0; i < std::min<std::size_t>(languageCount, kLanguageCodeSlots); ++i) {
        const std::uint8_t code = block[settings_field::kLanguageCodes + i];
        codes.push_back(code);
        languages.push_back(languageName(code));
    }
    // Only the version is filled in, to reuse softwareVersionText, which ends the text at the
    // first zero byte.
    SettingsValues values;
    std::copy_n(block.begin() + settings_field::kSoftwareVersion, kSoftwareVersionSize,
                values.softwareVersion.begin());
    const std::int64_t satellites = word(block, settings_field::kSatelliteCount);
    // Any non-zero satellite count selects the same layout; its size plays no part.
    facts.layout = databaseLayout(satellites != 0);

    const ImageTrailer& t = image.trailer();
    // The explicit bool and std::int64_t types settle which variant alternative each fact holds,
    // and thereby which comparisons between two images can succeed.
    facts.image = {
        {"length", std::int64_t{image.loadedLength()}},
        {"smallImage", FactValue(std::in_place_type<bool>, image.isSmallImage())},
        {"markerFound", FactValue(std::in_place_type<bool>, image.hasSettingsMarker())},
        {"settingsOffset", std::int64_t{image.settingsOffset()}},
        {"fontStart", std::int64_t{t.fontStart}},
        {"fontEnd", std::int64_t{t.fontEnd}},
        {"logoStart", std::int64_t{t.logoStart}},
        {"layout", std::string(facts.layout == DatabaseLayout::Grouped ? "Grouped" : "Flat")},
    };
    facts.settings = {
        {"languageCount", std::int64_t{languageCount}},
        {"languageCodes", std::move(codes)},
        {"languages", std::move(languages)},
        {"tvMode", std::int64_t{block[settings_field::kTvMode]}},
        {"menuLanguage", std::int64_t{block[settings_field::kMenuLanguage]}},
        {"osdTransparency", std::int64_t{block[settings_field::kOsdTransparency]}},
        {"volume", std::int64_t{block[settings_field::kVolume]}},
        {"softwareVersion", codePage.toUtf8(values.softwareVersionText())},
        {"satelliteCount", satellites},
        {"programCount", word(block, settings_field::kProgramCount)},
    };
    return facts;
}

std::vector<RegionBounds> namedRanges(const FlashImage& image) {
    const std::uint32_t length = image.loadedLength();
    // The end is capped first and the start against the capped end, so a range past the data
    // becomes empty, not inverted: with length 100, 120 to 130 becomes 100 to 100.
    const auto clamped = [length](RegionBounds r) {
        r.end = std::min(r.end, length);
        r.start = std::min(r.start, r.end);
        return r;
    };
    std::vector<RegionBounds> ranges;
    // Without a marker the settings offset marks no block in the file, so neither marker nor
    // fields are claimed. With one, the marker's bytes end exactly where the block begins.
    if (image.hasSettingsMarker()) {
        const std::uint32_t block = image.settingsOffset();
        ranges.push_back(
            clamped({block - static_cast<std::uint32_t>(kSettingsMarker.size()), block}));
        for (const BlockField& f : kNamedBlockFields) {
            ranges.push_back(clamped({block + f.at, block + f.at + f.width}));
        }
    }
    for (const RegionBounds& r : {databaseRegion(image), fontRegion(image), logoRegion(image)}) {
        // An inverted region claims no bytes and is left out.
        if (r.start <= r.end) {
            ranges.push_back(clamped(r));
        }
    }
    // For a length of 0 the subtraction wraps to a huge start, which clamping brings back to 0,
    // leaving an empty range.
    ranges.push_back(clamped({length - kTrailerSize, length}));
    return ranges;
}

}  // namespace bintool
