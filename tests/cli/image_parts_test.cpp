// SPDX-License-Identifier: GPL-3.0-or-later
// An earlier image as the source of a new image's logo, font, channel list and settings, and
// the files extract writes of them.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/case_name.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

namespace fs = std::filesystem;
using namespace test;
using Bytes = std::vector<std::uint8_t>;

// Composes an earlier image from known parts, moves those parts into new firmware by several
// routes, and expects the results to agree byte for byte. ImagePair does the groundwork: SetUp
// writes base.bin, fresh.bin and old.bin, compose and extractAll run the commands on them, and the
// tests compare --from, separate options, extracted files and batch rows. PartRefusal builds its
// own images and checks that a part that does not fit or cannot be found stops the command without
// output. The last tests cover clashes between inputs and outputs and a region that holds nothing
// but fill.
const std::string kSampleChannels = std::string(BINTOOL_SAMPLES_DIR) + "/sample-channels.xls";

// Region data with fill bytes inside it, ending in a byte that is not fill: only the trailing
// fill is unused.
Bytes partData(std::size_t n, std::uint8_t seed) {
    Bytes data(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The first three bytes of each 97 are fill. The others are taken modulo 255 and so never
        // reach 0xFF: with seed 3, i = 36 gives 255 % 255 = 0.
        data[i] = i % 97 < 3 ? 0xFF : static_cast<std::uint8_t>((seed + i * 7) % 0xFF);
    }
    // Keeps the length recoverable for any n: with n = 98 the last index is 97, 97 % 97 is 0, and
    // the data would otherwise end in fill and be cut short. n must be at least 1, since back()
    // needs an element.
    data.back() = 0x11;
    return data;
}

// Takes data by value, so the caller's vector keeps its length for later comparisons while the
// returned file is one byte longer.
Bytes tagged(Bytes data, char tag) {
    data.push_back(static_cast<std::uint8_t>(tag));
    return data;
}

Bytes slice(const Bytes& image, std::size_t from, std::size_t to) {
    return Bytes(image.begin() + static_cast<std::ptrdiff_t>(from),
                 image.begin() + static_cast<std::ptrdiff_t>(to));
}

// The region as an accepted file leaves it: the data, then fill to its end.
Bytes filledRegion(const Bytes& data, std::size_t size) {
    // data must not be longer than size, or the copy would run past the end of region.
    Bytes region(size, 0xFF);
    std::copy(data.begin(), data.end(), region.begin());
    return region;
}

const ImageSpec kLarge{.length = 0xE0000,
                       .fontStart = 0x20000,
                       .fontEnd = 0x60000,
                       .logoStart = 0x80000,
                       .languageCount = 3,
                       .languageCodes = {0, 1, 2}};

ImageSpec flat(ImageSpec shape) {
    shape.satelliteCount = 0;
    return shape;
}

// The earlier image's own settings, as compose options and as `extract` would give them back.
const std::vector<std::string> kOldSettingsOptions{
    "--tv-mode", "Ntsc", "--osd", "90%", "--volume", "21", "--menu-language", "English"};

struct PairCase {
    std::string name;
    ImageSpec old;    // the image the customer's parts are in
    ImageSpec fresh;  // the new firmware
    // Sizes without the tag byte. They have to fit the regions of both images, because the same
    // data goes into old and then into fresh.
    std::size_t logoSize = 3000;
    std::size_t fontSize = 5000;
};

