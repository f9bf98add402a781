// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <unistd.h>

#include "channels/sheet/channel_importer.h"
#include "import_fixtures.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "text/messages.h"

namespace bintool {
namespace {

using test::bytes;
using test::programRow;
using test::recordAt;
using test::Row;
using test::satelliteRow;
using test::with;

// Offsets of the two 16-bit counts, relative to test::kSettingsOffset.
constexpr std::uint32_t kSatCount = 0x0A;
constexpr std::uint32_t kProgCount = 0x0C;
const std::string kTooLarge = "Default program's number is too large!";

// Copies the whole image, so comparing two snapshots covers the counts in the settings as well as
// the channel region.
std::vector<std::uint8_t> snapshot(const ImageDocument& d) {
    return {d.image().loadedBytes().begin(), d.image().loadedBytes().end()};
}

// True if the region holds nothing but 0xFF from offset to its end. The offset counts from the
// start of the region and must not lie past its end.
bool emptyFrom(const ImageDocument& d, std::size_t offset) {
    const auto region = test::regionOf(d).subspan(offset);
    return std::all_of(region.begin(), region.end(), [](std::uint8_t b) { return b == 0xFF; });
}

std::string fileText(const std::string& path) {
    const auto b = test::readFile(path);
    return {b.begin(), b.end()};
}

// Satellite rows first, then programs: resize() keeps the existing rows and appends programRow()
// up to the new size.
std::vector<Row> rowsOf(std::size_t satellites, std::size_t programs) {
    std::vector<Row> rows(satellites, satelliteRow());
    rows.resize(satellites + programs, programRow());
    return rows;
}

// Gives each test its own folder and importer. The workbook file is not created: run() hands the
// rows over directly, and the path mainly decides where Error.log goes. A test that calls run()
// repeatedly uses one importer, so state kept from an earlier import shows up in the next.
class ChannelImport : public ::testing::Test {
protected:
    ImportResult run(ImageDocument& d, const std::vector<Row>& rows, bool autoFitNames = true) {
        return importer.Import(d, ImportRequest{workbook, autoFitNames, ""}, test::sheetOf(rows));
    }
    std::string logPath() const { return dir.file("Error.log"); }

