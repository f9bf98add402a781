// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "channels/edit/apply_channel_list.h"
#include "channels/sheet/channel_importer.h"
#include "channels/sources/read_channel_source.h"
#include "import_fixtures.h"
#include "support/case_name.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"
#include "workbook/formats.h"

namespace bintool {
namespace {

using namespace test;

// Checks how a channel source is recognised and read, whether it is a flash image, a workbook or
// Enigma2 settings. Sources are told apart by channelSourceKind, then readChannelSource turns them
// into a channel list. The central suite takes two equal target images, applies the list to one
// and runs the importer on the other, and requires the same bytes or the same refusal. Images used
// as sources are made on the spot by imageWithList, which imports the fixture workbook into an
// empty document and saves the result in a temporary directory.
const std::string kFixtures = std::string(BINTOOL_FIXTURES_DIR);
const std::string kWorkbook = kFixtures + "/workbooks/same_sheet/valid_channels.csv";
const std::string kXls = kFixtures + "/workbooks/same_sheet/valid_channels.xls";
const std::string kEnigma2 = kFixtures + "/enigma2/settings5";

// An image holding the workbook's list, in the layout its satellite count gives.
std::string imageWithList(TempDir& dir, const std::string& name, std::uint16_t satellites) {
    ImageDocument doc = documentWith(200, satellites);
    ChannelImporter importer;
    const ImportResult r =
        importer.Import(doc, ImportRequest{kWorkbook, true, dir.file("made.log")});
    if (!r.outcome) {
        // Thrown because GoogleTest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        throw std::runtime_error("fixture list not imported");
    }
    // The file lives in the caller's directory, so `dir` has to outlive each use of the returned
    // path.
    const std::string path = dir.file(name);
    writeFile(path, doc.image().loadedBytes());
    return path;
}

TEST(ChannelSourceKind, IsToldByContent) {
    TempDir dir;
    const std::string grouped = imageWithList(dir, "grouped.bin", 3);
    ImageSpec outside;
    outside.logoStart = 0x60001;  // a trailer word past the image's end
    writeFile(dir.file("outside.bin"), buildImage(outside));
    // One byte short of 0x60000, the smaller image length, so it cannot be an image whatever it
    // holds.
    writeFile(dir.file("short.bin"), std::vector<std::uint8_t>(0x5FFFF, 0));
    ImageSpec large;
    // The second length an image may have; the .dat name shows that the extension plays no part.
    large.length = 0xE0000;
    writeFile(dir.file("large.dat"), buildImage(large));
    // Workbook is also the answer when nothing else fits, even for a file that does not exist.
    // Enigma2 settings are recognised both by their folder and by the lamedb5 file inside it.
    const struct {
        std::string path;
        ChannelSourceKind kind;
    } cases[] = {
        {grouped, ChannelSourceKind::Image},
        {dir.file("large.dat"), ChannelSourceKind::Image},
        {dir.file("outside.bin"), ChannelSourceKind::Workbook},
        {dir.file("short.bin"), ChannelSourceKind::Workbook},
        {kWorkbook, ChannelSourceKind::Workbook},
        {kXls, ChannelSourceKind::Workbook},
        {kEnigma2, ChannelSourceKind::Enigma2},
        {kEnigma2 + "/lamedb5", ChannelSourceKind::Enigma2},
        {dir.file("missing.bin"), ChannelSourceKind::Workbook},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(channelSourceKind(c.path), c.kind) << c.path;
    }
}

// `bytes` with zeros after it up to `length`; a ZIP's end record stays within reach.
std::vector<std::uint8_t> paddedTo(std::vector<std::uint8_t> bytes, std::size_t length) {
    // resize would also cut a longer input, so callers must pass content that fits within
    // `length`.
    bytes.resize(length, 0);
    return bytes;
}

// A ZIP workbook just short of `length`, its parts stored: a picture takes the room.
std::vector<std::uint8_t> zipWorkbookOf(std::vector<test::ZipMember> parts, std::size_t length) {
    // The picture leaves 32 KiB for the other parts, the ZIP headers and the padding: for 0x60000
    // it takes 0x58000 bytes. Parts that outgrew this room would have the archive's end cut off by
    // paddedTo.
    parts.push_back({"media/picture.bin", std::string(length - (32u << 10), 'x')});
    // Stored, not compressed: a run of one letter would shrink to almost nothing, and the padding
    // would then push the end record too far from the end of the file.
    return paddedTo(test::zipOf(parts, test::ZipMethod::Stored), length);
}

// A workbook of an image's length whose last words point inside it, as zeros do, is told by
// its signature.
TEST(ChannelSourceKind, AWorkbookOfAnImagesLengthIsAWorkbook) {
    TempDir dir;
    const auto xls = readFile(kXls);
    const std::vector<test::ZipMember> xlsx{
        {"xl/workbook.xml", test::kSheet1Workbook},
        {"xl/_rels/workbook.xml.rels", test::kSheet1WorkbookRels},
        {"xl/worksheets/sheet1.xml", "<worksheet/>"}};
    const std::vector<test::ZipMember> ods{
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
        {"content.xml", "<office:document-content/>"}};
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        WorkbookFormat format;
    } cases[] = {
        {"small.xls", paddedTo(xls, 0x60000), WorkbookFormat::Xls},
        {"large.xls", paddedTo(xls, 0xE0000), WorkbookFormat::Xls},
        {"small.xlsx", zipWorkbookOf(xlsx, 0x60000), WorkbookFormat::Xlsx},
        {"large.xlsx", zipWorkbookOf(xlsx, 0xE0000), WorkbookFormat::Xlsx},
        {"small.ods", zipWorkbookOf(ods, 0x60000), WorkbookFormat::Ods},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        writeFile(path, c.bytes);
        // Makes sure the padded file still counts as the intended workbook format; otherwise the
        // checks below would prove nothing about signatures.
        ASSERT_EQ(detectWorkbookFormat(path), c.format);
        EXPECT_EQ(channelSourceKind(path), ChannelSourceKind::Workbook);
        EXPECT_FALSE(isFlashImageFile(path));
    }
}

// The "@" sources are placeholders because such an image needs the running test's temporary
// directory. A satellite count of 0 selects the flat layout for the target, any other the grouped
// one.
struct TargetCase {
    std::string name;
    std::string source;  // "@grouped" and "@flat": an image holding the workbook's list
    std::uint16_t targetSatellites;
    std::uint32_t targetSlots;
};

// The last two cases offer 10 slots, too few for the list, to reach the branch where both ways
// must refuse.
const TargetCase kTargets[] = {
    {"WorkbookIntoGrouped", kWorkbook, 3, 40},
    {"WorkbookIntoFlat", kWorkbook, 0, 40},
    {"Enigma2IntoGrouped", kEnigma2, 3, 60},
    {"Enigma2IntoFlat", kEnigma2, 0, 60},
    {"GroupedImageIntoFlat", "@grouped", 0, 40},
    {"FlatImageIntoGrouped", "@flat", 3, 40},
    {"WorkbookIntoTooFewSlots", kWorkbook, 3, 10},
    {"GroupedImageIntoTooFewSlots", "@grouped", 0, 10},
};

class ReadForTarget : public ::testing::TestWithParam<TargetCase> {};

// The list read for a target is what an import of the source's rows writes there, and is
// refused as that import refuses it.
TEST_P(ReadForTarget, AppliedGivesWhatTheImportWrites) {
    const TargetCase& c = GetParam();
    TempDir dir;
    const std::string source = c.source == "@grouped" ? imageWithList(dir, "old.bin", 3)
                               : c.source == "@flat"  ? imageWithList(dir, "old.bin", 0)
                                                      : c.source;
    // Both documents are built alike, so any difference at the end comes from the way the list was
    // written.
    ImageDocument applied = documentWith(c.targetSlots, c.targetSatellites);
    ImageDocument imported = documentWith(c.targetSlots, c.targetSatellites);

    ChannelSourceOptions options;
    // Layout and region size must describe the very image the list is applied to later, since the
    // list is read to fit them.
    options.target = ChannelTarget{databaseLayout(c.targetSatellites != 0),
                                   databaseRegion(applied.image()).size()};
    const ChannelSourceRead read = readChannelSource(source, options);

    // The source is opened a second time for the importer, which gets its rows and, by pointer,
    // its row names; `sheet` must therefore stay alive through the call.
    ChannelSource sheet;
    openChannelSource(sheet, source, {}, {});
    ChannelImporter importer;
    const ImportResult result = importer.Import(
        imported, ImportRequest{source, true, "", false, {}, false, &sheet.rowNames}, sheet.sheet);

    EXPECT_EQ(read.ok, result.outcome.ok());
    EXPECT_EQ(read.notes, sheet.notes);
    if (!read.ok) {
        // Both refusals must carry a message before their texts are compared. There is no list to
        // apply then, so the test ends here.
        ASSERT_TRUE(read.refusal && result.outcome.message());
        EXPECT_EQ(read.refusal->text, result.outcome.message()->text);
        return;
    }
    ASSERT_TRUE(applyChannelList(applied, read.list));
    // Compares the whole image, so a stray write outside the database would fail too.
    EXPECT_TRUE(std::ranges::equal(applied.image().loadedBytes(), imported.image().loadedBytes()));
}

INSTANTIATE_TEST_SUITE_P(Sources, ReadForTarget, ::testing::ValuesIn(kTargets), CaseName{});

TEST(ReadChannelSource, WithoutATargetAnImageComesBackAsDecoded) {
    TempDir dir;
    const std::string flat = imageWithList(dir, "flat.bin", 0);
    ImageDocument doc;
    ASSERT_TRUE(doc.LoadSourceImage(flat));
    const ChannelSourceRead read = readChannelSource(flat, {});
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.kind, ChannelSourceKind::Image);
    EXPECT_EQ(read.list.layout, DatabaseLayout::Flat);
    // With no target given, nothing is converted: the programs equal those decoded straight from
    // the file.
    EXPECT_EQ(read.list.programs, decodeDatabase(doc.image(), {}).programs);
}

TEST(ReadChannelSource, RejectedCellsAreListedAsTheImportLogsThem) {
    TempDir dir;
    writeFile(dir.file("bad.csv"), "Name\n#Astra,192,9750,10600,1,0,2,1\nZDF,99999\n");
    const ChannelSourceRead read = readChannelSource(dir.file("bad.csv"), {});
    EXPECT_FALSE(read.ok);
    // Bad cells are no refusal: `ok` is false, yet the reasons are in errorLines and
    // rejectedCells, one cell for each line. A caller has to look at both places.
    EXPECT_FALSE(read.refusal);
    ASSERT_FALSE(read.errorLines.empty());
    EXPECT_TRUE(read.errorLines[0].starts_with("Line 3 : Program Fre")) << read.errorLines[0];
    EXPECT_EQ(read.rejectedCells.size(), read.errorLines.size());
    // Reading must not leave a log file beside the source, as the errors are handed back in the
    // result.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Error.log")));
}

}  // namespace
}  // namespace bintool
