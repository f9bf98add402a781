// SPDX-License-Identifier: GPL-3.0-or-later
// Names of files on the command line and in a manifest: every spelling of one file is that
// file, and an empty name is no file at all. Each case runs in a folder of its own, from which
// its relative names are taken, and must leave that folder as it found it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/case_name.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

namespace fs = std::filesystem;
using namespace test;

using Folder = std::map<std::string, std::vector<std::uint8_t>>;

// Maps each file's path relative to dir to its bytes, so comparing two snapshots shows files that
// were added, removed or changed. Files in subfolders are included, as "d/lot.csv" for example;
// folders are not entries themselves, so an empty d leaves no trace in the map.
Folder contentsOf(const fs::path& dir) {
    Folder files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), dir).string()] = readFile(entry.path().string());
        }
    }
    return files;
}

// A command line that must be refused, its exit code and a part of its error message. The two
// manifest members have defaults so that cases without a batch run can leave them out; an empty
// manifest means that no such file is written.
struct NamesCase {
    const char* name;
    std::vector<std::string> args;  // "$PWD" stands for the case's folder
    int code;
    std::string message;
    std::string manifest = {};  // written to lot.csv, or to manifestAt
    std::string manifestAt = "lot.csv";
};

// Makes GoogleTest show the case's name in its messages in place of the raw bytes of the struct.
void PrintTo(const NamesCase& c, std::ostream* os) {
    *os << c.name;
}

// Supplies the files the cases name, all by short relative names. out.bin is deliberately absent
// from them: cases that use it require two spellings to be recognised as one file before that file
// exists.
class CommandLineNames : public ::testing::TestWithParam<NamesCase> {
protected:
    void SetUp() override {
        writeFile(dir.file("src.bin"), buildImage(ImageSpec{}));
        // A volume of its own keeps old.bin different from src.bin, so replacing it with an image
        // made from src.bin would change the snapshot.
        writeFile(dir.file("old.bin"), buildImage(ImageSpec{.volume = 20}));
        writeFile(dir.file("logo.bin"), taggedFile(300, 'E'));
        writeFile(dir.file("font.bin"), taggedFile(400, 'F'));
        // A valid list, so that a command is refused for the names of its files and not for the
        // content of the channels.
        fs::copy_file(
            std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/same_sheet/valid_channels.csv",
            dir.file("ch.csv"));
        // Needed for spellings such as d/../out.bin: many systems resolve that path only if d
        // exists. One case also keeps its manifest in here.
        fs::create_directory(dir.file("d"));
    }

    TempDir dir;
};

// Each case fails for its file names before anything is written: the test takes a snapshot, runs
// the command, checks code and message, and compares the folder with the snapshot.
TEST_P(CommandLineNames, AreRefusedAndLeaveTheFolderAsItWas) {
    const NamesCase& c = GetParam();
    if (!c.manifest.empty()) {
        // Written before the snapshot is taken, so the manifest itself does not count as a change.
        writeFile(dir.file(c.manifestAt), c.manifest);
    }
    // Has to be a named object: it lives until the end of the test, and a temporary would be gone
    // before runCli. The relative names in args depend on it.
    const WorkingFolder inside(dir.path());
    std::vector<std::string> args;
    // Taken by value because the placeholder is replaced in the copy; the parameter itself is
    // const.
    for (std::string arg : c.args) {
        if (arg.starts_with("$PWD")) {
            // Replaces the four characters of the placeholder, so "$PWD/out.bin" becomes the
            // folder's path followed by "/out.bin". The folder is created per test and its path is
            // not yet known where the cases are listed.
            arg.replace(0, 4, dir.path().string());
        }
        args.push_back(arg);
    }
    // The last step before the run, after all the files of the case are in place.
    const Folder before = contentsOf(dir.path());
    const CliRun r = runCli(args);
    // In the cases below, a clash of files within a single command gives 1, while a refused
    // manifest and an empty path give 2.
    EXPECT_EQ(r.code, c.code) << r.err;
    // Searches for a part of the message, so a case may give just the wording that tells its
    // refusal apart from others.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Compared inside EXPECT_TRUE, not with EXPECT_EQ, so a failure does not print the bytes of
    // whole images.
    EXPECT_TRUE(contentsOf(dir.path()) == before);
}

// Has an error log but no output yet; the cases add -o with different spellings of the same
// out.bin.
const std::vector<std::string> kLogToOutput{"compose", "src.bin",     "--channels",
                                            "ch.csv",  "--error-log", "out.bin"};

