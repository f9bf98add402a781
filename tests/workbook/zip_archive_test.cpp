// SPDX-License-Identifier: GPL-3.0-or-later
// The ZIP container under .xlsx and .ods: member lookup, the unpacked-size cap against ZIP
// bombs, and the format a package is detected as.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/case_name.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"
#include "workbook/gsf_ptr.h"
#include "workbook/zipxml/zip_archive.h"
#include "workbook/zipxml/zip_workbook_reader.h"

namespace bintool {
namespace {

using test::zipOf;

// An .xlsx whose sheet part is `size` bytes of zeros: a few hundred kilobytes packed.
std::vector<std::uint8_t> xlsxBomb(std::size_t size) {
    const std::size_t chunk = 1u << 20;
    return zipOf({{"xl/workbook.xml", test::kSheet1Workbook},
                  {"xl/_rels/workbook.xml.rels", test::kSheet1WorkbookRels},
                  {"xl/worksheets/sheet1.xml", std::string(chunk, '\0'), size / chunk}});
}

// Rewrites the unpacked size the central directory gives for `member`.
void declareSize(std::vector<std::uint8_t>& zip, const std::string& member, std::uint32_t size) {
    const std::array<std::uint8_t, 4> signature{'P', 'K', 1, 2};
    for (auto at = zip.begin();
         (at = std::search(at, zip.end(), signature.begin(), signature.end())) != zip.end(); ++at) {
        const std::size_t header = static_cast<std::size_t>(at - zip.begin());
        const std::size_t nameLength = zip[header + 28] | (zip[header + 29] << 8);
        if (std::string(zip.begin() + header + 46, zip.begin() + header + 46 + nameLength) ==
            member) {
            for (int i = 0; i < 4; ++i) {
                zip[header + 24 + i] = static_cast<std::uint8_t>(size >> (8 * i));
            }
            return;
        }
    }
    FAIL() << member << " is not in the central directory";
}

TEST(ZipArchiveMembers, FindsMembersByPathRegardlessOfCase) {
    const auto zip = zipOf({{"xl/workbook.xml", "book"}, {"Xl/Worksheets/Sheet1.XML", "sheet"}});
    std::string error;
    const auto archive = ZipArchive::openMemory(zip, error);
    ASSERT_TRUE(archive) << error;
    std::string bytes;
    ASSERT_TRUE(archive->read("XL/WORKBOOK.xml", bytes, error)) << error;
    EXPECT_EQ(bytes, "book");
    ASSERT_TRUE(archive->read("xl/worksheets/sheet1.xml", bytes, error)) << error;
    EXPECT_EQ(bytes, "sheet");
    EXPECT_TRUE(archive->readPrefix("xl/workbook.xml", 2, bytes));
    EXPECT_EQ(bytes, "bo");
    // A folder is no member.
    EXPECT_FALSE(archive->has("xl"));
    EXPECT_FALSE(archive->read("xl/worksheets", bytes, error));
    EXPECT_FALSE(archive->read("xl/sharedStrings.xml", bytes, error));
    EXPECT_EQ(error, "the workbook is damaged: it has no part xl/sharedStrings.xml");
    // Part names come from the file: a control character in one is shown escaped.
    EXPECT_FALSE(archive->read("xl/\x1B[2Jx.xml", bytes, error));
    EXPECT_EQ(error, "the workbook is damaged: it has no part xl/\\x1B[2Jx.xml");
}

TEST(ZipArchiveMembers, RefusesBytesThatAreNoZip) {
    const std::string text = "PK\x03\x04 but nothing after the signature";
    std::string error;
    EXPECT_FALSE(ZipArchive::openMemory(
        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error));
    EXPECT_EQ(error.rfind("the workbook is damaged: its ZIP container cannot be read", 0), 0u)
        << error;
}

TEST(ZipArchiveBomb, RefusesAMemberLargerThanTheCapWithoutUnpackingIt) {
    const auto zip = xlsxBomb(kMaxMemberBytes + (1u << 20));
    ASSERT_LT(zip.size(), kMaxMemberBytes / 64);
    std::string error;
    const auto archive = ZipArchive::openMemory(zip, error);
    ASSERT_TRUE(archive) << error;
    SheetCells cells;
    EXPECT_FALSE(readXlsxArchive(*archive, cells, error));
    EXPECT_EQ(error, "the workbook part xl/worksheets/sheet1.xml is larger than 64 MiB unpacked");
}

TEST(ZipArchiveBomb, UnpacksNoMoreThanTheDirectoryDeclares) {
    // The directory claims a small member whose data unpacks to far more.
    auto zip = xlsxBomb(8u << 20);
    declareSize(zip, "xl/worksheets/sheet1.xml", 1000);
    std::string error;
    const auto archive = ZipArchive::openMemory(zip, error);
    ASSERT_TRUE(archive) << error;
    std::string bytes;
    ASSERT_TRUE(archive->read("xl/worksheets/sheet1.xml", bytes, error)) << error;
    EXPECT_EQ(bytes.size(), 1000u);
    SheetCells cells;
    EXPECT_FALSE(readXlsxArchive(*archive, cells, error));
    EXPECT_EQ(
        error.rfind("the workbook is damaged: xl/worksheets/sheet1.xml is not well-formed", 0), 0u)
        << error;
}

struct DetectCase {
    const char* name;
    const char* file;
    WorkbookFormat format;
};

std::ostream& operator<<(std::ostream& out, const DetectCase& c) {
    return out << c.file;
}

class ZipDetectFixture : public ::testing::TestWithParam<DetectCase> {};

TEST_P(ZipDetectFixture, TellsTheFormatByContent) {
    EXPECT_EQ(detectZipWorkbookFormat(test::readFile(std::string(BINTOOL_FIXTURES_DIR) +
                                                     "/workbooks/zipxml/" + GetParam().file)),
              GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(
    Zip, ZipDetectFixture,
    ::testing::Values(
        DetectCase{"libreoffice_xlsx", "libreoffice.xlsx", WorkbookFormat::Xlsx},
        DetectCase{"openpyxl_xlsx", "openpyxl.xlsx", WorkbookFormat::Xlsx},
        DetectCase{"main_part_named_by_package", "custom_paths.xlsx", WorkbookFormat::Xlsx},
        DetectCase{"libreoffice_ods", "libreoffice.ods", WorkbookFormat::Ods},
        DetectCase{"ods_by_content_alone", "no_mimetype.ods", WorkbookFormat::Ods},
        DetectCase{"password_protected_ods", "encrypted.ods", WorkbookFormat::Ods},
        DetectCase{"other_files", "not_a_workbook.zip", WorkbookFormat::Unknown},
        DetectCase{"word_processing_package", "document.docx", WorkbookFormat::Unknown},
        // Unreadable: a reader then says the file is damaged.
        DetectCase{"truncated_zip", "truncated.xlsx", WorkbookFormat::Xlsx}),
    test::CaseName{});

TEST(ZipDetect, AnOpenDocumentTextIsNoSpreadsheet) {
    const std::string content =
        R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0">)"
        R"(<office:body><office:text/></office:body></office:document-content>)";
    for (const auto& members : std::vector<std::vector<test::ZipMember>>{
             {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", content}},
             {{"content.xml", content}}}) {
        const auto zip = zipOf(members);
        std::string error;
        const auto archive = ZipArchive::openMemory(zip, error);
        ASSERT_TRUE(archive) << error;
        EXPECT_EQ(detectArchiveFormat(*archive), WorkbookFormat::Unknown);
    }
}

}  // namespace
}  // namespace bintool
