// SPDX-License-Identifier: GPL-3.0-or-later
// One sheet saved by the spreadsheet application as .xls, .xlsx, .ods and .csv imports into
// byte-identical images, with the same log lines (fixtures/workbooks/same_sheet/make.sh).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channels/sheet/channel_importer.h"
#include "image/image_document.h"
#include "support/case_name.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

using namespace test;

// Imports one sheet in four file formats and requires the same success flag, log lines and image
// bytes from each. importInto does one complete import into a freshly built image, and the
// parameterised test takes the .xls result as the yardstick for the other three.
struct Imported {
    bool ok;
    std::vector<std::string> lines;
    std::vector<std::uint8_t> image;
};

Imported importInto(const std::string& workbook, TempDir& dir) {
    // Rewritten on every call, so no format starts from an image that an earlier import changed.
    writeFile(dir.file("image.bin"), buildImage(ImageSpec{}));
    ImageDocument document;
    // An ASSERT would not compile here, because it returns void from a function that returns a
    // value.
    EXPECT_TRUE(document.LoadSourceImage(dir.file("image.bin")));
    ChannelImporter importer;
    const ImportResult result =
        importer.Import(document, ImportRequest{workbook, true, dir.file("Error.log")});
    const auto bytes = document.image().loadedBytes();
    // The bytes are copied out because the document ends with this function.
    return Imported{result.outcome.ok(), result.errorLines, {bytes.begin(), bytes.end()}};
}

struct SheetCase {
    const char* name;  // the fixtures' base name
    bool imports;
};

class SameSheetImport : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SameSheetImport, EveryFormatGivesTheSameImage) {
    TempDir dir;
    const std::string base =
        std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/same_sheet/" + GetParam().name;
    const Imported xls = importInto(base + ".xls", dir);
    EXPECT_EQ(xls.ok, GetParam().imports);
    if (GetParam().imports) {
        // Without this check, four imports that wrote nothing would also agree with each other.
        EXPECT_NE(xls.image, buildImage(ImageSpec{})) << "the sheet's records are in the image";
    } else {
        // Likewise, a rejected sheet must log something, or comparing the lines below would prove
        // nothing.
        EXPECT_FALSE(xls.lines.empty());
    }
    for (const char* format : {".xlsx", ".ods", ".csv"}) {
        const Imported other = importInto(base + format, dir);
        EXPECT_EQ(other.ok, xls.ok) << format;
        EXPECT_EQ(other.lines, xls.lines) << format;
        EXPECT_TRUE(other.image == xls.image) << format << ": the images differ";
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SameSheetImport,
                         ::testing::Values(SheetCase{"valid_channels", true},
                                           SheetCase{"channels", false}),
                         CaseName{});

}  // namespace
}  // namespace bintool
