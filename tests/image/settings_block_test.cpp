// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "image/image_document.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

using namespace test;

// Loads built images through ImageDocument and checks the settings on two sides: the default and
// custom values ImageSettings keeps, and the bytes that reach the image. Loading decodes both sets
// and writes the defaults to the block. After that the setters write single fields,
// SaveCustomSettings stores a volume and a version text, and ApplyDefaultSettings and
// ShowCustomSettings switch between the sets, so the order of calls decides what the block holds.
// The last tests move or drop the marker, and the block then no longer lies at this offset.
constexpr std::uint32_t kBlock = 0x108;  // marker at 0x100

class SettingsTest : public ::testing::Test {
protected:
    // A fatal failure here returns only from load(), not from the test that called it. Calling it
    // again in one test replaces the file and reloads the same document.
    void load(const ImageSpec& shape) {
        writeFile(dir.file("image.bin"), buildImage(shape));
        ASSERT_TRUE(doc.LoadSourceImage(dir.file("image.bin")));
    }
    // Reads the block at its default place, so it is right only while the shape leaves the marker
    // at 0x100.
    std::uint8_t b(std::uint32_t offset) { return doc.image().buffer()[kBlock + offset]; }
    std::string blockVersion() {
        const auto bytes = doc.image().buffer().subspan(kBlock + kBlockVersion, 34);
        return std::string(bytes.begin(), bytes.end());
    }
    FlashImage& image() { return doc.image(); }
    ImageSettings& settings() { return doc.settings(); }

    TempDir dir;
    ImageDocument doc;
};

TEST_F(SettingsTest, LoadDecodesBothSetsAndWritesTheDefaultsBack) {
    load(ImageSpec{.tvMode = 2, .menuLanguage = 1, .osdTransparency = 3, .volume = 17});
    const SettingsValues& d = settings().defaultSettings();
    EXPECT_EQ(d.tvMode, 2);
    EXPECT_EQ(d.menuLanguage, 1);
    EXPECT_EQ(d.osdTransparency, 3);
    EXPECT_EQ(d.volume, 17);
    EXPECT_EQ(d.softwareVersionText(), "V2.1.7");
    EXPECT_EQ(settings().customSettings(), d);
    EXPECT_EQ(settings().languageCount(), 2);
    EXPECT_EQ(b(kBlockTv), 2);
    EXPECT_EQ(b(kBlockVolume), 17);
}

TEST_F(SettingsTest, VolumeAboveTheSliderRangeLandsAs36) {
    load(ImageSpec{.volume = 50});
    EXPECT_EQ(b(kBlockVolume), 36);
    EXPECT_EQ(settings().defaultSettings().volume, 50) << "the defaults keep the loaded value";
    // SetVolume returns the clamped value, the same one it writes: -3 gives 0 and 99 gives 36.
    EXPECT_EQ(settings().SetVolume(image(), -3), 0);
    EXPECT_EQ(b(kBlockVolume), 0);
    EXPECT_EQ(settings().SetVolume(image(), 99), 36);
    EXPECT_EQ(b(kBlockVolume), 36);
}

TEST_F(SettingsTest, BytesTheToolNeverWritesSurviveEveryOperation) {
    load(ImageSpec{});
    settings().SetTvMode(image(), 2);
    settings().SetMenuLanguage(image(), 1);
    settings().SetOsdTransparency(image(), 0);
    settings().SetVolume(image(), 30);
    settings().CommitSoftwareVersion(image(), std::string(40, 'x'), CodePage{});
    settings().SaveCustomSettings(5, "abc", CodePage{});
    settings().ApplyDefaultSettings(image());
    settings().ShowCustomSettings(image());
    // Each of these five bytes is expected to be 0xA0 plus its offset, so a write shifted by one
    // byte shows as well as an overwritten one.
    EXPECT_EQ(b(4), 0xA4);
    EXPECT_EQ(b(5), 0xA5);
    EXPECT_EQ(b(7), 0xA7);
    EXPECT_EQ(b(8), 0xA8);
    EXPECT_EQ(b(9), 0xA9);
    EXPECT_EQ(b(kBlockLanguages), 1) << "a long version text does not run into the languages";
    EXPECT_EQ(b(0), 2);
}

