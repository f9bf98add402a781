// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/cli_app.h"
#include "support/case_name.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"
#include "text/messages.h"

namespace bintool {
namespace {

using namespace test;

// Each test gets its own instance, so SetUp fills a fresh folder before every body and no test
// sees the output of another. The tests pass a command line to runCli, then check the exit code,
// what went to stdout and stderr, and the bytes of the written file.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Volume 50 is above 36, the value compose writes for it, so the tests can tell a volume
        // that is merely shown (info prints 50) from one that is rewritten.
        writeFile(source(), buildImage(ImageSpec{.volume = 50}));
        // The letter selects the tag: 'E' passes as a logo and 'F' as a font. The failure cases
        // swap the two files to provoke a refusal.
        writeFile(dir.file("logo.bin"), taggedFile(300, 'E'));
        writeFile(dir.file("font.bin"), taggedFile(400, 'F'));
        writeFile(dir.file("short.bin"), std::vector<std::uint8_t>(1000, 1));
    }
    std::string source() const { return dir.file("source.bin"); }
    // SetUp does not create this file, so a test may take its absence as proof that nothing was
    // written.
    std::string output() const { return dir.file("out.bin"); }

    TempDir dir;
};

TEST_F(CliTest, InfoJsonDescribesTheImage) {
    const CliRun r = runCli({"info", source(), "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The whole line is compared, so a new, renamed or reordered key breaks this test. The numbers
    // follow from the image: 393216 is 0x60000, settingsOffset 264 is 0x108, and the font size
    // 131072 is fontEnd 0x30000 minus fontStart 0x10000. The logo size is 24 less than the 131072
    // bytes from logoStart to the image's end.
    EXPECT_EQ(
        r.out,
        "{\"length\":393216,\"smallImage\":true,\"markerFound\":true,\"settingsOffset\":264,"
        "\"trailer\":{\"fontStart\":65536,\"fontEnd\":196608,\"logoStart\":262144},"
        "\"settings\":{\"languageCount\":2,\"languageCodes\":[1,0],\"languages\":[\"English\","
        "\"Chinese\"],\"tvMode\":1,\"menuLanguage\":0,\"osdTransparency\":2,\"volume\":50,"
        "\"softwareVersion\":\"V2.1.7\",\"satelliteCount\":3,\"programCount\":10},"
        "\"layout\":\"Grouped\",\"codePage\":936,\"sizes\":{\"logo\":131048,\"font\":131072,"
        "\"databaseCapacity\":\"1499\"}}\n");
}

TEST_F(CliTest, InfoTableShowsTheRegionMap) {
    const CliRun r = runCli({"info", source()});
    ASSERT_EQ(r.code, 0) << r.err;
    // Each row is searched with its padding, so the column width is part of the check. The trailer
    // at 0x05FFF4 starts 12 bytes before the end of the 0x60000-byte image.
    for (const char* row : {"marker            0x000100", "settings block    0x000108",
                            "database region   0x000140", "font region       0x010000",
                            "logo region       0x040000", "trailer           0x05FFF4"}) {
        EXPECT_NE(r.out.find(row), std::string::npos) << row;
    }
}

TEST_F(CliTest, ComposeWithoutChangesWritesTheSourceWithTheSliderVolume) {
    const CliRun r = runCli({"compose", source(), "-o", output()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "New FlashMap build success!\n");
    // The expected image is built again from the same spec and differs in one byte, the volume at
    // the block offset 0x108. Comparing whole files shows that compose changed nothing else.
    auto expected = buildImage(ImageSpec{.volume = 50});
    expected[0x108 + kBlockVolume] = 36;
    EXPECT_EQ(readFile(output()), expected);
}

TEST_F(CliTest, ComposeAppliesSettingsLogoAndFont) {
    // The options take readable values while the image stores small numbers: "ntsc" becomes 2,
    // "90%" becomes 3, and "Chinese" becomes its place in the image's language list.
    const CliRun r =
        runCli({"compose", source(), "-o", output(), "--logo", dir.file("logo.bin"), "--font",
                dir.file("font.bin"), "--tv-mode", "ntsc", "--menu-language", "Chinese", "--osd",
                "90%", "--volume", "7", "--software-version", "V3 测试"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto out = readFile(output());
    EXPECT_EQ(out[0x108 + kBlockTv], 2);
    // This is the position 1 in the list English, Chinese. It is not the language code, which info
    // lists as 0 for Chinese.
    EXPECT_EQ(out[0x108 + kBlockMenu], 1);
    EXPECT_EQ(out[0x108 + kBlockOsd], 3);
    EXPECT_EQ(out[0x108 + kBlockVolume], 7);
    // In code page 936 the text takes 7 bytes, three for "V3 " and two for each Chinese character;
    // the eighth is the closing zero. The explicit length 8 keeps that zero, at which the string
    // constructor would otherwise stop.
    EXPECT_EQ(
        std::string(out.begin() + 0x108 + kBlockVersion, out.begin() + 0x108 + kBlockVersion + 8),
        std::string("V3 \xB2\xE2\xCA\xD4\0", 8));
    // The data ends one byte short of the file's length: the font file has 400 bytes, its last
    // 0x42 lies at offset 398 and 0xFF stands at 399. The logo file of 300 bytes has 0xFF at 299
    // in the same way.
    EXPECT_EQ(out[0x40000], 0x42);
    EXPECT_EQ(out[0x40000 + 299], 0xFF);
    EXPECT_EQ(out[0x10000 + 398], 0x42);
    EXPECT_EQ(out[0x10000 + 399], 0xFF);
}

TEST_F(CliTest, MenuLanguageByPosition) {
    // A number is taken as a position counted from 0, so with two languages 0 and 1 are valid and
    // 2 is refused, as a case further down shows.
    ASSERT_EQ(runCli({"compose", source(), "-o", output(), "--menu-language", "1"}).code, 0);
    EXPECT_EQ(readFile(output())[0x108 + kBlockMenu], 1);
}

struct FailureCase {
    const char* name;
    std::string source;
    std::vector<std::string> extra;  // after "compose SOURCE -o OUTPUT"
    // In these cases 1 means that a named file could not be used, and 2 that the command line
    // itself was wrong.
    int code;
    // The view owns nothing, so it must point to text that outlives the test run, such as a string
    // literal.
    std::string_view message;  // expected on stderr; empty: any usage text
};

// CliTest supplies the files and its SetUp, the interface only adds GetParam().
class ComposeFailure : public CliTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ComposeFailure, ExitsWithoutTouchingThePreviousOutput) {
    // These three bytes could not come from a compose, so finding them again at the end shows that
    // a refused run neither truncates nor replaces an existing output.
    const std::vector<std::uint8_t> previous{1, 2, 3};
    writeFile(output(), previous);
    // "@name" stands for a file of the fixture, "@dir" for its folder.
    const auto resolve = [&](const std::string& a) {
        // "@dir" must be tested first, or it would turn into the file dir.bin. "@short" becomes
        // the path of short.bin, and other text passes unchanged; for an empty string a[0] is the
        // zero character, so that is harmless too.
        return a == "@dir" ? dir.path().string() : a[0] == '@' ? dir.file(a.substr(1) + ".bin") : a;
    };
    std::vector<std::string> args{"compose", resolve(GetParam().source), "-o", output()};
    for (const auto& a : GetParam().extra) {
        args.push_back(resolve(a));
    }
    const CliRun r = runCli(args);
    EXPECT_EQ(r.code, GetParam().code) << r.err;
    if (!GetParam().message.empty()) {
        EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    }
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(readFile(output()), previous);
}

// Several cases sit just past a limit: volume 37 against a maximum of 36, position 2 in a list of
// two languages, 35 bytes of version where 34 fit. The version given as four UTF-8 bytes is an
// emoji, which code page 936 does not contain.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeFailure,
    ::testing::Values(
        FailureCase{"SourceOfWrongLength", "@short", {}, 1, messages::kNotFlashmapBin},
        FailureCase{"LogoNotTagged", "@source", {"--logo", "@font"}, 1, messages::kNotLogoFile},
        FailureCase{"FontNotTagged", "@source", {"--font", "@logo"}, 1, messages::kNotFontFile},
        FailureCase{"LogoIsAFolder", "@source", {"--logo", "@dir"}, 1, "it is a folder"},
        FailureCase{"LogoMissing",
                    "@source",
                    {"--logo", "/nonexistent/logo.bin"},
                    1,
                    "/nonexistent/logo.bin"},
        FailureCase{"VolumeOutOfRange", "@source", {"--volume", "37"}, 2, "--volume"},
        FailureCase{"UnknownTvMode", "@source", {"--tv-mode", "Secam"}, 2, "--tv-mode"},
        FailureCase{"LanguageNotInImage",
                    "@source",
                    {"--menu-language", "Thai"},
                    2,
                    "0 English, 1 Chinese"},
        FailureCase{
            "LanguagePositionTooHigh", "@source", {"--menu-language", "2"}, 2, "--menu-language"},
        FailureCase{
            "VersionTooLong", "@source", {"--software-version", std::string(35, 'v')}, 2, "34"},
        FailureCase{"VersionNotInCodePage",
                    "@source",
                    {"--software-version", "\xF0\x9F\x98\x80"},
                    2,
                    "936"},
        FailureCase{"UnknownOption", "@source", {"--colour", "red"}, 2, {}}),
    CaseName{});

// A font start at the image's end puts the trailer inside the database region: filling the
// region would destroy the words that name it.
TEST_F(CliTest, ADatabaseRegionReachingIntoTheTrailerIsRefusedAndWarnedOf) {
    const std::string edge = dir.file("edge.bin");
    writeFile(edge, buildImage(ImageSpec{.fontStart = 0x60000}));
    const std::string workbook =
        std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/same_sheet/valid_channels.csv";
    // Commands that only read the image still succeed and report the region as a warning, while
    // compose, which would have to fill it, fails below.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"info", edge}, {"channels", edge}}) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.code, 0) << args[0] << r.err;
        EXPECT_NE(r.err.find("Warning: The channel database region lies outside the image"),
                  std::string::npos)
            << args[0] << r.err;
    }
    const CliRun r = runCli({"compose", edge, "--channels", workbook, "--error-log",
                             dir.file("Error.log"), "-o", output()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(messages::regionOutsideImage(ImageRegion::ChannelDatabase).text),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(output()));
}

// These tests need no prepared files. They use the suite name Cli because gtest does not accept
// TEST and TEST_F under one suite name.
TEST(Cli, UsageHelpAndVersion) {
    EXPECT_EQ(runCli({}).code, 2);
    EXPECT_EQ(runCli({"frobnicate"}).code, 2);
    EXPECT_EQ(runCli({"compose", "x.bin"}).code, 2) << "-o is required";
    const CliRun help = runCli({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("compose"), std::string::npos);
    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "velmor-bintool-cli V1.003 Build 07083011\n");
}

TEST(Cli, WriteFailureNamesTheOutput) {
    TempDir dir;
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    // The parent folder is never created, so the source loads and only the final write can fail.
    // Stdout must stay empty, since a success message there would be wrong.
    const std::string out = dir.file("missing-folder/out.bin");
    const CliRun r = runCli({"compose", dir.file("source.bin"), "-o", out});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(out), std::string::npos);
    EXPECT_TRUE(r.out.empty());
}

TEST(Cli, BundledSampleComposesWithItsLogoAndFont) {
    TempDir dir;
    const std::string samples = BINTOOL_SAMPLES_DIR;
    const CliRun r =
        runCli({"compose", samples + "/sample-flashmap.bin", "-o", dir.file("out.bin"), "--logo",
                samples + "/sample-logo.bin", "--font", samples + "/sample-font.bin"});
    // Only exit codes are checked here, not the composed bytes. EXPECT lets the info run follow
    // even if compose fails.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(runCli({"info", samples + "/sample-flashmap.bin", "--json"}).code, 0);
}

}  // namespace
}  // namespace bintool