    // Must stay above workbook, whose initialiser calls dir.file(); members are initialised in
    // order of declaration.
    test::TempDir dir;
    std::string workbook = dir.file("channels.xls");
    ChannelImporter importer;
};

void expectSuccess(const ImportResult& r) {
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its own
    // checks.
    ASSERT_TRUE(r.outcome.ok());
    ASSERT_TRUE(r.outcome.message().has_value());
    EXPECT_EQ(r.outcome.message()->kind, MessageKind::Success);
    EXPECT_EQ(r.outcome.message()->text, "Default program build success!");
    EXPECT_FALSE(r.cellsRejected);
}

void expectWarning(const ImportResult& r, const std::string& text) {
    EXPECT_FALSE(r.outcome.ok());
    ASSERT_TRUE(r.outcome.message().has_value());
    EXPECT_EQ(r.outcome.message()->kind, MessageKind::Warning);
    EXPECT_EQ(r.outcome.message()->text, text);
}

TEST_F(ChannelImport, GroupedPlacesSatellitesThenTheirPrograms) {
    // 100 slots and a loaded satellite count of 3. A count other than 0 makes the import use the
    // Grouped layout.
    ImageDocument d = test::documentWith(100, 3);
    std::vector<Row> rows;
    int program = 0;
    // Three satellites with 3, 4 and 3 programs, 13 records in all.
    for (int group : {3, 4, 3}) {
        rows.push_back(satelliteRow("#Sat" + std::to_string(rows.size())));
        for (int i = 0; i < group; ++i) {
            rows.push_back(programRow("P" + std::to_string(++program)));
        }
    }
    // The first satellite and program get real names for the byte comparisons. P1 is replaced,
    // which is why the loop over the names below starts at 2.
    rows[0] = satelliteRow("#Astra");
    rows[1] = programRow("Das Erste");

    expectSuccess(run(d, rows));
    const auto& block = d.image().buffer();
    // Both counts are stored high byte first: 3 satellites as 00 03 and 10 programs as 00 0A.
    EXPECT_EQ(
        bytes({block[test::kSettingsOffset + kSatCount], block[test::kSettingsOffset + 0x0B],
               block[test::kSettingsOffset + kProgCount], block[test::kSettingsOffset + 0x0D]}),
        bytes({0x00, 0x03, 0x00, 0x0A}));
    // Records are 24 bytes with the name from byte 10 on. Byte 7 is the number of programs in this
    // satellite's group, here 3.
    EXPECT_EQ(recordAt(d, 0),
              bytes({0x00, 0xC0, 0x26, 0x16, 0x29, 0x68, 0x00, 0x03, 0x94, 0x00,  //
                     'A',  's',  't',  'r',  'a',  0,    0,    0,    0,    0,    0, 0, 0, 0}));
    EXPECT_EQ(recordAt(d, 1)[7], 4);  // GroupProgramCount of the second satellite
    EXPECT_EQ(recordAt(d, 2)[7], 3);
    EXPECT_EQ(recordAt(d, 3),
              bytes({0x03, 0x28, 0x19, 0x88, 0x2E, 0x3C, 0x6B, 0x6C, 0x03, 0x38,  //
                     'D',  'a',  's',  ' ',  'E',  'r',  's',  't',  'e',  0,    0, 0, 0, 0}));
    for (int i = 2; i <= 10; ++i) {  // program records in sheet order
        // The satellites fill records 0 to 2 and the first program record 3, so program i is at 2
        // + i: P2 at 4, P10 at 12.
        const auto r = recordAt(d, 2 + static_cast<std::size_t>(i));
        const std::string name = "P" + std::to_string(i);
        // Takes one byte more than the name, so the terminating zero is checked too and P1 would
        // not pass for P10.
        EXPECT_EQ(std::string(r.begin() + 10, r.begin() + 10 + static_cast<long>(name.size()) + 1),
                  name + '\0');
    }
    // 13 records of 24 bytes end at 312.
    EXPECT_TRUE(emptyFrom(d, 312));
    EXPECT_FALSE(std::filesystem::exists(logPath()));  // deleted after a clean import
}

TEST_F(ChannelImport, FlatProgramsCarryTheLastSatelliteParsed) {
    // A loaded satellite count of 0 selects the Flat layout, in which satellite rows get no record
    // of their own.
    ImageDocument d = test::documentWith(100, 0);
    const Row hotBird = {"#Hot Bird", "130", "9750", "10600", "0", "0", "2", "0"};
    const Row astra = {"#Astra", "192", "10600", "10600", "0", "1", "3", "0"};
    // Before stands above the first satellite, A and B below Hot Bird, C below Astra. That makes
    // four program records, while the satellites live on in the values their programs carry.
    expectSuccess(run(d, {programRow("Before"), hotBird, programRow("A"), programRow("B"), astra,
                          programRow("C")}));
    EXPECT_EQ(test::countAt(d, kSatCount), 0);  // flat: the loaded value stays
    EXPECT_EQ(test::countAt(d, kProgCount), 4);
    // Above the first satellite: the current satellite of a fresh importer is all zero.
    EXPECT_EQ(recordAt(d, 0),
              bytes({0x03, 0x28, 0x19, 0x80, 0x00, 0x00, 0x2E, 0x3C, 0x6B, 0x6C,  //
                     0x03, 0x38, 'B',  'e',  'f',  'o',  'r',  'e',  0,    0,    0, 0, 0, 0}));
    // Bytes 4 and 5 hold the first LNB frequency, 0x2616 = 9750. Byte 3 is 0x80 for Before, which
    // carries zeros; Hot Bird's DiSEqC 2 adds 2 * 8, giving 0x90.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(bytes({recordAt(d, i)[3], recordAt(d, i)[4], recordAt(d, i)[5]}),
                  bytes({0x90, 0x26, 0x16}));
    }
    // Astra's DiSEqC 3 adds 3 * 8 and its 22K tone 4: 0x80 + 0x18 + 0x04 = 0x9C. The frequency is
    // 0x2968 = 10600.
    EXPECT_EQ(bytes({recordAt(d, 3)[3], recordAt(d, 3)[4], recordAt(d, 3)[5]}),
              bytes({0x9C, 0x29, 0x68}));
    EXPECT_TRUE(emptyFrom(d, 4 * 24));