TEST_F(SettingsTest, VersionTextOf34CharactersFillsTheFieldWithoutTerminator) {
    const std::string text34(34, 'Q');
    load(ImageSpec{.softwareVersion = text34});
    EXPECT_EQ(settings().defaultSettings().softwareVersionText(), text34);
    EXPECT_EQ(blockVersion(), text34);
    EXPECT_EQ(b(kBlockLanguages), 1);
}

TEST_F(SettingsTest, CommittingAShortTextClearsTheRestOfTheField) {
    load(ImageSpec{.softwareVersion = "V9.9.9-long-version-text"});
    settings().CommitSoftwareVersion(image(), "V1.0", CodePage{});
    // The field is 34 bytes: 4 of text and 30 zeros, so nothing of the 24 characters loaded before
    // is left.
    EXPECT_EQ(blockVersion(), std::string("V1.0") + std::string(30, '\0'));
    EXPECT_EQ(settings().customSettings().softwareVersionText(), "V1.0");
}

TEST_F(SettingsTest, ALongChineseTextIsCutBeforeAHalfCharacter) {
    load(ImageSpec{});
    // 17 two-byte characters and a leading "V": 35 bytes, the 34th a lead byte.
    std::string text = "V";
    for (int i = 0; i < 17; ++i) {
        text += "\xD6\xD0";  // 中
    }
    settings().CommitSoftwareVersion(image(), text, CodePage{});
    // A plain cut at 34 bytes would keep a lone 0xD6. The text stops after 16 whole characters, 1
    // + 16 * 2 = 33 bytes, and a zero fills the last place.
    EXPECT_EQ(blockVersion(), text.substr(0, 33) + std::string(1, '\0'));
}

TEST_F(SettingsTest, LanguageListFollowsTheTableAndPicksStoreTheIndex) {
    load(ImageSpec{.languageCount = 2, .languageCodes = {1, 0}});
    EXPECT_EQ(settings().languageList(image()), (std::vector<std::string>{"English", "Chinese"}));
    settings().SetMenuLanguage(image(), 1);
    // Entry 1 is Chinese, with code 0; the block gets the position 1, not the code.
    EXPECT_EQ(b(kBlockMenu), 1);
}

TEST_F(SettingsTest, LanguageListShowsAllEightNamesAndNoMoreThanTheBlockHolds) {
    load(ImageSpec{.languageCount = 12, .languageCodes = {0, 1, 2, 3, 4, 5, 6, 9}});
    // The count says 12 but only 8 codes are held, so the list stops at 8. A code without a name,
    // here 9, is shown by its number.
    EXPECT_EQ(settings().languageList(image()),
              (std::vector<std::string>{"Chinese", "English", "German", "Indonesian", "Vietnamese",
                                        "Russion", "Arabic", "Language 9"}));
}

TEST_F(SettingsTest, CustomTvModeSurvivesADefaultRoundTripWhileTheBlockKeepsTheDefault) {
    load(ImageSpec{.tvMode = 0});
    settings().SetTvMode(image(), 1);  // the user picks "Pal"
    settings().SaveCustomSettings(10, "V2.1.7", CodePage{});
    settings().ApplyDefaultSettings(image());
    EXPECT_EQ(b(kBlockTv), 0);
    // Showing the custom set reports TV mode 1 but leaves the block byte at 0. Volume differs:
    // showing the set writes it to the block at once.
    EXPECT_EQ(settings().ShowCustomSettings(image()).tvMode, 1);
    EXPECT_EQ(b(kBlockTv), 0) << "until the user picks an item again";
}

TEST_F(SettingsTest, SliderVolumeBecomesCustomOnlyWhenTheDefaultsAreChosen) {
    load(ImageSpec{.volume = 10});
    settings().SetVolume(image(), 20);  // dragged in the custom configuration
    // SetVolume writes only the block; the custom set keeps the loaded 10 until SaveCustomSettings
    // hands it 20.
    EXPECT_EQ(settings().customSettings().volume, 10);
    settings().SaveCustomSettings(20, "V2.1.7", CodePage{});
    settings().ApplyDefaultSettings(image());
    EXPECT_EQ(b(kBlockVolume), 10);
    EXPECT_EQ(settings().ShowCustomSettings(image()).volume, 20);
    EXPECT_EQ(b(kBlockVolume), 20);
}

