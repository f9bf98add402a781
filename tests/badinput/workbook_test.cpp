// SPDX-License-Identifier: GPL-3.0-or-later
// Channel workbooks that must be refused: damaged, not workbooks, locked, without the sheet,
// too long, too many satellites, cells the import rejects. The image file stays as it was.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bad_input.h"
#include "support/case_name.h"
#include "support/zip_builder.h"
#include "text/messages.h"

namespace bintool::badinput {
namespace {

const std::string kFixtures = BINTOOL_FIXTURES_DIR;
// The leading # marks a satellite row. This row and kProgram hold values the import accepts, so a
// case built from them is refused for the one thing it changes or adds.
const std::string kSatellite = "#Astra,192,9750,10600,1,0,2,1\n";
// The ten cells follow the order of kHeader: 11836 is Fre, 27500 Symbol, H Polar, 101 to 103 the
// Video, Audio and Pcr values, and the three zeros Scramble, Hide and Track.
const std::string kProgram = "Das Erste,11836,27500,H,101,102,103,0,0,0\n";
const std::string kHeader = "Name,Fre,Symbol,Polar,Video,Audio,Pcr,Scramble,Hide,Track\n";

std::string repeated(const std::string& row, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += row;
    }
    return text;
}

// The workbook in the case's folder, so that its Error.log lands there too.
ArgsMaker fixture(const std::string& relative) {
    return [relative](Workspace& ws) -> std::vector<std::string> {
        // Only the last part of the path is kept, so workbooks/xls/truncated.xls becomes
        // truncated.xls directly in the workspace. The run works on a copy and the shared fixture
        // is not touched.
        const std::string name = std::filesystem::path(relative).filename().string();
        return {ws.source(), "--channels",
                ws.put(name, test::readFile(kFixtures + "/" + relative))};
    };
}

ArgsMaker workbook(const std::string& name, std::string text) {
    // Name and text are independent, which lets a case put plain text or nothing at all under a
    // workbook's extension. Both are captured by value because the maker runs after this function
    // has returned.
    return [name, text](Workspace& ws) -> std::vector<std::string> {
        return {ws.source(), "--channels", ws.put(name, text)};
    };
}

ArgsMaker halfOf(const std::string& relative, const std::string& name) {
    return [relative, name](Workspace& ws) -> std::vector<std::string> {
        auto bytes = test::readFile(kFixtures + "/" + relative);
        // The cut keeps the start, so the signature that identifies the container survives. A ZIP
        // container such as an ODS file loses its central directory, which stands at the end.
        bytes.resize(bytes.size() / 2);
        return {ws.source(), "--channels", ws.put(name, bytes)};
    };
}

// These are pieces of messages, not whole ones. Which piece a case expects tells how far the
// import came: the container could not be read, the sheet was not found, or the cells were read
// and rejected.
const std::string kDatabaseError(messages::kDatabaseErrorPrefix);
const std::string kNotAWorkbook = "is not a workbook this tool can read";
const std::string kLocked = "password-protected";
const std::string kNoSheet1 = "no sheet named \"Sheet1\"";
const std::string kRejected = "Rejected cells are listed in";
const std::string kTooLarge(messages::kDefaultProgramTooLarge);
const std::string kCannotCreateLog = "Cannot create the error log";

class Workbook : public BadInput {};
TEST_P(Workbook, IsRefusedAndNothingIsWritten) {
    expectRefusedTwice(GetParam());
}

// The bare 1 in these suites is the value of cli::kExitRefused, which LeavesTheErrorLogAsItWas
// expects for some of the same workbooks. In the CSV case the quote opens a cell that is never
// closed, so the newline belongs to the cell and the text ends inside it.
INSTANTIATE_TEST_SUITE_P(
    Damaged, Workbook,
    ::testing::Values(
        BadCase{"TruncatedXls", fixture("workbooks/xls/truncated.xls"), 1, kDatabaseError},
        BadCase{"HalfAnXls", halfOf("workbooks/same_sheet/channels.xls", "half.xls"), 1,
                kDatabaseError},
        // Found by fuzzing: a directory entry that names itself.
        BadCase{"DamagedOle2Directory", fixture("badinput/damaged_ole2_directory.xls"), 1,
                kDatabaseError},
        BadCase{"TruncatedXlsx", fixture("workbooks/zipxml/truncated.xlsx"), 1, kDatabaseError},
        BadCase{"HalfAnOds", halfOf("workbooks/same_sheet/channels.ods", "half.ods"), 1,
                kDatabaseError},
        BadCase{"CsvEndingInsideQuotes", workbook("open.csv", kHeader + "\"never closed,1\n"), 1,
                kDatabaseError},
        BadCase{"Missing",
                [](Workspace& ws) -> std::vector<std::string> {
                    // The path is built but no file is put there, and the message has to name the
                    // missing file.
                    return {ws.source(), "--channels", ws.dir.file("none.xls")};
                },
                1, "none.xls"},
        BadCase{"Folder",
                [](Workspace& ws) -> std::vector<std::string> {
                    return {ws.source(), "--channels", ws.dir.path().string()};
                },
                1, "folder"}),
    test::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    NotAWorkbook, Workbook,
    ::testing::Values(
        BadCase{"TextNamedXls", workbook("channels.xls", kHeader + kProgram), 1, kNotAWorkbook},
        BadCase{"EmptyXlsx", workbook("channels.xlsx", ""), 1, kNotAWorkbook},
        // Content decides, not the name: an image is read as one, and the values its records
        // hold meet the sheet's rules.
        BadCase{"ImageNamedOds",
                [](Workspace& ws) -> std::vector<std::string> {
                    return {ws.source(), "--channels",
                            ws.put("channels.ods", test::readFile(ws.source()))};
                },
                1, "Line 2 : Satellite Longitude Error"},
        BadCase{"WordDocument", fixture("workbooks/zipxml/document.docx"), 1, kNotAWorkbook},
        BadCase{"PlainZip", fixture("workbooks/zipxml/not_a_workbook.zip"), 1, kNotAWorkbook},
        BadCase{"Ole2WithoutWorkbookStream",
                [](Workspace& ws) -> std::vector<std::string> {
                    // The OLE2 signature alone.
                    std::vector<std::uint8_t> bytes{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
                    // The padding makes the file longer than its signature, up to 4096 bytes. The
                    // signature is enough to be taken for an OLE2 file, hence the database error
                    // and not the message for something that is no workbook.
                    bytes.resize(4096, 0);
                    return {ws.source(), "--channels", ws.put("sig.xls", bytes)};
                },
                1, kDatabaseError},
        // A container is read whole, so one past 256 MiB is refused unread (a sparse file).
        BadCase{"Ole2PastTheSizeLimit",
                [](Workspace& ws) -> std::vector<std::string> {
                    // The signature has to be real, since the limit applies to a file recognised
                    // as a container.
                    const std::string path = ws.put(
                        "huge.xls",
                        std::vector<std::uint8_t>{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1});
                    // 256 shifted left by 20 is 268,435,456 bytes, and the one added makes this
                    // the smallest size that is refused. Growing the file this way leaves a hole,
                    // so the test does not write that much data.
                    std::filesystem::resize_file(path, (std::uintmax_t{256} << 20) + 1);
                    return {ws.source(), "--channels", path};
                },
                1, "huge.xls\" is larger than 256 MiB, too large for a workbook."}),
    test::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    Locked, Workbook,
    ::testing::Values(BadCase{"Xls", fixture("workbooks/xls/encrypted.xls"), 1, kLocked},
                      BadCase{"Ods", fixture("workbooks/zipxml/encrypted.ods"), 1, kLocked}),
    test::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    NoSheet1, Workbook,
    ::testing::Values(BadCase{"Xls", fixture("workbooks/xls/no_sheet1.xls"), 1, kNoSheet1},
                      BadCase{"Xlsx", fixture("workbooks/zipxml/no_sheet1.xlsx"), 1, kNoSheet1}),
    test::CaseName{});

// Row 1500 is the last data row an import takes; 100 satellites the most.
INSTANTIATE_TEST_SUITE_P(
    Limits, Workbook,
    ::testing::Values(BadCase{"DataRowsTo1501",
                              workbook("rows.csv", kHeader + kSatellite + repeated(kProgram, 1499)),
                              1, kTooLarge},
                      BadCase{"DataRows1501",
                              workbook("rows.csv", kHeader + kSatellite + repeated(kProgram, 1500)),
                              1, kTooLarge},
                      BadCase{"FarTooManyRows",
                              workbook("rows.csv", kHeader + repeated(kSatellite + kProgram, 3000)),
                              1, kTooLarge},
                      BadCase{"Satellites101",
                              workbook("sats.csv", kHeader + repeated(kSatellite, 101)), 1, "101"}),
    test::CaseName{});

// The expected text shows that the container and the sheet were read and that single cells were
// the reason. In the out of range row, 99999999999 does not fit in 32 bits and 8192 is one more
// than 13 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    RejectedCells, Workbook,
    ::testing::Values(
        BadCase{"EveryKindOfCellXls", fixture("workbooks/xls/values.xls"), 1, kRejected},
        BadCase{"EveryKindOfCellXlsx", fixture("badinput/typed.xlsx"), 1, kRejected},
        BadCase{"EveryKindOfCellOds", fixture("badinput/typed.ods"), 1, kRejected},
        BadCase{"NameTooLongWhenStrict",
                [](Workspace& ws) -> std::vector<std::string> {
                    // The 60 letters replace the name Das Erste: the substring starts at the first
                    // comma, so the other nine cells stay as they are in kProgram. The long name
                    // is thus the one thing wrong with the row, and --strict-names makes it a
                    // refusal.
                    return {ws.source(), "--strict-names", "--channels",
                            ws.put("long.csv", kHeader + kSatellite + std::string(60, 'N') +
                                                   kProgram.substr(kProgram.find(',')))};
                },
                1, kRejected},
        BadCase{"NumbersOutOfRange",
                workbook("range.csv",
                         kHeader + kSatellite + "P,99999999999,-1,Q,8192,9000,70000,2,2,9\n"),
                1, kRejected}),
    test::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    ErrorLog, Workbook,
    ::testing::Values(BadCase{"InAMissingFolder",
                              [](Workspace& ws) -> std::vector<std::string> {
                                  // The row bad,x is there to be rejected, so that the import has
                                  // something to log and must create the file in a folder that
                                  // does not exist.
                                  return {ws.source(), "--channels",
                                          ws.put("c.csv", kHeader + kSatellite + "bad,x\n"),
                                          "--error-log", ws.dir.file("missing/Error.log")};
                              },
                              1, kCannotCreateLog},
                      BadCase{"IsAFolder",
                              [](Workspace& ws) -> std::vector<std::string> {
                                  return {ws.source(), "--channels",
                                          ws.put("c.csv", kHeader + kSatellite + "bad,x\n"),
                                          "--error-log", ws.dir.path().string()};
                              },
                              1, kCannotCreateLog},
                      BadCase{"IsTheWorkbook",
                              [](Workspace& ws) -> std::vector<std::string> {
                                  // This workbook has no bad row, so the clash of the two paths is
                                  // the reason for the refusal. Writing the log there would
                                  // overwrite the user's workbook.
                                  const auto c = ws.put("c.csv", kHeader + kSatellite);
                                  return {ws.source(), "--channels", c, "--error-log", c};
                              },
                              1, "is the same file as the workbook"}),
    test::CaseName{});

// A workbook refused as a whole has no lines to show: no log appears, an earlier one stays.
TEST(RefusedWorkbook, LeavesTheErrorLogAsItWas) {
    // Workbooks with rejected cells are left out on purpose of this list's rule: those do get a
    // log.
    const std::vector<std::pair<std::string, ArgsMaker>> cases{
        {"locked", fixture("workbooks/xls/encrypted.xls")},
        {"no Sheet1", fixture("workbooks/zipxml/no_sheet1.xlsx")},
        {"1501 rows", workbook("rows.csv", kHeader + kSatellite + repeated(kProgram, 1500))},
        {"101 satellites", workbook("sats.csv", kHeader + repeated(kSatellite, 101))},
    };
    for (const auto& [name, args] : cases) {
        SCOPED_TRACE(name);
        for (const bool earlierLog : {false, true}) {
            // Each round gets a new folder, so a log from one round cannot be mistaken for the
            // earlier log of the next.
            Workspace ws;
            auto argv = args(ws);
            if (earlierLog) {
                ws.put("Error.log", std::string("Line 9 : Program Fre        Error\r\n"));
            }
            // The makers return the source first and then the options, so the command goes in
            // front and the output at the end.
            argv.insert(argv.begin(), "compose");
            argv.insert(argv.end(), {"-o", ws.output()});
            EXPECT_EQ(runCli(argv).code, cli::kExitRefused);
            const std::string log = ws.dir.file("Error.log");
            // One comparison covers both rounds: no log may appear, and an earlier one may not
            // vanish. It is an ASSERT because the file is read next.
            ASSERT_EQ(std::filesystem::exists(log), earlierLog);
            if (earlierLog) {
                const auto kept = test::readFile(log);
                EXPECT_EQ(std::string(kept.begin(), kept.end()),
                          "Line 9 : Program Fre        Error\r\n");
            }
            EXPECT_FALSE(std::filesystem::exists(ws.output()));
        }
    }
}

// 62 KB packed, 60 inline cells of 1 MB: each cell is cut to 32,767 characters as it is read,
// so the import ends with its rejected cells instead of building 60 MB of text.
TEST(HugeCells, AreCutAndRejectedLikeAnyOtherCell) {
    Workspace ws;
    const std::string workbook = ws.put("huge.xlsx", test::hugeCellsXlsx(60, 1000000));
    const CliRun r = runCli({"compose", ws.source(), "-o", ws.output(), "--channels", workbook});
    EXPECT_EQ(r.code, cli::kExitRefused);
    EXPECT_NE(r.err.find("Line 7 : Program Fre        Error"), std::string::npos)
        << r.err.substr(0, 2000);
    EXPECT_FALSE(std::filesystem::exists(ws.output()));
    const auto log = test::readFile(ws.dir.file("Error.log"));
    EXPECT_LT(log.size(), 4096u) << "the log lists cells, never their text";
}

}  // namespace
}  // namespace bintool::badinput