std::vector<PairCase> pairCases() {
    ImageSpec endsInE;  // its trailer's last byte is 'E': still an image, never a logo file
    // 0x45 is the ASCII code of 'E', the tag that closes a logo file, so a command that went by
    // the last byte alone would take this image for a logo.
    endsInE.logoStart = 0x40045;
    ImageSpec roomForAWholeImage = kLarge;
    // The logo region is 0xE0000 - 24 - 0x70000 = 458728 bytes, more than the 393216 of a whole
    // small image. Should the image be copied in as if it were a logo file, its size would not
    // stop it, and the byte comparison has to catch it.
    roomForAWholeImage.logoStart = 0x70000;
    ImageSpec smallerRegions;
    // The font region is 0x8000 = 32768 bytes and the logo region 0x5FFE8 - 0x58000 = 32744,
    // enough for the 20000 and 30000 bytes this pair uses.
    smallerRegions.fontStart = 0x20000;
    smallerRegions.fontEnd = 0x28000;
    smallerRegions.logoStart = 0x58000;
    ImageSpec fewerSlots = kLarge;
    // A marker further up and a font further down leave less than 0x4000 bytes between them for
    // the channel records.
    fewerSlots.markerAt = 0x4000;
    fewerSlots.fontStart = 0x8000;
    return {
        {"SmallGroupedToLargeGrouped", endsInE, roomForAWholeImage},
        {"LargeGroupedToSmallFlat", kLarge, flat(ImageSpec{}), 30000, 20000},
        {"SmallFlatToSmallerRegionsGrouped", flat(ImageSpec{}), smallerRegions, 30000, 20000},
        {"LargeFlatToLargeFlatFewerSlots", flat(kLarge), flat(fewerSlots)},
    };
}

// The earlier image composed from its parts, the new firmware beside it.
class ImagePair : public ::testing::TestWithParam<PairCase> {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can rely on old.bin being
    // there.
    void SetUp() override {
        const PairCase& c = GetParam();
        logo = partData(c.logoSize, 3);
        font = partData(c.fontSize, 5);
        writeFile(dir.file("base.bin"), buildImage(c.old));
        writeFile(dir.file("fresh.bin"), buildImage(c.fresh));
        writeFile(dir.file("logo.tag"), tagged(logo, 'E'));
        writeFile(dir.file("font.tag"), tagged(font, 'F'));
        std::vector<std::string> args{
            "compose",     dir.file("base.bin"), "--logo",     dir.file("logo.tag"),
            "--font",      dir.file("font.tag"), "--channels", kSampleChannels,
            "--error-log", dir.file("e.log"),    "-o",         old};
        args.insert(args.end(), kOldSettingsOptions.begin(), kOldSettingsOptions.end());
        const CliRun made = runCli(args);
        ASSERT_EQ(made.code, 0) << made.err;
    }

    // Every call starts from fresh.bin: compose({"--from", old}, "from.bin") runs compose
    // fresh.bin --from old.bin -o from.bin, with the paths in the temp folder. args is a copy, so
    // a caller's list stays as it was.
    CliRun compose(std::vector<std::string> args, const std::string& output) const {
        args.insert(args.begin(), {"compose", dir.file("fresh.bin")});
        args.insert(args.end(), {"-o", dir.file(output)});
        return runCli(args);
    }

    CliRun extractAll() const {
        return runCli({"extract", old, "--logo", dir.file("l.bin"), "--font", dir.file("f.bin"),
                       "--channels", dir.file("c.csv"), "--settings", dir.file("s.json")});
    }

    TempDir dir;
    // Needs dir above it: members are initialised in the order they are declared.
    const std::string old = dir.file("old.bin");
    Bytes logo;
    Bytes font;
};

TEST_P(ImagePair, LogoAndFontFromTheImageEqualTheFilesExtractWrites) {
    const ImageSpec& fresh = GetParam().fresh;
    const CliRun extracted = extractAll();
    ASSERT_EQ(extracted.code, 0) << extracted.err;
    // Equality shows that the fill behind the data was dropped while the fill inside it stayed.
    EXPECT_EQ(readFile(dir.file("l.bin")), tagged(logo, 'E'));
    EXPECT_EQ(readFile(dir.file("f.bin")), tagged(font, 'F'));

    const CliRun fromImage = compose({"--logo", old, "--font", old}, "a.bin");
    ASSERT_EQ(fromImage.code, 0) << fromImage.err;
    ASSERT_EQ(compose({"--logo", dir.file("l.bin"), "--font", dir.file("f.bin")}, "b.bin").code, 0);
    const Bytes a = readFile(dir.file("a.bin"));
    EXPECT_TRUE(a == readFile(dir.file("b.bin")));
    // The logo region stops 24 bytes before the end of the image, where the trailer begins.
    // Comparing the region to its end also finds bytes of the firmware's former logo left behind
    // the new one.
    EXPECT_TRUE(slice(a, fresh.logoStart, fresh.length - 24) ==
                filledRegion(logo, fresh.length - 24 - fresh.logoStart));
    EXPECT_TRUE(slice(a, fresh.fontStart, fresh.fontEnd) ==
                filledRegion(font, fresh.fontEnd - fresh.fontStart));
    // Only --from says what it took: a part named on its own is said as a file is.
    EXPECT_EQ(fromImage.out, "New FlashMap build success!\n");
}

