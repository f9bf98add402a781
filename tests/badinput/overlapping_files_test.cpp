// SPDX-License-Identifier: GPL-3.0-or-later
// Files one compose names twice, or names through a link: nothing the user did not name as the
// output or the log may change, whatever the workbook holds.

#include <map>
#include <string>
#include <vector>

#include "bad_input.h"
#include "support/case_name.h"
#include "support/special_files.h"

namespace bintool::badinput {
namespace {

// Gives compose the same file in two roles, or a log path that is a link, and checks that it
// refuses and leaves the files' bytes alone. FullCompose lays out a complete set of inputs with an
// earlier output and log, the tests choose which of those paths -o and --error-log receive, and
// contents() taken before and after the run is compared. Good and rejected workbooks are both
// tried, because success removes an earlier log while rejected cells replace it. The last test
// pins down that ordinary log handling.
const std::string kGoodWorkbook =
    "Name\n#Astra,192,9750,10600,1,0,2,1\nP,11836,27500,H,1,2,3,0,0,0\n";
const std::string kBadWorkbook = kGoodWorkbook + "bad,x\n";

// Every file of a full compose, with an earlier output and an earlier log.
struct FullCompose {
    explicit FullCompose(const std::string& workbookText) {
        ws.put("out.bin", std::string("earlier output"));
        ws.put("Error.log", std::string("Line 9 : Program Fre        Error\r\n"));
        paths = {{"source", ws.source()},
                 {"output", ws.output()},
                 {"logo", ws.put("logo.bin", test::taggedFile(300, 'E'))},
                 {"font", ws.put("font.bin", test::taggedFile(300, 'F'))},
                 {"workbook", ws.put("channels.csv", workbookText)}};
    }
    // Keyed by file name, so comparing two snapshots finds added and removed files as well as
    // changed bytes. Reading goes through a link to its target, so a snapshot does not show
    // whether a name is a link.
    std::map<std::string, std::vector<std::uint8_t>> contents() const {
        std::map<std::string, std::vector<std::uint8_t>> all;
        for (const auto& name : ws.names()) {
            all[name] = test::readFile(ws.dir.file(name));
        }
        return all;
    }
    // An empty errorLog leaves the option out, and the log then falls to Error.log beside the
    // workbook. Both arguments are real paths, not keys of the paths map.
    CliRun run(const std::string& output, const std::string& errorLog) {
        std::vector<std::string> args{"compose",    paths["source"],  "-o",     output,
                                      "--logo",     paths["logo"],    "--font", paths["font"],
                                      "--channels", paths["workbook"]};
        if (!errorLog.empty()) {
            args.insert(args.end(), {"--error-log", errorLog});
        }
        return runCli(args);
    }