    // The current satellite outlives an import, even one that fails: its rejected DiSEqC 9
    // still stages 1.
    EXPECT_TRUE(run(d, {with(hotBird, 'G', "9"), programRow()}).cellsRejected);
    expectSuccess(run(d, {programRow("Later")}));
    // The sheet has no satellite row, so the values come from the failed import before it: Hot
    // Bird's 9750, and DiSEqC 1 as 0x80 + 8 = 0x88.
    EXPECT_EQ(bytes({recordAt(d, 0)[3], recordAt(d, 0)[4], recordAt(d, 0)[5]}),
              bytes({0x88, 0x26, 0x16}));
}

TEST_F(ChannelImport, HeaderOnlySheetEmptiesTheRegion) {
    // Runs once for each layout, Grouped with 3 and Flat with 0.
    for (std::uint16_t loadedSatellites : {3, 0}) {
        ImageDocument d = test::documentWith(100, loadedSatellites);
        expectSuccess(run(d, {}));
        EXPECT_EQ(test::countAt(d, kSatCount), 0);
        EXPECT_EQ(test::countAt(d, kProgCount), 0);
        EXPECT_TRUE(emptyFrom(d, 0));
    }
}

TEST_F(ChannelImport, GroupedWithoutSatelliteRowsStartsProgramsAtTheStart) {
    // Grouped by its loaded count, but without satellite rows nothing is reserved in front of the
    // programs, so the first one takes record 0.
    ImageDocument d = test::documentWith(100, 3);
    expectSuccess(run(d, {programRow("First"), programRow("Second")}));
    EXPECT_EQ(test::countAt(d, kSatCount), 0);
    EXPECT_EQ(test::countAt(d, kProgCount), 2);
    const auto first = recordAt(d, 0);
    EXPECT_EQ(std::string(first.begin() + 10, first.begin() + 15), "First");
    EXPECT_TRUE(emptyFrom(d, 48));
}

TEST_F(ChannelImport, Row1500IsTheLastAccepted) {
    // With 1600 slots the region has room to spare, so the row limit alone decides.
    ImageDocument d = test::documentWith(1600, 0);
    // The sheet's header is row 1, so 1499 data rows end at row 1500.
    expectSuccess(run(d, rowsOf(0, 1499)));
    EXPECT_EQ(test::countAt(d, kProgCount), 1499);

    const auto before = snapshot(d);
    // One more data row ends at row 1501 and is refused with the same message as a full region.
    expectWarning(run(d, rowsOf(0, 1500)), kTooLarge);
    EXPECT_EQ(snapshot(d), before);
}

// One sheet size tried against a region of 10 slots.
struct RoomCase {
    const char* label;
    std::uint16_t loadedSatellites;  // 0: flat
    std::size_t satellites;
    std::size_t programs;
    bool fits;
};

// Adds the parameter through WithParamInterface because ChannelImport is already a Test;
// TestWithParam would bring in a second Test base.
class ChannelImportRoom : public ChannelImport, public ::testing::WithParamInterface<RoomCase> {};

