// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/cli_app.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

using namespace test;

class ChannelsCommand : public ::testing::Test {
protected:
    // Composes the image that the tests export again. The sheet has one program above the first
    // satellite, one satellite, and one program under it whose name holds quotes, so the tests
    // meet a program without a satellite as well as CSV and JSON escaping. If this compose fails,
    // the fatal assertion keeps the test body from running.
    void SetUp() override {
        writeFile(dir.file("sheet.csv"),
                  "Name\r\n"
                  "Above,11836,27500,H,101,102,103,0,0,0\r\n"
                  "#Astra,192,9750,10600,1,0,2,1\r\n"
                  "\"Das \"\"Erste\"\"\",11836,27500,V,101,102,103,1,0,1\r\n");
        writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
        ASSERT_EQ(runCli({"compose", dir.file("source.bin"), "--channels", dir.file("sheet.csv"),
                          "-o", image()})
                      .code,
                  0);
    }
    std::string image() const { return dir.file("image.bin"); }

    TempDir dir;
};

// Compares the whole text, so key order, spacing and the final newline are part of the contract
// too. "satellite" is an index into the satellites list, or null for a program above the first
// satellite. That is why Astra counts 1 program while the image counts 2.
TEST_F(ChannelsCommand, JsonFollowsTheContract) {
    const CliRun r = runCli({"channels", image(), "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "{\"layout\":\"Grouped\",\"satelliteCount\":1,\"programCount\":2,\"codePage\":936,"
              "\"satellites\":[{\"name\":\"Astra\",\"longitude\":192,\"localFre1\":9750,"
              "\"localFre2\":10600,\"lnb12V\":1,\"tone22K\":0,\"diseqc\":2,\"diseqc12\":1,"
              "\"programCount\":1}],"
              "\"programs\":[{\"satellite\":null,\"name\":\"Above\",\"fre\":11836,"
              "\"symbolRate\":27500,\"polarisation\":\"H\",\"videoPid\":101,\"audioPid\":102,"
              "\"pcrPid\":103,\"scramble\":0,\"hide\":0,\"trackMode\":0},"
              "{\"satellite\":0,\"name\":\"Das \\\"Erste\\\"\",\"fre\":11836,\"symbolRate\":27500,"
              "\"polarisation\":\"V\",\"videoPid\":101,\"audioPid\":102,\"pcrPid\":103,"
              "\"scramble\":1,\"hide\":0,\"trackMode\":1}],\"warnings\":[]}\n");
}

TEST_F(ChannelsCommand, FlatJsonCarriesTheSatelliteValuesPerProgram) {
    // A source without satellites loads as Flat and stays so after the compose, which here writes
    // over its own source.
    writeFile(dir.file("flat.bin"), buildImage(ImageSpec{.satelliteCount = 0}));
    ASSERT_EQ(runCli({"compose", dir.file("flat.bin"), "--channels", dir.file("sheet.csv"), "-o",
                      dir.file("flat.bin")})
                  .code,
              0);
    const CliRun r = runCli({"channels", dir.file("flat.bin"), "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(
        r.out.find("\"layout\":\"Flat\",\"satelliteCount\":0,\"programCount\":2,\"codePage\":936,"
                   "\"satellites\":[]"),
        std::string::npos);
    // These values come from the #Astra row of the sheet: 9750, diseqc 2 and tone22K 0. A flat
    // image has no satellite list to point into, so the program under the satellite carries them
    // itself.
    EXPECT_NE(r.out.find("\"trackMode\":1,\"localFre1\":9750,\"diseqc\":2,\"tone22K\":0}"),
              std::string::npos);
    // The quote after "satellite" keeps this search from matching "satelliteCount":0, which the
    // output does hold.
    EXPECT_EQ(r.out.find("\"satellite\":0"), std::string::npos);
}

TEST_F(ChannelsCommand, WithoutOutputPrintsCsv) {
    const CliRun r = runCli({"channels", image()});
    ASSERT_EQ(r.code, 0) << r.err;
    // The match starts at the line end of the header, so the header's own text is left open. Lines
    // end in CRLF, and quotes inside a name are doubled.
    EXPECT_NE(r.out.find("\r\nAbove,11836,27500,H,101,102,103,0,0,0\r\n#Astra,192,9750,10600,1,0,"
                         "2,1\r\n\"Das \"\"Erste\"\"\",11836,27500,V,"),
              std::string::npos)
        << r.out;
}

TEST_F(ChannelsCommand, UsageErrorsAndRefusalsWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    const std::string out = dir.file("out.sheet");
    // Code 2 is for a command line that cannot be carried out as given: an ending that names no
    // format, a format that cannot be written, no source. Code 1 is for files that cannot be read
    // or written.
    const Case cases[] = {
        {{"channels", image(), "-o", out}, 2, "Cannot tell the workbook format"},
        {{"channels", image(), "--format", "xls", "-o", out}, 2, "xls"},
        {{"channels"}, 2, "SOURCE"},
        {{"channels", dir.file("missing.bin"), "-o", dir.file("x.csv")}, 1, "missing.bin"},
        {{"channels", image(), "-o", dir.file("no/such/folder/x.csv")}, 1, "x.csv"},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.back();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.csv")));
}

// The image is the only copy the technician has: an export over it must not replace it.
TEST_F(ChannelsCommand, AnOutputThatIsTheImageItselfIsRefused) {
    const std::vector<std::uint8_t> before = readFile(image());
    std::filesystem::create_symlink(image(), dir.file("link.csv"));
    // Names the image directly, through a link and through a path with "/./", so comparing the
    // path text would not be enough. The format is given outright, as the ending .bin would not
    // name one.
    for (const std::string& output :
         {image(), dir.file("link.csv"), dir.path().string() + "/./image.bin"}) {
        const CliRun r = runCli({"channels", image(), "-o", output, "--format", "csv"});
        EXPECT_EQ(r.code, 1) << output;
        EXPECT_NE(r.err.find("is the same file as the source image"), std::string::npos) << r.err;
        EXPECT_EQ(readFile(image()), before) << output;
    }
}

TEST_F(ChannelsCommand, WarningsGoToStderrAndTheExitStaysZero) {
    // Count 5 programs where two were written.
    auto bytes = readFile(image());
    // Works on a copy in memory, and only the count changes. Two programs were written, so record
    // 3 is the first one counted without content, and the warning names it.
    bytes[0x108 + 0x0D] = 5;
    writeFile(dir.file("odd.bin"), bytes);
    const CliRun r = runCli({"channels", dir.file("odd.bin"), "-o", dir.file("odd.ods")});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("Warning: Program 3: the record is empty"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Warning: Will not round trip: The image counts 1 satellites and 5"),
              std::string::npos)
        << r.err;
    // Warnings do not hold back the export: the workbook is still written.
    EXPECT_TRUE(std::filesystem::exists(dir.file("odd.ods")));
}

}  // namespace
}  // namespace bintool
