// SPDX-License-Identifier: GPL-3.0-or-later
// An image as the channel source of another: the same as taking the sheet `channels` writes of
// it, whatever the two images' layouts and region sizes.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/case_name.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

using namespace test;

const std::string kWorkbooks = std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/";
const std::string kFew = kWorkbooks + "same_sheet/valid_channels.csv";  // 3 satellites, 9 programs
const std::string kRows1499 = kWorkbooks + "bench/largest.xls";

constexpr std::uint32_t kRegionStart = 0x140;  // behind the settings block of a marker at 0x100

ImageSpec small(std::uint16_t satellites, std::uint32_t slots = 2700) {
    return ImageSpec{.fontStart = kRegionStart + 24 * slots, .satelliteCount = satellites};
}
ImageSpec large(std::uint16_t satellites, std::uint32_t slots = 4000) {
    return ImageSpec{.length = 0xE0000,
                     .fontStart = kRegionStart + 24 * slots,
                     .fontEnd = 0x60000,
                     .logoStart = 0x80000,
                     .satelliteCount = satellites};
}

struct PairCase {
    std::string name;
    ImageSpec old;         // satelliteCount 0: Flat
    std::string workbook;  // the list the old image is given; empty: its bytes as built
    ImageSpec target;
    int exitCode;
};

const PairCase kPairs[] = {
    {"SmallGroupedToSmallGrouped", small(3), kFew, small(3), 0},
    {"SmallGroupedToLargeFlat", small(3), kFew, large(0), 0},
    {"LargeFlatToSmallGroupedOddRegion", large(0), kFew, ImageSpec{.fontStart = 0x1000 + 7}, 0},
    {"SmallFlatToSmallFlatFewSlots", small(0), kFew, small(0, 40), 0},
    {"LargeGrouped1499ToLargeFlat", large(3), kRows1499, large(0), 0},
    {"LargeFlat1499ToSmallGrouped", large(0), kRows1499, small(3), 0},
    {"SmallGrouped1499ToLargeGrouped", small(3), kRows1499, large(3, 1700), 0},
    {"UndecodableRecordsAreWarnedOf", ImageSpec{}, "", small(3), 1},
    {"FewSlotsRefuseTheList", small(0), kFew, small(3, 12), 1},
    {"NarrowRegionRefuses1499", large(3), kRows1499, small(0, 1400), 1},
};

class ImageChannelSource : public ::testing::TestWithParam<PairCase> {};

// compose NEW --channels OLD.bin against channels OLD.bin -o list.xlsx, then --channels list.xlsx.
TEST_P(ImageChannelSource, WritesWhatTheExportedSheetWrites) {
    const PairCase& c = GetParam();
    TempDir dir;
    const std::string old = dir.file("old.bin"), target = dir.file("new.bin");
    writeFile(old, buildImage(c.old));
    if (!c.workbook.empty()) {
        const CliRun made = runCli({"compose", old, "--channels", c.workbook, "--error-log",
                                    dir.file("made.log"), "-o", old});
        ASSERT_EQ(made.code, 0) << made.err;
    }
    writeFile(target, buildImage(c.target));

    const std::string direct = dir.file("direct.bin"), viaSheet = dir.file("sheet.bin");
    const std::string list = dir.file("list.xlsx"), log = dir.file("Error.log");
    const CliRun fromImage =
        runCli({"compose", target, "--channels", old, "--error-log", log, "-o", direct});
    const CliRun exported = runCli({"channels", old, "-o", list});
    ASSERT_EQ(exported.code, 0) << exported.err;
    const CliRun fromSheet =
        runCli({"compose", target, "--channels", list, "--error-log", log, "-o", viaSheet});

    EXPECT_EQ(fromImage.code, c.exitCode) << fromImage.err;
    EXPECT_EQ(fromSheet.code, c.exitCode) << fromSheet.err;
    EXPECT_EQ(fromImage.out, fromSheet.out);
    // The same messages, and the decoder's warnings as `channels` says them.
    EXPECT_EQ(fromImage.err, fromSheet.err + exported.err);
    if (c.exitCode == 0) {
        EXPECT_TRUE(readFile(direct) == readFile(viaSheet));
    } else {
        EXPECT_FALSE(std::filesystem::exists(direct));
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, ImageChannelSource, ::testing::ValuesIn(kPairs), CaseName{});

// An old image composed with the few rows, and a new one to move them into.
class ImageSourceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(old, buildImage(large(0)));
        const CliRun made = runCli(
            {"compose", old, "--channels", kFew, "--error-log", dir.file("made.log"), "-o", old});
        ASSERT_EQ(made.code, 0) << made.err;
        writeFile(target, buildImage(small(3)));
    }
    TempDir dir;
    const std::string old = dir.file("old.bin"), target = dir.file("new.bin");
};