    Workspace ws;
    std::map<std::string, std::string> paths;
};

struct OverlapCase {
    std::string name;
    // This and errorLog are keys of FullCompose::paths. The lookup uses operator[], so a misspelt
    // key would silently give an empty path.
    std::string output;    // which file -o names
    std::string errorLog;  // which file --error-log names; "" for none
    std::string message;
};

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlap, IsRefusedBeforeAnythingIsWritten) {
    const OverlapCase& c = GetParam();
    // The overlap has to be found before the workbook's outcome matters: a good one would remove
    // the file named as the log, a bad one would overwrite it.
    for (const std::string& workbook : {kGoodWorkbook, kBadWorkbook}) {
        SCOPED_TRACE(workbook == kGoodWorkbook ? "good workbook" : "rejected cells");
        FullCompose compose(workbook);
        const auto before = compose.contents();
        const CliRun r = compose.run(compose.paths[c.output],
                                     c.errorLog.empty() ? "" : compose.paths[c.errorLog]);
        EXPECT_EQ(r.code, cli::kExitRefused) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        // Stricter than expectNothingNew, which ignores Error.log: here the earlier log must
        // survive unchanged too.
        EXPECT_EQ(compose.contents(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ErrorLog, Overlap,
    ::testing::Values(
        OverlapCase{"IsTheOutput", "output", "output", "is the same file as the output image"},
        OverlapCase{"IsTheSource", "output", "source", "is the same file as the source image"},
        OverlapCase{"IsTheLogo", "output", "logo", "is the same file as the logo"},
        OverlapCase{"IsTheFont", "output", "font", "is the same file as the font"},
        OverlapCase{"IsTheWorkbook", "output", "workbook", "is the same file as the workbook"}),
    test::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    Output, Overlap,
    ::testing::Values(OverlapCase{"IsTheLogo", "logo", "", "is the same file as the logo"},
                      OverlapCase{"IsTheFont", "font", "", "is the same file as the font"},
                      OverlapCase{"IsTheWorkbook", "workbook", "",
                                  "is the same file as the workbook"}),
    test::CaseName{});

TEST(Overlap, IsFoundByPathWhenTheFileIsNotThereYet) {
    FullCompose compose(kBadWorkbook);
    std::filesystem::remove(compose.ws.output());
    std::filesystem::create_directory(compose.ws.dir.file("sub"));
    // With out.bin removed there is no existing file to compare, so the two spellings must be
    // recognised as one path. The folder sub is created so that sub/.. can be resolved.
    const CliRun r = compose.run(compose.ws.output(), compose.ws.dir.file("sub/../out.bin"));
    EXPECT_EQ(r.code, cli::kExitRefused);
    EXPECT_NE(r.err.find("is the same file as the output image"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(compose.ws.output()));
}

TEST(Overlap, OutputOverTheSourceIsStillAllowed) {
    FullCompose compose(kGoodWorkbook);
    const CliRun r = compose.run(compose.ws.source(), "");
    EXPECT_EQ(r.code, cli::kExitOk) << r.err;
}

// Error.log planted as a link beside the workbook, pointing at a file its owner cannot guard.
TEST(ErrorLogLink, IsRefusedAndItsTargetKept) {
    for (const std::string& workbook : {kGoodWorkbook, kBadWorkbook}) {
        SCOPED_TRACE(workbook == kGoodWorkbook ? "good workbook" : "rejected cells");
        FullCompose compose(workbook);
        // The constructor has already put a regular Error.log there, and the link needs that name
        // free.
        std::filesystem::remove(compose.ws.dir.file("Error.log"));
        compose.ws.put("victim", std::string("root's file"));
        test::makeLink(compose.ws.dir.file("victim"), compose.ws.dir.file("Error.log"));
        const auto before = compose.contents();
        const CliRun r = compose.run(compose.ws.output(), "");
        EXPECT_EQ(r.code, cli::kExitRefused) << r.err;
        EXPECT_NE(r.err.find("symbolic link"), std::string::npos) << r.err;
        // The snapshots would also match if the link had been replaced by a regular file with the
        // same bytes, so the file type is checked separately.
        EXPECT_TRUE(S_ISLNK(test::modeOf(compose.ws.dir.file("Error.log"))));
        EXPECT_EQ(compose.contents(), before);
    }
}

TEST(ErrorLogEarlier, IsReplacedWholeByRejectedCellsAndRemovedBySuccess) {
    FullCompose rejected(kBadWorkbook);
    EXPECT_EQ(rejected.run(rejected.ws.output(), "").code, cli::kExitRefused);
    const auto log = test::readFile(rejected.ws.dir.file("Error.log"));
    EXPECT_EQ(std::string(log.begin(), log.end()),
              "Line 4 : Program Fre        Error\r\nLine 4 : Program SymbolRate Error\r\n"
              "Line 4 : Program Polar      Error\r\n");
    EXPECT_EQ(rejected.ws.names(), (std::set<std::string>{"Error.log", "channels.csv", "font.bin",
                                                          "logo.bin", "out.bin", "source.bin"}));

    // The constructor plants an earlier Error.log here as well, so its absence after the run shows
    // that success removed it.
    FullCompose accepted(kGoodWorkbook);
    EXPECT_EQ(accepted.run(accepted.ws.output(), "").code, cli::kExitOk);
    EXPECT_FALSE(accepted.ws.names().contains("Error.log"));
}

}  // namespace
}  // namespace bintool::badinput