// A region of k slots takes k - 2 records.
TEST_P(ChannelImportRoom, LeavesTwoSlotsFree) {
    const RoomCase& c = GetParam();
    ImageDocument d = test::documentWith(10, c.loadedSatellites);
    const auto before = snapshot(d);
    const ImportResult r = run(d, rowsOf(c.satellites, c.programs));
    if (c.fits) {
        expectSuccess(r);
    } else {
        expectWarning(r, kTooLarge);
        EXPECT_EQ(snapshot(d), before);
    }
}

// With 10 slots the limit is 8 records. Grouped satellites count towards it: 3 + 5 fits, 3 + 6
// does not, and 40 satellites exceed the region before any program is placed. In the Flat layout 3
// satellite rows and 8 programs still fit, as the programs alone take slots.
INSTANTIATE_TEST_SUITE_P(Cases, ChannelImportRoom,
                         ::testing::Values(RoomCase{"GroupedKMinus2", 3, 3, 5, true},
                                           RoomCase{"GroupedKMinus1", 3, 3, 6, false},
                                           RoomCase{"SatellitesOnlyKMinus2", 3, 8, 0, true},
                                           RoomCase{"SatellitesOnlyKMinus1", 3, 9, 0, false},
                                           RoomCase{"ReservationPastTheEnd", 3, 40, 0, false},
                                           RoomCase{"ProgramsOnlyKMinus1", 3, 0, 9, false},
                                           RoomCase{"FlatKMinus2", 0, 0, 8, true},
                                           RoomCase{"FlatKMinus1", 0, 0, 9, false},
                                           RoomCase{"FlatSatellitesTakeNoRoom", 0, 3, 8, true}),
                         [](const auto& c) { return std::string(c.param.label); });

TEST_F(ChannelImport, TinyRegionTakesOnlyAnEmptySheet) {
    // One slot is less than the two that must stay free, so even a single record is refused, while
    // a sheet without rows needs no slot and succeeds.
    ImageDocument d = test::documentWith(1, 3);
    expectSuccess(run(d, {}));
    expectWarning(run(d, {programRow()}), kTooLarge);
}

TEST_F(ChannelImport, SecondImportOfTheSameSheetGivesTheSameBytes) {
    ImageDocument d = test::documentWith(100, 3);
    const std::vector<Row> rows{satelliteRow("#One"), programRow(), programRow(),
                                satelliteRow("#Two"), programRow()};
    expectSuccess(run(d, rows));
    const auto first = snapshot(d);
    // The second run must give 2 again. Group counts carried over from the first run would add up
    // to 4 and break the comparison below.
    EXPECT_EQ(recordAt(d, 0)[7], 2);
    expectSuccess(run(d, rows));
    EXPECT_EQ(snapshot(d), first);
}

TEST_F(ChannelImport, AutoFitNamesDecidesOverLongNames) {
    ImageDocument d = test::documentWith(100, 3);
    // The satellite name has 14 characters after the # and the program name 13, each one too long
    // without fitting.
    const std::vector<Row> rows{satelliteRow("#ABCDEFGHIJKLMN"), programRow("ABCDEFGHIJKLM")};
    EXPECT_TRUE(run(d, rows, false).cellsRejected);
    expectSuccess(run(d, rows, true));
    const auto satellite = recordAt(d, 0);
    const auto program = recordAt(d, 1);
    // A fitted satellite name may fill all 14 bytes, with no terminating zero.
    EXPECT_EQ(std::string(satellite.begin() + 10, satellite.end()), "ABCDEFGHIJKLMN");
    // A program name is cut to 12 characters and padded with two zeros. The explicit length 14 is
    // needed because the literal contains zeros, at which the string would otherwise end.
    EXPECT_EQ(std::string(program.begin() + 10, program.end()),
              std::string("ABCDEFGHIJKL\0\0", 14));
}