TEST_P(ImagePair, FromEqualsTheFourOptionsAndTheExtractedFiles) {
    ASSERT_EQ(extractAll().code, 0);
    const CliRun from = compose({"--from", old}, "from.bin");
    ASSERT_EQ(from.code, 0) << from.err;
    const CliRun separate = compose(
        {"--logo", old, "--font", old, "--channels", old, "--settings-from", old}, "separate.bin");
    ASSERT_EQ(separate.code, 0) << separate.err;
    std::vector<std::string> files{"--logo",          dir.file("l.bin"), "--font",
                                   dir.file("f.bin"), "--channels",      dir.file("c.csv"),
                                   "--error-log",     dir.file("e.log")};
    files.insert(files.end(), kOldSettingsOptions.begin(), kOldSettingsOptions.end());
    ASSERT_EQ(compose(files, "files.bin").code, 0);

    const Bytes composed = readFile(dir.file("from.bin"));
    EXPECT_TRUE(composed == readFile(dir.file("separate.bin")));
    EXPECT_TRUE(composed == readFile(dir.file("files.bin")));
    EXPECT_EQ(separate.out, "New FlashMap build success!\n");
    // The size reported is that of the data without the tag, 3000 for a logo file of 3001 bytes.
    EXPECT_NE(from.out.find("Logo from \"" + old + "\": " + std::to_string(logo.size()) +
                            " bytes\nFont from \"" + old + "\": " + std::to_string(font.size()) +
                            " bytes\n"),
              std::string::npos)
        << from.out;
    EXPECT_NE(from.out.find("Settings from \"" + old +
                            "\": TV mode Ntsc, OSD transparency 90%, volume 21, menu language "
                            "English\n"),
              std::string::npos)
        << from.out;
    EXPECT_NE(from.out.find("Channel list from \"" + old + "\": "), std::string::npos);
    EXPECT_TRUE(from.out.ends_with("\nNew FlashMap build success!\n"));
}

TEST_P(ImagePair, ExtractedFilesComposeTheImageAgain) {
    const CliRun extracted = extractAll();
    ASSERT_EQ(extracted.code, 0) << extracted.err;
    // Starts from base.bin, not fresh.bin, because old.bin was itself composed from base.bin and
    // the result has to match it byte for byte.
    std::vector<std::string> args{
        "compose",     dir.file("base.bin"), "--logo",     dir.file("l.bin"),
        "--font",      dir.file("f.bin"),    "--channels", dir.file("c.csv"),
        "--error-log", dir.file("e.log"),    "-o",         dir.file("again.bin")};
    args.insert(args.end(), kOldSettingsOptions.begin(), kOldSettingsOptions.end());
    ASSERT_EQ(runCli(args).code, 0);
    EXPECT_TRUE(readFile(dir.file("again.bin")) == readFile(old));

    // The sheet is the one channels writes.
    ASSERT_EQ(runCli({"channels", old, "-o", dir.file("channels.csv")}).code, 0);
    EXPECT_TRUE(readFile(dir.file("c.csv")) == readFile(dir.file("channels.csv")));

    // The settings file holds the object info --json prints for them.
    const CliRun info = runCli({"info", old, "--json"});
    const std::size_t at = info.out.find("\"settings\":");
    ASSERT_NE(at, std::string::npos);
    const std::size_t start = at + std::string("\"settings\":").size();
    // The object ends at the first closing brace, which holds as long as no settings value is an
    // object itself. The + 1 takes in the brace: from 100 to a brace at 150 is 51 characters.
    const std::string settings = info.out.substr(start, info.out.find('}', start) + 1 - start);
    const Bytes json = readFile(dir.file("s.json"));
    EXPECT_EQ(std::string(json.begin(), json.end()), settings + "\n");
}

