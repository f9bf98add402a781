// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

using namespace test;

// The trailing slash lets the tests append a fixture name directly.
const std::string kFixtures = std::string(BINTOOL_FIXTURES_DIR) + "/enigma2/";

struct LayoutCase {
    const char* name;
    std::uint16_t satelliteCount;  // 0 loads Flat
    // These options go to both channels and compose, which must read them in the same way.
    std::vector<std::string> selection;
};

// gtest finds this function through the namespace of LayoutCase, so it must stay beside the type.
// Failures then show the case name instead of raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class Enigma2Compose : public ::testing::TestWithParam<LayoutCase> {};

// The sheet `channels` writes of a source composes the image the source composes, byte for byte.
TEST_P(Enigma2Compose, GivesTheImageOfItsExportedSheet) {
    TempDir dir;
    writeFile(dir.file("source.bin"),
              buildImage(ImageSpec{.satelliteCount = GetParam().satelliteCount}));
    // The second entry names a path inside settings5, while a later test passes settings5 itself;
    // both forms have to work.
    for (const std::string settings : {"settings4", "settings5/lamedb5"}) {
        SCOPED_TRACE(settings);
        std::vector<std::string> exportArgs{"channels", kFixtures + settings, "-o",
                                            dir.file("sheet.csv")};
        std::vector<std::string> composeArgs{"compose",    dir.file("source.bin"),
                                             "--channels", kFixtures + settings,
                                             "-o",         dir.file("direct.bin")};
        // Both commands need the same selection, or the two images would hold different programs.
        for (const auto& arg : GetParam().selection) {
            exportArgs.push_back(arg);
            composeArgs.push_back(arg);
        }
        const CliRun exported = runCli(exportArgs);
        ASSERT_EQ(exported.code, 0) << exported.err;
        // The summary goes to stderr even on success, so stderr is not expected to be empty here.
        EXPECT_NE(exported.err.find("programs taken"), std::string::npos) << exported.err;
        const CliRun direct = runCli(composeArgs);
        ASSERT_EQ(direct.code, 0) << direct.err;
        EXPECT_NE(direct.err.find("programs taken"), std::string::npos) << direct.err;
        // No selection is passed this time, because the sheet already holds just the chosen
        // programs.
        const CliRun viaSheet = runCli({"compose", dir.file("source.bin"), "--channels",
                                        dir.file("sheet.csv"), "-o", dir.file("sheet.bin")});
        ASSERT_EQ(viaSheet.code, 0) << viaSheet.err;
        EXPECT_EQ(readFile(dir.file("direct.bin")), readFile(dir.file("sheet.bin")));
        // Without this check the test would also pass if both routes left the source unchanged.
        EXPECT_NE(readFile(dir.file("direct.bin")), readFile(dir.file("source.bin")));
    }
}

// A satellite count of 3 gives a Grouped image and 0 a Flat one, each tried with and without a
// selection. Repeating --position adds a further position to the choice.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Enigma2Compose,
    ::testing::Values(LayoutCase{"Grouped", 3, {}}, LayoutCase{"Flat", 0, {}},
                      LayoutCase{"GroupedBouquet", 3, {"--bouquet", "favourites"}},
                      LayoutCase{"FlatPositions",
                                 0,
                                 {"--position", "19.2E", "--position", "30W", "--free-only"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Enigma2Cli, ABatchRowTakesTheSourceAndItsSelection) {
    TempDir dir;
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    // The first row leaves both selection columns empty and so takes all services. The second puts
    // two positions into one cell, separated by a space. The fixture path is inserted unquoted and
    // must therefore contain no comma.
    writeFile(dir.file("lot.csv"),
              "output,source,channels,position,service-type\n"
              "all.bin,source.bin," +
                  kFixtures +
                  "settings4,,\n"
                  "west.bin,source.bin," +
                  kFixtures + "settings4,30.0W 19.2E,tv\n");
    const CliRun batch = runCli({"batch", dir.file("lot.csv"), "-j", "2"});
    ASSERT_EQ(batch.code, 0) << batch.out << batch.err;
    // The option is repeated where the manifest used one cell, and "TV" stands for "tv", so equal
    // images also show that case does not matter.
    const CliRun compose = runCli({"compose", dir.file("source.bin"), "--channels",
                                   kFixtures + "settings4", "--position", "30.0W", "--position",
                                   "19.2E", "--service-type", "TV", "-o", dir.file("west2.bin")});
    ASSERT_EQ(compose.code, 0) << compose.err;
    EXPECT_EQ(readFile(dir.file("west.bin")), readFile(dir.file("west2.bin")));
    // Shows that the selection really left something out.
    EXPECT_NE(readFile(dir.file("west.bin")), readFile(dir.file("all.bin")));
}

TEST(Enigma2Cli, RefusalsAndUsageErrors) {
    TempDir dir;
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    // Exit code 1 stands for a well-formed selection that finds nothing, and 2 for a value that
    // cannot be read, such as "13" without E or W. The message repeats "13E" in the normalized
    // form 13.0E.
    const struct {
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {{"channels", kFixtures + "settings4", "--position", "13E"},
         1,
         "No services selected with --position 13.0E"},
        {{"compose", dir.file("source.bin"), "--channels", kFixtures + "settings5", "--bouquet",
          "sport", "-o", dir.file("out.bin")},
         1,
         "no bouquet \"sport\""},
        {{"channels", kFixtures + "settings4", "--position", "13"},
         2,
         "\"13\" is no orbital position"},
        {{"channels", kFixtures + "settings4", "--service-type", "data"}, 2, "service-type"},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        // The label uses the fourth argument, so every case must have at least four.
        EXPECT_EQ(r.code, c.code) << c.args[3];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.bin")));
}

}  // namespace
}  // namespace bintool