TEST_F(ChannelImport, RejectedCellsAreLoggedAndShownButNotImported) {
    ImageDocument d = test::documentWith(100, 3);
    std::vector<Row> rows = rowsOf(1, 10);
    // Index 7 is sheet row 9: rows count from 1 and the header takes the first.
    rows[7] = with(programRow(), 'B', "2999");  // row 9
    const auto before = snapshot(d);
    const ImportResult r = run(d, rows);
    EXPECT_FALSE(r.outcome.ok());
    EXPECT_FALSE(r.outcome.message().has_value());
    EXPECT_TRUE(r.cellsRejected);
    EXPECT_EQ(r.errorLogPath, logPath());
    EXPECT_EQ(r.errorLines, std::vector<std::string>{"Line 9 : Program Fre        Error"});
    // The file ends its lines with CR LF; the lines in the result come without.
    EXPECT_EQ(fileText(logPath()), "Line 9 : Program Fre        Error\r\n");
    EXPECT_EQ(snapshot(d), before);
}

TEST_F(ChannelImport, LogHoldsEveryRejectedCellOfTheSheet) {
    ImageDocument d = test::documentWith(100, 3);
    // Every cell of both rows is bad, to show that checking goes on after the first error: 8
    // satellite cells and 10 program cells make 18 lines, in sheet order.
    const Row badSatellite{"#ABCDEFGHIJKLMN", "x", "x", "x", "x", "x", "x", "x"};
    const Row badProgram{"ABCDEFGHIJKLM", "x", "x", "x", "x", "x", "x", "x", "x", "x"};
    // Fitting is off, as the names would otherwise be shortened and accepted and two of the lines
    // would be absent.
    const ImportResult r = run(d, {badSatellite, badProgram}, false);
    EXPECT_EQ(fileText(logPath()),
              "Line 2 : Satellite Name      Error\r\n"
              "Line 2 : Satellite Longitude Error\r\n"
              "Line 2 : Satellite LocalFre1 Error\r\n"
              "Line 2 : Satellite LocalFre2 Error\r\n"
              "Line 2 : Satellite 12V       Error\r\n"
              "Line 2 : Satellite 22K       Error\r\n"
              "Line 2 : Satellite DiSEqC    Error\r\n"
              "Line 2 : Satellite DiSEqC1.2 Error\r\n"
              "Line 3 : Program Name       Error\r\n"
              "Line 3 : Program Fre        Error\r\n"
              "Line 3 : Program SymbolRate Error\r\n"
              "Line 3 : Program Polar      Error\r\n"
              "Line 3 : Program VideoPid   Error\r\n"
              "Line 3 : Program AudioPid    Error\r\n"
              "Line 3 : Program PcrPid     Error\r\n"
              "Line 3 : Program Scramble   Error\r\n"
              "Line 3 : Program Hide       Error\r\n"
              "Line 3 : Program TrackMode  Error\r\n");
    EXPECT_EQ(r.errorLines.size(), 18u);
}

TEST_F(ChannelImport, AnEarlierLogStaysWhenTheImportFailsWithoutLines) {
    ImageDocument d = test::documentWith(10, 3);
    // Left by an earlier import. The next one fails for lack of room, not over a cell, so it has
    // no lines to write and must neither empty nor delete this file.
    test::writeFile(logPath(), std::string("Line 5 : Program Fre        Error\r\n"));
    const ImportResult r = run(d, rowsOf(0, 20));
    expectWarning(r, kTooLarge);
    EXPECT_EQ(r.errorLogPath, logPath());
    EXPECT_EQ(fileText(logPath()), "Line 5 : Program Fre        Error\r\n");
}

TEST_F(ChannelImport, RequestedLogPathReplacesTheWorkbooksFolder) {
    ImageDocument d = test::documentWith(100, 3);
    // The folder has to exist beforehand; the LogFolderMissing case shows that an absent one ends
    // the import.
    std::filesystem::create_directory(dir.file("logs"));
    const std::string custom = dir.file("logs/import.log");
    const ImportRequest request{workbook, true, custom};
    const ImportResult r =
        importer.Import(d, request, test::sheetOf({with(programRow(), 'C', "0")}));
    EXPECT_EQ(r.errorLogPath, custom);
    EXPECT_EQ(fileText(custom), "Line 2 : Program SymbolRate Error\r\n");
    // The requested path replaces the default one, so no second log appears beside the workbook.
    EXPECT_FALSE(std::filesystem::exists(logPath()));
}