TEST_P(ImagePair, BatchRowsNamingTheImageWriteWhatComposeWrites) {
    // An empty cell leaves its option out. The first row matches compose --from, the second the
    // three separate options, without a channel list.
    writeFile(dir.file("manifest.csv"),
              "output,source,from,logo,font,settings-from\n"
              "batch1.bin,fresh.bin,old.bin,,,\n"
              "batch2.bin,fresh.bin,,old.bin,old.bin,old.bin\n");
    const CliRun batch = runCli({"batch", dir.file("manifest.csv")});
    ASSERT_EQ(batch.code, 0) << batch.out << batch.err;
    ASSERT_EQ(compose({"--from", old}, "single1.bin").code, 0);
    ASSERT_EQ(compose({"--logo", old, "--font", old, "--settings-from", old}, "single2.bin").code,
              0);
    EXPECT_TRUE(readFile(dir.file("batch1.bin")) == readFile(dir.file("single1.bin")));
    EXPECT_TRUE(readFile(dir.file("batch2.bin")) == readFile(dir.file("single2.bin")));
}

INSTANTIATE_TEST_SUITE_P(SmallAndLargeGroupedAndFlat, ImagePair, ::testing::ValuesIn(pairCases()),
                         CaseName{});

struct RefusalCase {
    std::string name;
    ImageSpec fresh;
    std::vector<std::string> args;  // after the source; OLD stands for the earlier image
    std::string message;
};

std::vector<RefusalCase> refusalCases() {
    // The earlier image that PartRefusal builds has 5000 bytes of logo and 5000 of font, more than
    // either of these two regions holds.
    ImageSpec smallLogo;  // 4072 bytes of logo region
    smallLogo.logoStart = 0x5F000;
    ImageSpec smallFont;  // 4096 bytes of font region
    smallFont.fontEnd = 0x11000;
    ImageSpec noEnglish;
    // Leaves out code 1. The message numbers languages by their place in the list, so German, code
    // 2, is shown as 1.
    noEnglish.languageCodes = {0, 2};
    ImageSpec noBlock;
    noBlock.markerAt = -1;
    const std::string noBlockText = "This image has no settings block";
    return {
        {"LogoTooLarge", smallLogo, {"--logo", "OLD"}, "The logo file is too large\xEF\xBC\x81"},
        {"FontTooLarge", smallFont, {"--font", "OLD"}, "The font file is too large\xEF\xBC\x81"},
        {"FromWithALogoTooLarge", smallLogo, {"--from", "OLD"}, "The logo file is too large"},
        {"MenuLanguageTheTargetLacks",
         noEnglish,
         {"--settings-from", "OLD"},
         "The menu language English is not one of this image's languages (0 Chinese, 1 "
         "German)."},
        {"FromWithAMenuLanguageTheTargetLacks",
         noEnglish,
         {"--from", "OLD"},
         "is not one of this image's languages"},
        {"TargetWithoutSettingsBlock", noBlock, {"--settings-from", "OLD"}, noBlockText},
        {"SettingsFromAnImageWithoutBlock",
         ImageSpec{},
         {"--settings-from", "NOBLOCK"},
         "has no settings block to take settings from"},
        {"SettingsFromAFileThatIsNoImage",
         ImageSpec{},
         {"--settings-from", "TEXT"},
         "is not a flashmap bin file"},
        {"LogoFromAnImageWhoseLogoRegionLiesOutsideIt",
         ImageSpec{},
         {"--logo", "BADLOGO"},
         "does not lie inside that image: it has no logo to take."},
    };
}

class PartRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PartRefusal, ExitsOneAndWritesNothing) {
    const RefusalCase& c = GetParam();
    TempDir dir;
    ImageSpec oldSpec;
    oldSpec.fill = 0xFF;  // an all-fill image: only its block and trailer are used
    Bytes oldImage = buildImage(oldSpec);
    // Written over the fill, so the parts taken from the two regions are exactly 5000 bytes long.
    // The offsets are where a default image's logo and font begin.
    std::fill_n(oldImage.begin() + 0x40000, 5000, 0x21);  // logo
    std::fill_n(oldImage.begin() + 0x10000, 5000, 0x22);  // font
    writeFile(dir.file("old.bin"), oldImage);
    writeFile(dir.file("noblock.bin"), buildImage(ImageSpec{.markerAt = -1}));
    writeFile(dir.file("text.bin"), "not an image");
    writeFile(dir.file("badlogo.bin"), buildImage(ImageSpec{.logoStart = 0x5FFF0}));
    writeFile(dir.file("fresh.bin"), buildImage(c.fresh));
    std::vector<std::string> args{"compose", dir.file("fresh.bin"), "-o", dir.file("out.bin")};
    for (std::string arg : c.args) {
        args.push_back(arg == "OLD"       ? dir.file("old.bin")
                       : arg == "NOBLOCK" ? dir.file("noblock.bin")
                       : arg == "TEXT"    ? dir.file("text.bin")
                       : arg == "BADLOGO" ? dir.file("badlogo.bin")
                                          : arg);
    }
    const CliRun run = runCli(args);
    EXPECT_EQ(run.code, 1) << run.out << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir.file("out.bin")));
    // Empty output also means that --from did not announce parts it had taken before the refusal.
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Parts, PartRefusal, ::testing::ValuesIn(refusalCases()), CaseName{});

TEST(PartFromImage, TheOutputMayNotBeTheImageSettingsAreTakenFrom) {
    TempDir dir;
    const Bytes old = buildImage(ImageSpec{.tvMode = 2});
    writeFile(dir.file("old.bin"), old);
    writeFile(dir.file("fresh.bin"), buildImage(ImageSpec{}));
    const CliRun run = runCli({"compose", dir.file("fresh.bin"), "--settings-from",
                               dir.file("old.bin"), "-o", dir.file("old.bin")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("is the same file as the settings image"), std::string::npos) << run.err;
    EXPECT_TRUE(readFile(dir.file("old.bin")) == old);
}

// The images a row takes parts from are its inputs: no row may write them.
TEST(PartFromImage, ABatchRowMayNotWriteAnImageAnotherRowTakesPartsFrom) {
    TempDir dir;
    writeFile(dir.file("fresh.bin"), buildImage(ImageSpec{}));
    for (const std::string column : {"from", "settings-from"}) {
        // Row 2 takes parts from mid.bin, which row 3 writes and which does not exist beforehand.
        // Both files must still be absent afterwards: the clash stops the batch before row 3 could
        // run.
        writeFile(dir.file("manifest.csv"),
                  "output,source," + column + "\nout.bin,fresh.bin,mid.bin\nmid.bin,fresh.bin,\n");
        const CliRun batch = runCli({"batch", dir.file("manifest.csv")});
        EXPECT_EQ(batch.code, 2) << column;
        EXPECT_NE(batch.err.find("mid.bin"), std::string::npos) << batch.err;
        EXPECT_FALSE(fs::exists(dir.file("mid.bin")));
        EXPECT_FALSE(fs::exists(dir.file("out.bin")));
    }
}

TEST(PartFromImage, AnAllFillRegionGivesAnEmptyPartAndBlanksTheTarget) {
    TempDir dir;
    ImageSpec blank;
    blank.fill = 0xFF;
    writeFile(dir.file("old.bin"), buildImage(blank));
    writeFile(dir.file("fresh.bin"), buildImage(ImageSpec{}));
    ASSERT_EQ(runCli({"extract", dir.file("old.bin"), "--logo", dir.file("l.bin")}).code, 0);
    // No data leaves only the tag, a file of one byte.
    EXPECT_EQ(readFile(dir.file("l.bin")), Bytes{'E'});
    ASSERT_EQ(runCli({"compose", dir.file("fresh.bin"), "--logo", dir.file("old.bin"), "-o",
                      dir.file("out.bin")})
                  .code,
              0);
    const Bytes out = readFile(dir.file("out.bin"));
    // 0x5FFE8 is 0x60000 less the 24 bytes of trailer. An empty part still counts as a part: the
    // firmware's own logo has to go, not stay.
    EXPECT_TRUE(slice(out, 0x40000, 0x5FFE8) == Bytes(0x5FFE8 - 0x40000, 0xFF));
}

}  // namespace
}  // namespace bintool
