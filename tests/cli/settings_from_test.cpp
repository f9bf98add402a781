// SPDX-License-Identifier: GPL-3.0-or-later
// Settings taken from an earlier image: matched by language, refined by the options beside them,
// and never half applied.
#include <gtest/gtest.h>

#include "compose/image_parts.h"
#include "image/image_document.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

using namespace test;
using Bytes = std::vector<std::uint8_t>;

std::uint8_t blockByte(const Bytes& image, const ImageSpec& shape, std::uint32_t field) {
    return image[static_cast<std::size_t>(shape.markerAt) + 8 + field];
}

// The settings of the earlier image, as a user would set them in the new one.
class SettingsFrom : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(old, buildImage(kOld));
        writeFile(dir.file("fresh.bin"), buildImage(kFresh));
    }
    inline static const ImageSpec kOld{.languageCodes = {1, 0},
                                       .tvMode = 2,
                                       .menuLanguage = 0,  // English
                                       .osdTransparency = 3,
                                       .volume = 50,  // above the slider's end
                                       .softwareVersion = "OLD 1.0"};
    inline static const ImageSpec kFresh{.languageCount = 3,
                                         .languageCodes = {0, 5, 1},  // English third
                                         .tvMode = 0,
                                         .menuLanguage = 0,
                                         .osdTransparency = 0,
                                         .volume = 1,
                                         .softwareVersion = "NEW 2.0"};
    TempDir dir;
    const std::string old = dir.file("old.bin");
};

TEST_F(SettingsFrom, TheMenuLanguageIsMatchedByLanguageAndTheVersionStaysTheTargets) {
    const CliRun run = runCli(
        {"compose", dir.file("fresh.bin"), "--settings-from", old, "-o", dir.file("out.bin")});
    ASSERT_EQ(run.code, 0) << run.err;
    const Bytes out = readFile(dir.file("out.bin"));
    EXPECT_EQ(blockByte(out, kFresh, kBlockMenu), 2);
    EXPECT_EQ(blockByte(out, kFresh, kBlockTv), 2);
    EXPECT_EQ(blockByte(out, kFresh, kBlockOsd), 3);
    EXPECT_EQ(blockByte(out, kFresh, kBlockVolume), 36);
    EXPECT_EQ(Bytes(out.begin() + 0x108 + kBlockVersion, out.begin() + 0x108 + kBlockVersion + 8),
              Bytes({'N', 'E', 'W', ' ', '2', '.', '0', 0}));
}

TEST_F(SettingsFrom, OptionsOnTheSameCommandLineWinAndFromSaysOnlyWhatItTook) {
    ImageSpec noEnglish = kFresh;
    noEnglish.languageCodes = {0, 5, 7};
    writeFile(dir.file("fresh.bin"), buildImage(noEnglish));
    writeFile(dir.file("logo.tag"), taggedFile(10, 'E'));
    writeFile(dir.file("font.tag"), taggedFile(10, 'F'));
    const CliRun run =
        runCli({"compose",
                dir.file("fresh.bin"),
                "--from",
                old,
                "--logo",
                dir.file("logo.tag"),
                "--font",
                dir.file("font.tag"),
                "--channels",
                std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/same_sheet/valid_channels.csv",
                "--error-log",
                dir.file("e.log"),
                "--volume",
                "5",
                "--tv-mode",
                "Auto",
                "--menu-language",
                "Thai",
                "--software-version",
                "MINE",
                "-o",
                dir.file("out.bin")});
    ASSERT_EQ(run.code, 0) << run.err;
    const Bytes out = readFile(dir.file("out.bin"));
    EXPECT_EQ(blockByte(out, kFresh, kBlockMenu), 2);
    EXPECT_EQ(blockByte(out, kFresh, kBlockTv), 0);
    EXPECT_EQ(blockByte(out, kFresh, kBlockOsd), 3);
    EXPECT_EQ(blockByte(out, kFresh, kBlockVolume), 5);
    EXPECT_EQ(blockByte(out, kFresh, kBlockVersion), 'M');
    EXPECT_EQ(run.out,
              "Settings from \"" + old + "\": OSD transparency 90%\nNew FlashMap build success!\n");
}

// Codes the window does not offer stay out of the new image, which keeps its own, and are
// named; the volume is taken at the slider's end, as before.
TEST_F(SettingsFrom, CodesTheWindowDoesNotOfferAreLeftOutAndNamed) {
    ImageSpec odd = kOld;
    odd.tvMode = 5;
    odd.osdTransparency = 9;
    writeFile(old, buildImage(odd));
    const std::string tv = "Warning: the TV mode code 5 of \"" + old +
                           "\" is none the window offers (Auto, Pal, Ntsc): it was not taken.\n";
    const std::string osd = "Warning: the OSD transparency code 9 of \"" + old +
                            "\" is none the window offers (0%, 30%, 60%, 90%): it was not taken.\n";
    const struct {
        std::vector<std::string> options;
        std::uint8_t tvMode;
        std::string warnings;
    } cases[] = {
        {{}, 0, tv + osd},
        {{"--tv-mode", "Pal"}, 1, osd},  // the option's value is taken, not the image's
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"compose", dir.file("fresh.bin"), "--settings-from", old,
                                      "-o",      dir.file("out.bin")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun run = runCli(args);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err, c.warnings);
        const Bytes out = readFile(dir.file("out.bin"));
        EXPECT_EQ(blockByte(out, kFresh, kBlockTv), c.tvMode);
        EXPECT_EQ(blockByte(out, kFresh, kBlockOsd), 0);
        EXPECT_EQ(blockByte(out, kFresh, kBlockVolume), 36);
        EXPECT_EQ(blockByte(out, kFresh, kBlockMenu), 2);
    }
}

// The window applies a part to the image it holds: a refusal must leave every byte as it was,
// also those of the fields before the one refused.
TEST(PartFromImage, ARefusedSettingsPartChangesNothing) {
    const Bytes target = buildImage(ImageSpec{.languageCodes = {0, 2}});
    ImageDocument doc;
    ASSERT_TRUE(doc.LoadSourceImage(target, "target.bin"));
    SettingsPart part;
    part.tvMode = 2;
    part.osdTransparency = 3;
    part.volume = 30;
    part.menuLanguageCode = 1;  // English, which the target lacks
    const Outcome applied = applySettingsPart(doc, part);
    EXPECT_FALSE(applied);
    const auto now = doc.image().loadedBytes();
    EXPECT_TRUE(Bytes(now.begin(), now.end()) == target);
    EXPECT_EQ(doc.settings().customSettings(), doc.settings().defaultSettings());

    part.menuLanguageCode = 2;  // German, its second language
    ASSERT_TRUE(applySettingsPart(doc, part));
    EXPECT_EQ(doc.settings().customSettings().menuLanguage, 1);
    EXPECT_EQ(doc.image().loadedBytes()[0x108 + kBlockVolume], 30);
}

}  // namespace
}  // namespace bintool