TEST_F(ChannelImport, ReadsTheWorkbookFromDisk) {
    ImageDocument d = test::documentWith(100, 3);
    // Goes through the overload of Import that takes no sheet and reads the file itself. The first
    // line is the header, and the satellite row has fewer cells than the program row.
    const std::string csv = dir.file("channels.csv");
    test::writeFile(csv, std::string("Name,Fre,SR,Polar,V,A,P,S,H,T\r\n"
                                     "#Astra,192,9750,10600,1,0,2,1\r\n"
                                     "Das Erste,11836,27500,H,101,102,103,0,0,0\r\n"));
    // An old log, to show that a successful import removes it.
    test::writeFile(logPath(), std::string("old"));
    expectSuccess(importer.Import(d, ImportRequest{csv, true, ""}));
    EXPECT_EQ(recordAt(d, 0)[8], 0x94);
    EXPECT_EQ(recordAt(d, 1)[3], 0x88);
    EXPECT_FALSE(std::filesystem::exists(logPath()));
}

TEST_F(ChannelImport, UnreadableWorkbookIsADatabaseError) {
    ImageDocument d = test::documentWith(100, 3);
    const auto before = snapshot(d);
    // No file was created at this path, so reading fails before there are any rows to check.
    const ImportResult r = importer.Import(d, ImportRequest{workbook, true, ""});
    EXPECT_FALSE(r.outcome.ok());
    ASSERT_TRUE(r.outcome.message().has_value());
    EXPECT_EQ(r.outcome.message()->kind, MessageKind::Application);
    // rfind() with position 0 tests for a prefix. The size check below then makes sure that some
    // detail follows it.
    EXPECT_EQ(r.outcome.message()->text.rfind("数据库错误: ", 0), 0u) << r.outcome.message()->text;
    EXPECT_GT(r.outcome.message()->text.size(), messages::kDatabaseErrorPrefix.size());
    EXPECT_FALSE(std::filesystem::exists(logPath()));  // nothing to show, nothing written
    EXPECT_EQ(snapshot(d), before);
}

// One way for an import to fail, with the outcome expected from it. The test makes a good import
// first and then calls run on the same document.
struct FailureCase {
    const char* label;
    // Receives importer, document and folder because the tables are built outside the fixture and
    // cannot reach its members.
    std::function<ImportResult(ChannelImporter&, ImageDocument&, const test::TempDir&)> run;
    std::optional<MessageKind> kind;  // none: rejected cells, shown through the log
    std::string text;                 // the whole message, or how it starts
};

// Stands in for the fixture's run() in the table below. An empty log path means Error.log in the
// workbook's folder.
ImportResult importRows(ChannelImporter& importer, ImageDocument& d, const test::TempDir& dir,
                        const std::vector<Row>& rows, std::string log = "") {
    return importer.Import(d, ImportRequest{dir.file("channels.xls"), true, std::move(log)},
                           test::sheetOf(rows));
}

class ChannelImportFailure : public ChannelImport,
                             public ::testing::WithParamInterface<FailureCase> {};

