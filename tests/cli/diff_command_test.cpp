// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/cli_app.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

using namespace test;

// Offsets of the test image (marker at 0x100): block at 0x108, database from 0x140 to the
// font at 0x10000, font to 0x30000, logo from 0x40000.
constexpr std::uint32_t kBlock = 0x108;

// Image A is composed once per test from a sheet with one satellite and one program, and B is
// usually A with a few bytes changed. Every difference that diff reports can therefore be traced
// to a known offset. In this command exit code 0 means identical, 1 different and 2 that no
// comparison was possible.
class DiffCommand : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(dir.file("sheet.csv"),
                  "Name\r\n#Astra,192,9750,10600,1,0,2,1\r\n"
                  "One,11836,27500,H,101,102,103,0,0,0\r\n");
        writeFile(dir.file("plain.bin"), buildImage(ImageSpec{}));
        // An ASSERT that fails in SetUp makes gtest skip the test body, so no test goes on without
        // a.bin.
        ASSERT_EQ(runCli({"compose", dir.file("plain.bin"), "--channels", dir.file("sheet.csv"),
                          "-o", a()})
                      .code,
                  0);
    }
    std::string a() const { return dir.file("a.bin"); }
    std::string b() const { return dir.file("b.bin"); }
    // B: A with bytes changed.
    void writeB(const std::vector<std::pair<std::uint32_t, std::uint8_t>>& edits) {
        auto bytes = readFile(a());
        for (const auto& [at, value] : edits) {
            // at() throws on an offset beyond the image, so a mistyped edit fails the test instead
            // of writing outside the buffer.
            bytes.at(at) = value;
        }
        writeFile(b(), bytes);
    }

    TempDir dir;
};

TEST_F(DiffCommand, IdenticalImagesExitZero) {
    writeB({});
    const CliRun text = runCli({"diff", a(), b()});
    EXPECT_EQ(text.code, 0);
    EXPECT_EQ(text.out, "The images are identical.\n");
    const CliRun json = runCli({"diff", a(), b(), "--json"});
    EXPECT_EQ(json.code, 0);
    // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
    // rest of the line open.
    EXPECT_EQ(
        json.out.rfind("{\"identical\":true,\"image\":{},\"settings\":{},\"logo\":\"same\"", 0), 0u)
        << json.out;
}

TEST_F(DiffCommand, JsonNamesEachDifferencePartByPart) {
    // There is one edit for each part of the report. The program record starts 24 bytes into the
    // database and its frequency 4 bytes further, which gives databaseFirstDifference 28. The edit
    // replaces the high byte 0x2E of 11836 (0x2E3C) with 0x30, giving 0x303C, or 12348.
    writeB({{kBlock + 0x06, 26},       // volume
            {kBlock + 0x01, 2},        // TV mode
            {kBlock + 0x05, 9},        // a reserved block byte
            {0x40010, 0x00},           // logo
            {0x140 + 24 + 4, 0x30}});  // the program's Fre
    const CliRun r = runCli({"diff", a(), b(), "--json"});
    ASSERT_EQ(r.code, 1) << r.err;
    // Offsets within the logo and the database count from the start of their region: 0x40010 is
    // reported as 16. The reserved byte belongs to no named part, so it is counted under
    // otherBytes with its place in the file, 0x10D or 269.
    EXPECT_EQ(
        r.out,
        "{\"identical\":false,\"image\":{},\"settings\":{\"tvMode\":[1,2],\"volume\":[10,26]},"
        "\"logo\":\"differs\",\"logoFirstDifference\":16,\"font\":\"same\","
        "\"database\":\"differs\",\"databaseFirstDifference\":28,"
        "\"channels\":{\"satellitesAdded\":0,\"satellitesRemoved\":0,\"satellitesChanged\":0,"
        "\"programsAdded\":0,\"programsRemoved\":0,\"programsChanged\":1,\"programsMoved\":0,"
        "\"satellites\":[],"
        "\"programs\":[{\"change\":\"changed\",\"name\":\"One\",\"indexA\":0,\"indexB\":0,"
        "\"fields\":{\"fre\":[\"11836\",\"12348\"]}}]},"
        "\"otherBytes\":1,\"firstOtherByte\":269}\n");
}

TEST_F(DiffCommand, TextIsOneAlignedLinePerDifference) {
    writeB({{kBlock + 0x06, 26}, {0x30010, 0x77}});  // volume, a byte between font and logo
    const CliRun r = runCli({"diff", a(), b()});
    EXPECT_EQ(r.code, 1);
    // Settings that agree are left out, whereas the logo, font and database lines appear even when
    // they are the same. The stray byte is given as a hexadecimal file offset, where JSON uses
    // decimal.
    EXPECT_EQ(r.out,
              "volume                   10 -> 26\n"
              "logo                     same\n"
              "font                     same\n"
              "channel database         same\n"
              "other bytes              1 differ, the first at 0x030010\n");
}

