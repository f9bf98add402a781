// SPDX-License-Identifier: GPL-3.0-or-later
// extract's refusals: no output may be the image or another output, and a refused command
// writes no file at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "support/case_name.h"
#include "support/cli_run.h"
#include "support/fault_injection.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

namespace fs = std::filesystem;
using namespace test;
using Bytes = std::vector<std::uint8_t>;

// Gives extract outputs it must refuse, and a write that fails partway, and checks what is left on
// disk. Each ExtractRefusal holds the arguments, the exit code and a piece of the error text for
// one run of the parameterized test; the tests after it need a setup of their own. Several cases
// list a good output ahead of the bad one, because a command that checked as it went would leave
// the good one behind.
struct ExtractRefusal {
    std::string name;
    std::vector<std::string> args;  // after IMAGE; IMAGE stands for the image itself
    int code;
    std::string message;
};

class ExtractRefuses : public ::testing::TestWithParam<ExtractRefusal> {};

TEST_P(ExtractRefuses, AndWritesNoFile) {
    const ExtractRefusal& c = GetParam();
    TempDir dir;
    const Bytes image = buildImage(ImageSpec{});
    writeFile(dir.file("image.bin"), image);
    std::vector<std::string> args{"extract", dir.file("image.bin")};
    for (const std::string& arg : c.args) {
        // Options pass unchanged, IMAGE becomes the path of image.bin, and any other word becomes
        // a path in the temp folder. So a case cannot give an option a plain value such as a
        // number: it would turn into a file name.
        args.push_back(arg.starts_with("--") ? arg
                       : arg == "IMAGE"      ? dir.file("image.bin")
                                             : dir.file(arg));
    }
    const CliRun run = runCli(args);
    EXPECT_EQ(run.code, c.code);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(readFile(dir.file("image.bin")) == image);
    // One entry means image.bin alone, so a leftover temporary file or a newly made folder fails
    // the test too.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Exit code 2 goes with a command line that is wrong by itself, 1 with a clash or failure that
// depends on the files. Where a message holds a path it starts at a slash, because the temp folder
// in front is not known here.
INSTANTIATE_TEST_SUITE_P(
    Outputs, ExtractRefuses,
    ::testing::Values(
        ExtractRefusal{
            "OutputIsTheImage", {"--logo", "l.bin", "--font", "IMAGE"}, 1, "The font file \""},
        ExtractRefusal{"TwoOutputsAreOneFile",
                       {"--logo", "x.bin", "--settings", "x.bin"},
                       1,
                       "is the same file as the logo file"},
        ExtractRefusal{"NoPartNamed", {}, 2, "Name at least one part"},
        ExtractRefusal{"AnOutputsFolderIsMissing",
                       {"--logo", "l.bin", "--settings", "missing/s.json"},
                       1,
                       "/missing/s.json\": No such file or directory"},
        ExtractRefusal{"AnOutputsFolderIsAFile",
                       {"--logo", "l.bin", "--font", "image.bin/f.bin"},
                       1,
                       "/image.bin/f.bin\": Not a directory"},
        ExtractRefusal{"SheetFormatUnknown", {"--channels", "list.txt"}, 2, "name it .csv"}),
    CaseName{});

// A file that cannot be written is found before any other is: no part is left written alone.
TEST(Extract, AnOutputThatIsAFolderLeavesEveryOtherUnwritten) {
    TempDir dir;
    writeFile(dir.file("image.bin"), buildImage(ImageSpec{}));
    fs::create_directory(dir.file("folder"));
    const CliRun run = runCli({"extract", dir.file("image.bin"), "--logo", dir.file("l.bin"),
                               "--settings", dir.file("folder")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("it is a folder"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir.file("l.bin")));
}

// Checked as they are, the files can still fail while written: the message then names those
// written before, which stay, and never says nothing was written.
TEST(Extract, AWriteFailingAfterAnotherNamesTheFileWritten) {
    TempDir dir;
    writeFile(dir.file("image.bin"), buildImage(ImageSpec{}));
    const std::vector<std::string> args{"extract",    dir.file("image.bin"),
                                        "--logo",     dir.file("l.bin"),
                                        "--settings", dir.file("s.json")};
    std::vector<std::string> calls;
    {
        // The first run fails nothing and only records the calls, in order, so the second can be
        // told which one to fail. The block ends the recording before the files are removed.
        FaultInjection counting(0, 0);
        ASSERT_EQ(runCli(args).code, 0);
        calls = counting.trace();
    }
    // Removed so that a file found after the second run was written by it.
    fs::remove(dir.file("l.bin"));
    fs::remove(dir.file("s.json"));
    const auto lastRename = std::find(calls.rbegin(), calls.rend(), "rename");
    // Without a rename the distance below would be 0, the value with which the counting run fails
    // nothing.
    ASSERT_NE(lastRename, calls.rend());
    CliRun run;
    {
        // The distance to rend is the position counted from 1: with five calls and the last rename
        // fourth, calls.rend() - lastRename is 4. That rename puts the settings file in place,
        // when the logo is already there.
        FaultInjection fault(static_cast<int>(calls.rend() - lastRename), EIO);
        run = runCli(args);
    }
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("Cannot write \"" + dir.file("s.json") + "\": Input/output error."),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Written before it: \"" + dir.file("l.bin") + "\""), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("Nothing was written"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(dir.file("l.bin")));
    EXPECT_FALSE(fs::exists(dir.file("s.json")));
}

TEST(Extract, RefusesALogoRegionOutsideTheImage) {
    TempDir dir;
    // A default image is 0x60000 bytes and its last 24 are the trailer, so the logo region ends at
    // 0x5FFE8. A start of 0x5FFF0 lies 8 bytes beyond that. The font is asked for first, but must
    // not be written either.
    writeFile(dir.file("image.bin"), buildImage(ImageSpec{.logoStart = 0x5FFF0}));
    const CliRun run = runCli({"extract", dir.file("image.bin"), "--font", dir.file("f.bin"),
                               "--logo", dir.file("l.bin")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("it has no logo to take"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir.file("f.bin")));
    EXPECT_FALSE(fs::exists(dir.file("l.bin")));
}

TEST(Extract, RefusesAFileThatIsNoImage) {
    TempDir dir;
    writeFile(dir.file("logo.bin"), taggedFile(100, 'E'));
    const CliRun run = runCli({"extract", dir.file("logo.bin"), "--logo", dir.file("l.bin")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("not a flashmap bin file"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("l.bin")));
}

}  // namespace
}  // namespace bintool