// Whatever ends an import without success leaves the region and both counts as they were.
TEST_P(ChannelImportFailure, LeavesThePreviousDatabaseInPlace) {
    const FailureCase& c = GetParam();
    ImageDocument d = test::documentWith(30, 3);
    // Fills the region first, so a failing import that had already written or cleared something
    // would show in the snapshot.
    expectSuccess(run(d, {satelliteRow(), programRow(), programRow()}));
    const auto before = snapshot(d);

    const ImportResult r = c.run(importer, d, dir);
    EXPECT_FALSE(r.outcome.ok());
    EXPECT_EQ(snapshot(d), before);
    // Rejected cells come with no message of their own; the cellsRejected flag is what tells the
    // caller, so there is no text to compare.
    if (!c.kind) {
        EXPECT_TRUE(r.cellsRejected);
        EXPECT_FALSE(r.outcome.message().has_value());
        return;
    }
    EXPECT_FALSE(r.cellsRejected);
    ASSERT_TRUE(r.outcome.message().has_value());
    EXPECT_EQ(r.outcome.message()->kind, *c.kind);
    // Warnings have a fixed text and are compared whole. The other messages go on with details of
    // the failure, so just their beginning is checked.
    if (c.kind == MessageKind::Warning) {
        EXPECT_EQ(r.outcome.message()->text, c.text);
    } else {
        EXPECT_EQ(r.outcome.message()->text.rfind(c.text, 0), 0u) << r.outcome.message()->text;
    }
}

std::vector<Row> satellites(std::size_t n) {
    std::vector<Row> rows(n, satelliteRow());
    return rows;
}

// RegionFull needs 2 + 27 = 29 records where 30 slots take 28. The 1500 rows and the 101
// satellites would not fit either, but the satellite case must give its own message, so that limit
// has to be checked before the room in the region.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelImportFailure,
    ::testing::Values(
        FailureCase{"CellsRejected",
                    [](auto& i, auto& d, auto& dir) {
                        return importRows(i, d, dir, {satelliteRow(), with(programRow(), 'D', "")});
                    },
                    std::nullopt, ""},
        FailureCase{
            "RegionFull",
            [](auto& i, auto& d, auto& dir) { return importRows(i, d, dir, rowsOf(2, 27)); },
            MessageKind::Warning, kTooLarge},
        FailureCase{
            "TooManyRows",
            [](auto& i, auto& d, auto& dir) { return importRows(i, d, dir, rowsOf(0, 1500)); },
            MessageKind::Warning, kTooLarge},
        FailureCase{
            "TooManySatellites",
            [](auto& i, auto& d, auto& dir) { return importRows(i, d, dir, satellites(101)); },
            MessageKind::Warning,
            "Too many satellites: the sheet has 101 satellite rows, at most 100 are "
            "supported."},
        FailureCase{"DatabaseError",
                    [](auto& i, auto& d, auto& dir) {
                        return i.Import(d, ImportRequest{dir.file("missing.xls"), true, ""});
                    },
                    MessageKind::Application, "数据库错误: Cannot read"},
        FailureCase{"LogFolderMissing",
                    [](auto& i, auto& d, auto& dir) {
                        // The rows are valid; the import fails solely because the log cannot be
                        // created, so the log is needed even when there is nothing to report.
                        return importRows(i, d, dir, {programRow()}, dir.file("gone/Error.log"));
                    },
                    MessageKind::FileError, "Cannot create the error log"},
        FailureCase{"LogWriteFails",
                    [](auto& i, auto& d, auto& dir) {
                        // Has to stay in scope while the import runs. The log can still be
                        // created, but the line for the rejected cell does not fit, which gives
                        // the write error instead of the create error.
                        const test::FileSizeLimit limit(8);
                        return importRows(i, d, dir, {with(programRow(), 'E', "9999")});
                    },
                    MessageKind::FileError, "Cannot write the error log"}),
    [](const auto& c) { return std::string(c.param.label); });

TEST_F(ChannelImport, HundredSatellitesAreAccepted) {
    // 200 slots, so the region does not run out before the limit of 100 satellites is reached.
    ImageDocument d = test::documentWith(200, 3);
    expectSuccess(run(d, satellites(100)));
    EXPECT_EQ(test::countAt(d, kSatCount), 100);
}