TEST_F(DiffCommand, ALengthAndLayoutChangeAreNamed) {
    // A satellite count of 0 makes the image load as Flat, while A is Grouped. The length 0xE0000
    // is 917504, which also turns smallImage to false. A's only satellite has no counterpart and
    // counts as removed.
    ImageSpec large;
    large.length = 0xE0000;
    large.satelliteCount = 0;
    writeFile(b(), buildImage(large));
    const CliRun r = runCli({"diff", a(), b(), "--json"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("\"image\":{\"length\":[393216,917504],\"smallImage\":[true,false],"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"layout\":[\"Grouped\",\"Flat\"]"), std::string::npos);
    EXPECT_NE(r.out.find("\"satellitesRemoved\":1"), std::string::npos);
}

// One program inserted and one moved: every other program is the same service in the same
// order, and is not named.
TEST_F(DiffCommand, AnInsertAndAMoveNameOnlyTheProgramsTouched) {
    const std::string satellite = "Name\r\n#Astra,192,9750,10600,1,0,2,1\r\n";
    // Everything but name and frequency is the same in each program, so those two alone tell the
    // services apart.
    const auto program = [](const std::string& name, int fre) {
        return name + "," + std::to_string(fre) + ",27500,H,101,102,103,0,0,0\r\n";
    };
    writeFile(dir.file("before.csv"),
              satellite + program("One", 11836) + program("Two", 11856) + program("Three", 11876));
    writeFile(dir.file("after.csv"), satellite + program("New", 12000) + program("Two", 11856) +
                                         program("Three", 11876) + program("One", 11836));
    // This overwrites the a.bin made in SetUp. Both images start from plain.bin, so they can
    // differ only through their sheets.
    for (const auto& [sheet, image] : {std::pair{"before.csv", a()}, {"after.csv", b()}}) {
        ASSERT_EQ(
            runCli({"compose", dir.file("plain.bin"), "--channels", dir.file(sheet), "-o", image})
                .code,
            0);
    }
    const CliRun r = runCli({"diff", a(), b()});
    EXPECT_EQ(r.code, 1);
    // The order goes from One, Two, Three to New, Two, Three, One. Two and Three keep their order,
    // so moving One and adding New explains the change. The text gives positions in B counted from
    // 1, hence program 4 for One, while the indexes in JSON count from 0.
    EXPECT_NE(r.out.find("satellite 1 Astra        changed: programCount 3 -> 4\n"
                         "program 4 One            moved\n"
                         "program 1 New            added\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Two"), std::string::npos) << r.out;
    const CliRun json = runCli({"diff", a(), b(), "--json"});
    EXPECT_NE(json.out.find("\"programsAdded\":1,\"programsRemoved\":0,\"programsChanged\":0,"
                            "\"programsMoved\":1"),
              std::string::npos)
        << json.out;
}

// Versions and names come from the images: on the terminal their control characters show
// escaped, so that an image can neither retitle nor clear it; JSON keeps them as they are, in
// its own escapes.
TEST_F(DiffCommand, TextFromAnImageCannotDriveTheTerminal) {
    const std::string version = "V1\x1B]0;owned\x07";
    const std::string name = "\x1B[2JOne";
    constexpr std::uint32_t kProgramName = 0x140 + 24 + 10;
    auto bytes = readFile(a());
    // No closing zero is copied. The old texts, "V2.1.7" and "One", are shorter than the new ones,
    // so the bytes that follow already end them. The new texts, 12 and 7 bytes long, stay within
    // the 34 and 12 bytes of their fields.
    std::copy(version.begin(), version.end(), bytes.begin() + kBlock + kBlockVersion);
    std::copy(name.begin(), name.end(), bytes.begin() + kProgramName);
    writeFile(b(), bytes);
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> shown;
    } cases[] = {
        {{"info", b()}, {"Software version  V1\\x1B]0;owned\\x07\n"}},
        {{"diff", a(), b()},
         {"\"V1\\x1B]0;owned\\x07\"\n", "program 1 \\x1B[2JOne", "-> \\x1B[2JOne\n"}},
        {{"info", b(), "--json"}, {"\"softwareVersion\":\"V1\\u001b]0;owned\\u0007\""}},
        {{"diff", a(), b(), "--json"},
         {"\"V1\\u001b]0;owned\\u0007\"]", "\"name\":\"\\u001b[2JOne\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const CliRun r = runCli(c.args);
        // Checked for all four commands: the raw escape byte must never reach stdout, whatever
        // form its replacement takes.
        EXPECT_EQ(r.out.find('\x1B'), std::string::npos) << r.out;
        for (const std::string& text : c.shown) {
            EXPECT_NE(r.out.find(text), std::string::npos) << text << " in\n" << r.out;
        }
    }
}

TEST_F(DiffCommand, AnUnreadableImageExitsTwo) {
    writeFile(dir.file("short.bin"), std::vector<std::uint8_t>(100, 0));
    // The three cases are a missing second image, a first image of the wrong length and a missing
    // argument. All give 2, because 1 already tells a calling script that the images differ.
    for (const auto& args : {std::vector<std::string>{"diff", a(), dir.file("missing.bin")},
                             std::vector<std::string>{"diff", dir.file("short.bin"), a()},
                             std::vector<std::string>{"diff", a()}}) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_FALSE(r.err.empty());
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace bintool