TEST_F(SettingsTest, CommittedVersionIsShownAgainButTheBlockHoldsTheDefaultUntilCommitted) {
    load(ImageSpec{.softwareVersion = "LOADED"});
    settings().CommitSoftwareVersion(image(), "CUSTOM", CodePage{});
    settings().SaveCustomSettings(10, "CUSTOM", CodePage{});
    settings().ApplyDefaultSettings(image());
    EXPECT_EQ(blockVersion().substr(0, 7), std::string("LOADED\0", 7));
    EXPECT_EQ(settings().ShowCustomSettings(image()).softwareVersionText(), "CUSTOM");
    EXPECT_EQ(blockVersion().substr(0, 6), "LOADED");
}

TEST_F(SettingsTest, SatelliteTableFollowsTheLoadedCount) {
    // 0x0100 has a zero low byte, so it catches a check of that byte alone instead of the whole
    // 16-bit count.
    for (const auto& [count, expected] : {std::pair{0, false}, {1, true}, {0x0100, true}}) {
        load(ImageSpec{.satelliteCount = static_cast<std::uint16_t>(count)});
        EXPECT_EQ(settings().hasSatelliteTable(), expected) << count;
    }
}

TEST_F(SettingsTest, ABlockRunningIntoTheTrailerNeverOverwritesIt) {
    // Marker 20 bytes before the trailer: block bytes 20…55 would lie in the last 12+24 bytes.
    ImageSpec shape;
    // The block starts 8 bytes after the marker, at 0x5FFE0, and the trailer 20 bytes later, at
    // 0x5FFF4.
    shape.markerAt = 0x60000 - 12 - 20 - 8;
    const auto original = buildImage(shape);
    writeFile(dir.file("image.bin"), original);
    ASSERT_TRUE(doc.LoadSourceImage(dir.file("image.bin")));
    EXPECT_FALSE(settingsBlockFitsImage(image()));
    // Both calls still write although the block does not fit: only the bytes that would reach the
    // trailer or beyond are dropped.
    settings().CommitSoftwareVersion(image(), std::string(34, 'v'), CodePage{});
    settings().SetVolume(image(), 30);
    const auto out = image().loadedBytes();
    EXPECT_TRUE(std::equal(original.end() - 12, original.end(), out.end() - 12));
    EXPECT_EQ(out[0x60000 - 12 - 20 + kBlockVolume], 30) << "bytes before the trailer are written";
}

TEST_F(SettingsTest, BlockFitsOnlyWithAMarkerAndBeforeTheTrailer) {
    // 0x60000 - 76 is the last marker position that fits: 8 bytes up to the block and 56 bytes of
    // block end at 0x5FFF4, where the trailer starts. One byte later the block would enter it.
    for (const auto& [markerAt, fits] : {std::pair<std::int64_t, bool>{0x100, true},
                                         {0x60000 - 12 - 0x38 - 8, true},
                                         {0x60000 - 12 - 0x38 - 7, false},
                                         {0x60000 - 8, false},
                                         {-1, false}}) {
        ImageSpec shape;
        shape.markerAt = markerAt;
        load(shape);
        EXPECT_EQ(settingsBlockFitsImage(image()), fits) << markerAt;
    }
}

TEST_F(SettingsTest, WithoutMarkerEverySettingIsZeroAndTheOutputIsUnchanged) {
    ImageSpec shape;
    shape.markerAt = -1;
    const auto original = buildImage(shape);
    load(shape);
    EXPECT_EQ(settings().languageCount(), 0);
    EXPECT_TRUE(settings().languageList(image()).empty());
    EXPECT_FALSE(settings().hasSatelliteTable());
    EXPECT_EQ(settings().defaultSettings(), SettingsValues{});
    // Without a marker these writes must not reach the image: the file written below is compared
    // byte for byte with the built one.
    settings().SetTvMode(image(), 2);
    settings().CommitSoftwareVersion(image(), "lands past the end", CodePage{});
    ASSERT_TRUE(doc.WriteOutputImage(dir.file("out.bin")));
    EXPECT_EQ(readFile(dir.file("out.bin")), original);
}

}  // namespace
}  // namespace bintool
