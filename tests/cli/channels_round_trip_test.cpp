// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_app.h"
#include "support/case_name.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

using namespace test;

const std::string kFixtures = std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/";
const std::string kSamples = std::string(BINTOOL_SAMPLES_DIR) + "/";

struct RoundTripCase {
    std::string name;
    std::string workbook;
    std::uint16_t satelliteCount;  // 0: the source loads as Flat
    // Serves as the file ending too, and the export picks its format from that ending, as the test
    // passes no --format.
    std::string format;
};

// Crosses each workbook with both layouts and the three formats that can be exported: 7 * 2 * 3 =
// 42 cases. The workbook, layout and format are joined into the case name, such as
// SampleGroupedcsv, so that no two cases share one.
std::vector<RoundTripCase> roundTripCases() {
    const std::vector<std::pair<std::string, std::string>> workbooks{
        {"Sample", kSamples + "sample-channels.xls"},
        {"ValidXls", kFixtures + "same_sheet/valid_channels.xls"},
        {"ValidXlsx", kFixtures + "same_sheet/valid_channels.xlsx"},
        {"ValidOds", kFixtures + "same_sheet/valid_channels.ods"},
        {"ValidCsv", kFixtures + "same_sheet/valid_channels.csv"},
        {"InlineStrings", kFixtures + "zipxml/inline_strings.xlsx"},
        {"Rows1499", kFixtures + "bench/largest.xls"},
    };
    std::vector<RoundTripCase> cases;
    for (const auto& [name, path] : workbooks) {
        for (const std::uint16_t satellites : {3, 0}) {
            for (const std::string format : {"csv", "xlsx", "ods"}) {
                cases.push_back(
                    {name + (satellites ? "Grouped" : "Flat") + format, path, satellites, format});
            }
        }
    }
    return cases;
}

class ChannelsRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Import, export, import again: the second image is the first, byte for byte.
TEST_P(ChannelsRoundTrip, ComposingWithTheExportGivesTheSameImage) {
    const RoundTripCase& c = GetParam();
    TempDir dir;
    // The satellite count of this source settles the layout for the whole chain, because the later
    // steps start from the image made here.
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{.satelliteCount = c.satelliteCount}));
    const std::string first = dir.file("first.bin"), second = dir.file("second.bin");
    const std::string exported = dir.file("exported." + c.format);
    const CliRun imported = runCli({"compose", dir.file("source.bin"), "--channels", c.workbook,
                                    "--error-log", dir.file("e.log"), "-o", first});
    ASSERT_EQ(imported.code, 0) << imported.err;
    const CliRun exportRun = runCli({"channels", first, "-o", exported});
    ASSERT_EQ(exportRun.code, 0) << exportRun.err;
    // No warning may appear, since the export warns when an image will not round trip.
    EXPECT_EQ(exportRun.err, "");
    // Composes onto the first image, not the source, so the import also has to replace a channel
    // list that is already there without leaving a trace of it.
    const CliRun again = runCli(
        {"compose", first, "--channels", exported, "--error-log", dir.file("e.log"), "-o", second});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_TRUE(readFile(first) == readFile(second));
}

INSTANTIATE_TEST_SUITE_P(Workbooks, ChannelsRoundTrip, ::testing::ValuesIn(roundTripCases()),
                         CaseName{});

// Starts from a finished image instead of a workbook, so its channel list must survive export and
// import as it was found. The plain TEST can share the suite name because the parameterised cases
// are registered under the prefix Workbooks/.
TEST(ChannelsRoundTrip, TheBundledSampleImageComesBackUnchanged) {
    TempDir dir;
    const std::string sample = kSamples + "sample-flashmap.bin";
    for (const std::string format : {"csv", "xlsx", "ods"}) {
        const std::string exported = dir.file("sample." + format);
        ASSERT_EQ(runCli({"channels", sample, "-o", exported}).code, 0);
        // The sample is only read; the result goes to the temporary folder, and each format
        // overwrites the again.bin of the one before.
        ASSERT_EQ(
            runCli({"compose", sample, "--channels", exported, "-o", dir.file("again.bin")}).code,
            0);
        EXPECT_TRUE(readFile(sample) == readFile(dir.file("again.bin"))) << format;
    }
}

}  // namespace
}  // namespace bintool