TEST_F(ImageSourceFiles, ABatchRowTakesTheImageAsComposeDoes) {
    writeFile(dir.file("manifest.csv"),
              "output,source,channels,strict-names\n"
              "out1.bin,new.bin,old.bin,\n"
              "out2.bin,new.bin,old.bin,1\n");
    const CliRun batch = runCli({"batch", dir.file("manifest.csv"), "-j", "2"});
    ASSERT_EQ(batch.code, 0) << batch.out << batch.err;
    for (const auto& [output, strict] : {std::pair{"out1.bin", false}, {"out2.bin", true}}) {
        std::vector<std::string> args{"compose", target, "--channels",
                                      old,       "-o",   dir.file("expected.bin")};
        if (strict) {
            args.push_back("--strict-names");
        }
        const CliRun composed = runCli(args);
        ASSERT_EQ(composed.code, 0) << composed.err;
        EXPECT_TRUE(readFile(dir.file(output)) == readFile(dir.file("expected.bin"))) << output;
    }
}

// The rows of an image are no workbook of the user's: rejected cells are said, and a log is
// written only where one is named.
TEST_F(ImageSourceFiles, RejectedCellsOfAnImageLeaveNoLogUnnamed) {
    writeFile(dir.file("raw.bin"), buildImage(ImageSpec{}));
    const CliRun r =
        runCli({"compose", target, "--channels", dir.file("raw.bin"), "-o", dir.file("out.bin")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.starts_with("Line 2 : Satellite Longitude Error\n")) << r.err;
    EXPECT_EQ(r.err.find("Rejected cells are listed in"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("Error.log")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.bin")));
}

TEST_F(ImageSourceFiles, ChannelsReadsAWorkbookAsTheImportReadsIt) {
    ASSERT_EQ(runCli({"channels", old, "-o", dir.file("list.csv")}).code, 0);
    const CliRun again = runCli({"channels", dir.file("list.csv")});
    ASSERT_EQ(again.code, 0) << again.err;
    const auto exported = readFile(dir.file("list.csv"));
    EXPECT_EQ(again.out, std::string(exported.begin(), exported.end()));
    const CliRun fromWorkbook = runCli({"channels", kFew, "--json"});
    ASSERT_EQ(fromWorkbook.code, 0) << fromWorkbook.err;
    EXPECT_TRUE(fromWorkbook.out.starts_with(R"({"layout":"Grouped","satelliteCount":3,)"
                                             R"("programCount":9,)"))
        << fromWorkbook.out;
    // Names cut to the receiver's twelve bytes, as the import cuts them.
    EXPECT_NE(fromWorkbook.out.find(R"("name":"凤凰卫视中文")"), std::string::npos);

    writeFile(dir.file("bad.csv"), "Name\n#Astra,192,9750,10600,1,0,2,1\nZDF,99999\n");
    const CliRun bad = runCli({"channels", dir.file("bad.csv"), "-o", dir.file("bad.xlsx")});
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(bad.err.starts_with("Line 3 : Program Fre")) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("bad.xlsx")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("Error.log")));
}

// A .bin of another length, or whose trailer points outside it, is no image: it is refused in
// an image's words, not a workbook reader's.
TEST_F(ImageSourceFiles, ABinThatIsNoImageIsRefusedAsOne) {
    ImageSpec outside;
    outside.logoStart = 0x70000;
    writeFile(dir.file("outside.bin"), buildImage(outside));
    writeFile(dir.file("short.bin"), std::vector<std::uint8_t>(0x5FFFF, 0));
    for (const std::string name : {"short.bin", "outside.bin"}) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"channels", dir.file(name)},
              {"compose", target, "--channels", dir.file(name), "-o", dir.file("out.bin")}}) {
            const CliRun r = runCli(args);
            EXPECT_EQ(r.code, 1) << name;
            EXPECT_NE(r.err.find("not a flashmap bin file"), std::string::npos) << r.err;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.bin")));
}

}  // namespace
}  // namespace bintool