TEST_F(ChannelImport, UnwritableLogFolderChangesNothing) {
    ImageDocument d = test::documentWith(100, 3);
    const auto before = snapshot(d);
    // A folder of that name makes opening the log fail, for root as well, unlike the permissions
    // in the next test.
    std::filesystem::create_directory(logPath());  // "Error.log" cannot be a file here
    const ImportResult r = run(d, {programRow()});
    ASSERT_TRUE(r.outcome.message().has_value());
    EXPECT_EQ(r.outcome.message()->kind, MessageKind::FileError);
    EXPECT_NE(r.outcome.message()->text.find("\"" + logPath() + "\""), std::string::npos);
    // No log was produced, so there is no path to offer.
    EXPECT_TRUE(r.errorLogPath.empty());
    EXPECT_EQ(snapshot(d), before);
}

TEST_F(ChannelImport, ReadOnlyLogFolderChangesNothing) {
    // Root is not held back by folder permissions, so the log would be created and the expected
    // error would not occur.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    ImageDocument d = test::documentWith(100, 3);
    const auto before = snapshot(d);
    // Replaces the permissions with read and enter, without write, so no file can be created in
    // the folder.
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const ImportResult r = run(d, {programRow()});
    EXPECT_EQ(r.outcome.message()->kind, MessageKind::FileError);
    EXPECT_EQ(snapshot(d), before);
}

TEST_F(ChannelImport, LogPathOfTheWorkbookItselfIsRefused) {
    ImageDocument d = test::documentWith(100, 3);
    // Here the workbook does exist: opening it as the log would wipe its content, which the last
    // check would notice.
    test::writeFile(workbook, std::string("the user's workbook"));
    const ImportResult r =
        importer.Import(d, ImportRequest{workbook, true, workbook}, test::sheetOf({programRow()}));
    EXPECT_EQ(r.outcome.message()->kind, MessageKind::FileError);
    EXPECT_EQ(fileText(workbook), "the user's workbook");
}

TEST_F(ChannelImport, RegionOutsideTheImageIsRefused) {
    struct Case {
        const char* label;
        std::int64_t markerAt;
        std::uint32_t fontStart;
    };
    // The region is found from a marker and ends where the fonts start. Each case breaks one of
    // the two, and the last two show that an end at 0x60000, or 4 bytes before it, is already too
    // far.
    for (const Case& c :
         {Case{"NoMarker", -1, 0x10000}, Case{"EndPastTheImage", 0x100, 0x70000},
          Case{"EndBeforeStart", 0x100, 0x120}, Case{"EndInTheTrailer", 0x100, 0x60000 - 4},
          Case{"EndAtTheImageEnd", 0x100, 0x60000}}) {
        test::ImageSpec shape;
        shape.markerAt = c.markerAt;
        shape.fontStart = c.fontStart;
        ImageDocument d;
        ASSERT_TRUE(d.image().loadBytes(test::buildImage(shape), "bad.bin"));
        // The settings are decoded by hand after loading, since these images are built here and
        // not by documentWith().
        d.settings().DecodeSettings(d.image());
        const auto before = snapshot(d);
        const ImportResult r = run(d, {programRow()});
        ASSERT_TRUE(r.outcome.message().has_value()) << c.label;
        EXPECT_EQ(r.outcome.message()->text,
                  messages::regionOutsideImage(ImageRegion::ChannelDatabase).text);
        EXPECT_EQ(snapshot(d), before) << c.label;
        // The region is checked without leaving a log behind, not even an empty one.
        EXPECT_FALSE(std::filesystem::exists(logPath())) << c.label;
    }
}

TEST_F(ChannelImport, NoImageLoadedIsRefused) {
    // A document with no image loaded. The import must stop with the request to select a file
    // before it touches the log.
    ImageDocument d;
    const ImportResult r = run(d, {programRow()});
    ASSERT_TRUE(r.outcome.message().has_value());
    EXPECT_EQ(r.outcome.message()->text, messages::kSelectFileFirst);
    EXPECT_FALSE(std::filesystem::exists(logPath()));
}

}  // namespace
}  // namespace bintool