// Takes args by value and extends the copy, so kLogToOutput stays as it is for the next case: its
// six arguments plus {"-o", "./out.bin"} give eight.
std::vector<std::string> plus(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Rows are counted with the header as row 1, so the second data row is row 3. The two cases with
// an unused from image name logo, font, channels and settings elsewhere, which leaves nothing to
// take from it; it still counts as a file that is read and may not be an output. In the case with
// d/lot.csv the names are relative to the manifest's folder, hence ../src.bin. A batch row may not
// read what another row writes, even if that row comes earlier.
INSTANTIATE_TEST_SUITE_P(
    OneFileManySpellings, CommandLineNames,
    ::testing::Values(
        NamesCase{"ErrorLogIsTheOutputWithDot", plus(kLogToOutput, {"-o", "./out.bin"}), 1,
                  "The error log \"out.bin\" is the same file as the output image"},
        NamesCase{"ErrorLogIsTheOutputAbsolute", plus(kLogToOutput, {"-o", "$PWD/out.bin"}), 1,
                  "is the same file as the output image"},
        NamesCase{"ErrorLogIsTheOutputThroughAFolder", plus(kLogToOutput, {"-o", "d/../out.bin"}),
                  1, "is the same file as the output image"},
        NamesCase{"OutputIsTheErrorLogWithDot",
                  {"compose", "src.bin", "--channels", "ch.csv", "--error-log", "./out.bin", "-o",
                   "out.bin"},
                  1,
                  "is the same file as the output image"},
        NamesCase{
            "OutputIsAnUnusedFromImage",
            {"compose", "src.bin", "--from", "old.bin", "--logo", "logo.bin", "--font", "font.bin",
             "--channels", "ch.csv", "--settings-from", "src.bin", "-o", "./old.bin"},
            1,
            "is the same file as the --from image"},
        NamesCase{"OutputIsTheSettingsImage",
                  {"compose", "src.bin", "--settings-from", "old.bin", "-o", "d/../old.bin"},
                  1,
                  "is the same file as the settings image"},
        NamesCase{"ExtractFontOverTheLogo",
                  {"extract", "src.bin", "--logo", "a.bin", "--font", "./a.bin"},
                  1,
                  "is the same file as the logo file"},
        NamesCase{"ExtractSettingsOverTheImage",
                  {"extract", "src.bin", "--settings", "d/../src.bin"},
                  1,
                  "is the same file as the source image"},
        NamesCase{"TwoRowsWriteOneOutput",
                  {"batch", "lot.csv"},
                  2,
                  "row 3: it writes ./b1.bin, as row 2 does",
                  "output,source\nb1.bin,src.bin\n./b1.bin,src.bin\n"},
        NamesCase{"TwoRowsWriteOneOutputBesideAManifestInAFolder",
                  {"batch", "d/lot.csv"},
                  2,
                  "row 3: it writes",
                  "output,source\nb1.bin,../src.bin\n./b1.bin,../src.bin\n",
                  "d/lot.csv"},
        NamesCase{"ARowTakesPartsFromAnotherRowsOutput",
                  {"batch", "lot.csv"},
                  2,
                  "row 3: it reads ./c.bin, which row 2 writes",
                  "output,source,from\nc.bin,src.bin,\nout2.bin,src.bin,./c.bin\n"},
        NamesCase{"ARowNamesAnotherRowsOutputAsAnUnusedFromImage",
                  {"batch", "lot.csv"},
                  2,
                  "row 3: it reads ./c.bin, which row 2 writes",
                  "output,source,from,logo,font,channels,settings-from\n"
                  "c.bin,src.bin,,,,,\n"
                  "out2.bin,src.bin,./c.bin,logo.bin,font.bin,ch.csv,src.bin\n"},
        NamesCase{"ARowsErrorLogIsItsOutput",
                  {"batch", "lot.csv"},
                  2,
                  "row 2: its error log ./b.bin is what row 2 writes",
                  "output,source,channels,error-log\nb.bin,src.bin,ch.csv,./b.bin\n"}),
    CaseName{});

// A script's unset variable gives an option an empty value: that is no file, never the option
// left out.
INSTANTIATE_TEST_SUITE_P(
    EmptyNames, CommandLineNames,
    ::testing::Values(
        NamesCase{"ComposeFrom",
                  {"compose", "src.bin", "-o", "out.bin", "--from", ""},
                  2,
                  "--from: the path is empty; name a file"},
        NamesCase{"ComposeLogo",
                  {"compose", "src.bin", "-o", "out.bin", "--logo", ""},
                  2,
                  "--logo: the path is empty"},
        NamesCase{"ComposeFont",
                  {"compose", "src.bin", "-o", "out.bin", "--font", ""},
                  2,
                  "--font: the path is empty"},
        NamesCase{"ComposeChannels",
                  {"compose", "src.bin", "-o", "out.bin", "--channels", ""},
                  2,
                  "--channels: the path is empty"},
        NamesCase{"ComposeSettingsFrom",
                  {"compose", "src.bin", "-o", "out.bin", "--settings-from", ""},
                  2,
                  "--settings-from: the path is empty"},
        NamesCase{"ComposeOrderLike",
                  {"compose", "src.bin", "-o", "out.bin", "--order-like", ""},
                  2,
                  "--order-like: the path is empty"},
        NamesCase{
            "ComposeErrorLog",
            {"compose", "src.bin", "-o", "out.bin", "--channels", "ch.csv", "--error-log", ""},
            2,
            "--error-log: the path is empty"},
        NamesCase{
            "ComposeOutput", {"compose", "src.bin", "-o", ""}, 2, "--output: the path is empty"},
        NamesCase{
            "ComposeSource", {"compose", "", "-o", "out.bin"}, 2, "SOURCE: the path is empty"},
        NamesCase{
            "ChannelsOutput", {"channels", "src.bin", "-o", ""}, 2, "--output: the path is empty"},
        NamesCase{"ChannelsOrderLike",
                  {"channels", "src.bin", "--order-like", ""},
                  2,
                  "--order-like: the path is empty"},
        NamesCase{"ExtractLogo",
                  {"extract", "src.bin", "--logo", "", "--font", "f.bin"},
                  2,
                  "--logo: the path is empty"},
        NamesCase{"ExtractChannels",
                  {"extract", "src.bin", "--channels", ""},
                  2,
                  "--channels: the path is empty"},
        NamesCase{"ExtractSettings",
                  {"extract", "src.bin", "--settings", ""},
                  2,
                  "--settings: the path is empty"},
        NamesCase{"InfoImage", {"info", ""}, 2, "IMAGE: the path is empty"},
        NamesCase{"DiffImage", {"diff", "src.bin", ""}, 2, "IMAGE_B: the path is empty"},
        NamesCase{"BatchManifest", {"batch", ""}, 2, "MANIFEST: the path is empty"}),
    CaseName{});

}  // namespace
}  // namespace bintool
