// SPDX-License-Identifier: GPL-3.0-or-later
// The ZIP container under .xlsx and .ods: member lookup, the unpacked-size cap against ZIP
// bombs, and the format a package is detected as.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/case_name.h"
#include "support/gsf_ptr.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"
#include "workbook/zip/zip_directory.h"
#include "workbook/zip/zip_layout.h"
#include "workbook/zipxml/xml_reader.h"
#include "workbook/zipxml/zip_archive.h"
#include "workbook/zipxml/zip_workbook_reader.h"

namespace bintool {
namespace {

using test::zipOf;

// An .xlsx whose sheet part is `size` bytes of zeros: a few hundred kilobytes packed.
std::vector<std::uint8_t> xlsxBomb(std::size_t size) {
    // The size is passed on as a count of 1 MiB chunks of zeros, so it is rounded down to a whole
    // MiB: 8u << 20 gives 8 chunks, and a size below 1 MiB would give none.
    const std::size_t chunk = 1u << 20;
    return zipOf({{"xl/workbook.xml", test::kSheet1Workbook},
                  {"xl/_rels/workbook.xml.rels", test::kSheet1WorkbookRels},
                  {"xl/worksheets/sheet1.xml", std::string(chunk, '\0'), size / chunk}});
}

// Offsets in a central directory entry, and where the entry for `member` starts.
constexpr std::size_t kFlagsField = 8;
// The flags at 8 and the method here are two bytes wide, so callers pass a width of 2 for them,
// while the fields below take the default of 4. Four bytes written at the flags would run over the
// method as well.
constexpr std::size_t kMethodField = 10;
constexpr std::size_t kCrcField = 16;
constexpr std::size_t kPackedSizeField = 20;
constexpr std::size_t kSizeField = 24;
constexpr std::size_t kLocalOffsetField = 42;

// Finds an entry by scanning the whole archive for the entry signature and comparing the name
// behind each match, byte for byte and with case. The first match wins. A name that is not there
// records a test failure without stopping the test, and 0 is returned.
std::size_t directoryEntry(const std::vector<std::uint8_t>& zip, const std::string& member) {
    const std::array<std::uint8_t, 4> signature{'P', 'K', 1, 2};
    // Stepping on by one byte after a match with another name keeps the search from finding the
    // same signature again.
    for (auto at = zip.begin();
         (at = std::search(at, zip.end(), signature.begin(), signature.end())) != zip.end(); ++at) {
        const std::size_t header = static_cast<std::size_t>(at - zip.begin());
        // The name length is a little-endian 16-bit value at 28, and the name itself follows the
        // 46 fixed bytes of the entry.
        const std::size_t nameLength = zip[header + 28] | (zip[header + 29] << 8);
        if (std::string(zip.begin() + header + 46, zip.begin() + header + 46 + nameLength) ==
            member) {
            return header;
        }
    }
    ADD_FAILURE() << member << " is not in the central directory";
    return 0;
}

// Reads a little-endian field by starting at its highest byte and shifting each lower one in. The
// bytes 10 27 00 00 go through 0, 0, 0x27 and end as 0x2710, which is 10000.
std::uint32_t directoryField(const std::vector<std::uint8_t>& zip, const std::string& member,
                             std::size_t field, int width = 4) {
    const std::size_t at = directoryEntry(zip, member) + field;
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | zip[at + i];
    }
    return value;
}

// Overwrites a field in place, low byte first, so 1000 is written as E8 03 00 00. The archive
// keeps its length, which leaves the other offsets in it valid. Only the directory entry changes:
// the member's local header and data stay as they were built.
void setDirectoryField(std::vector<std::uint8_t>& zip, const std::string& member, std::size_t field,
                       std::uint32_t value, int width = 4) {
    const std::size_t at = directoryEntry(zip, member) + field;
    for (int i = 0; i < width; ++i) {
        zip[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Rewrites the unpacked size the central directory gives for `member`.
void declareSize(std::vector<std::uint8_t>& zip, const std::string& member, std::uint32_t size) {
    setDirectoryField(zip, member, kSizeField, size);
}

TEST(ZipArchiveMembers, FindsMembersByPathRegardlessOfCase) {
    // The first name is stored in lower case and asked for in upper case, the second is stored in
    // mixed case and asked for in lower case. Folding only the requested path, or only the stored
    // name, would therefore fail one of the two lookups.
    const auto zip = zipOf({{"xl/workbook.xml", "book"}, {"Xl/Worksheets/Sheet1.XML", "sheet"}});
    std::string error;
    const auto archive = ZipArchive::openMemory(zip, error);
    ASSERT_TRUE(archive) << error;
    std::string bytes;
    ASSERT_TRUE(archive->read("XL/WORKBOOK.xml", bytes, error)) << error;
    EXPECT_EQ(bytes, "book");
    ASSERT_TRUE(archive->read("xl/worksheets/sheet1.xml", bytes, error)) << error;
    EXPECT_EQ(bytes, "sheet");
    // The buffer still holds "sheet" from the read before, so this also shows that a prefix
    // replaces the contents instead of adding to them.
    EXPECT_TRUE(archive->readPrefix("xl/workbook.xml", 2, bytes));
    EXPECT_EQ(bytes, "bo");
    // A folder is no member.
    EXPECT_FALSE(archive->has("xl"));
    // This path is the beginning of a stored name, so a lookup that matched prefixes would wrongly
    // find it.
    EXPECT_FALSE(archive->read("xl/worksheets", bytes, error));
    EXPECT_FALSE(archive->read("xl/sharedStrings.xml", bytes, error));
    EXPECT_EQ(error, "the workbook is damaged: it has no part xl/sharedStrings.xml");
    // Part names come from the file: a control character in one is shown escaped.
    EXPECT_FALSE(archive->read("xl/\x1B[2Jx.xml", bytes, error));
    // The hex escape in the requested name ends at the bracket, which is no hex digit, so the name
    // holds one escape byte. The message must show it as four printable characters, a backslash
    // and x1B.
    EXPECT_EQ(error, "the workbook is damaged: it has no part xl/\\x1B[2Jx.xml");
}

TEST(ZipArchiveMembers, RefusesBytesThatAreNoZip) {
    // The text starts with the signature of a local header, so looking at the first four bytes is
    // not enough to tell that this is no archive.
    const std::string text = "PK\x03\x04 but nothing after the signature";
    std::string error;
    EXPECT_FALSE(ZipArchive::openMemory(
        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error));
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // test for a prefix. The message may go on with details that are not pinned here.
    EXPECT_EQ(error.rfind("the workbook is damaged: its ZIP container cannot be read", 0), 0u)
        << error;
}

TEST(ZipArchiveBomb, RefusesAMemberLargerThanTheCapWithoutUnpackingIt) {
    // One MiB above the cap, so the sheet is 65 chunks where the cap is 64 MiB. The workbook part
    // and its relationships are small and valid, which lets the reader get as far as the sheet.
    const auto zip = xlsxBomb(kMaxMemberBytes + (1u << 20));
    // Makes sure the input really is a bomb: packed, the whole archive is less than a 64th of the
    // cap, so its own size gives no hint of what it unpacks to.
    ASSERT_LT(zip.size(), kMaxMemberBytes / 64);
    std::string error;
    const auto archive = ZipArchive::openMemory(zip, error);
    // Opening succeeds, because the cap applies when a member is read and not when the archive is
    // opened.
    ASSERT_TRUE(archive) << error;
    SheetCells cells;
    EXPECT_FALSE(readXlsxArchive(*archive, cells, error));
    EXPECT_EQ(error, "the workbook part xl/worksheets/sheet1.xml is larger than 64 MiB unpacked");
}

TEST(ZipArchiveBomb, UnpacksNoMoreThanTheDirectoryDeclares) {
    // The directory claims a small member whose data unpacks to far more.
    auto zip = xlsxBomb(8u << 20);
    // The real 8 MiB are well below the cap, so the refusal has to come from the declared 1000
    // bytes and not from the cap.
    declareSize(zip, "xl/worksheets/sheet1.xml", 1000);
    std::string error;
    const auto archive = ZipArchive::openMemory(zip, error);
    ASSERT_TRUE(archive) << error;
    std::string bytes;
    EXPECT_FALSE(archive->read("xl/worksheets/sheet1.xml", bytes, error));
    EXPECT_EQ(error,
              "the workbook is damaged: its part xl/worksheets/sheet1.xml cannot be unpacked");
    // Even after the failure the buffer holds no more than was declared, so the surplus was not
    // collected before the mismatch was noticed.
    EXPECT_LE(bytes.size(), 1000u);
    SheetCells cells;
    EXPECT_FALSE(readXlsxArchive(*archive, cells, error));
    EXPECT_EQ(error.rfind("the workbook is damaged", 0), 0u) << error;
}

// A member is handed on only when it unpacks to exactly what the directory declares, with
// that CRC-32: damage shows as a refusal that names the fault, never as other cells, and a
// part read as XML is not called badly formed for it.
TEST(ZipArchiveDamage, AMemberThatDoesNotUnpackAsDeclaredIsRefusedForWhatFailed) {
    const std::string part = "xl/worksheets/sheet1.xml";
    // The text is 3 + 3000 + 4 = 3007 bytes long. The cases below depend on that: one declares
    // 3008, another 2000.
    const std::string sheet = "<a>" + std::string(3000, 'x') + "</a>";
    const std::string damaged = "the workbook is damaged: its part " + part + " cannot be unpacked";
    const std::string crc =
        "the workbook is damaged: its part " + part + " does not match its CRC-32";
    using Alter = std::function<void(std::vector<std::uint8_t>&)>;
    // Each case builds an intact archive with the given method, lets alter spoil one thing in it,
    // and then expects the same reason from every way of reading the part. The encrypted and
    // unknown-method cases change only the directory fields, so those fields alone must decide the
    // refusal.
    const struct {
        const char* name;
        test::ZipMethod method;
        Alter alter;
        std::string reason;
    } cases[] = {
        {"crc_altered", test::ZipMethod::Deflated,
         [&](auto& zip) {
             // Flipping the lowest bit gives a value that is certain to differ from the true
             // checksum, whatever that is.
             setDirectoryField(zip, part, kCrcField, directoryField(zip, part, kCrcField) ^ 1);
         },
         crc},
        {"stored_byte_altered", test::ZipMethod::Stored,
         [&](auto& zip) {
             // A stored member holds its text unpacked, so the text can be found in the archive as
             // it is. Byte 1500 lies within the run of x, so the length and the XML stay valid and
             // only the CRC-32 can reveal the change.
             const auto at = std::search(zip.begin(), zip.end(), sheet.begin(), sheet.end());
             *(at + 1500) = 'y';
         },
         crc},
        {"encrypted", test::ZipMethod::Deflated,
         [&](auto& zip) { setDirectoryField(zip, part, kFlagsField, 1, 2); },
         "the workbook is password-protected (its part " + part +
             " is encrypted); save it without a password and try again"},
        {"unknown_method", test::ZipMethod::Deflated,
         [&](auto& zip) { setDirectoryField(zip, part, kMethodField, 99, 2); },
         "the workbook part " + part +
             " is packed with method 99, which is not read (only stored or deflated)"},
        {"declares_more_than_it_holds", test::ZipMethod::Deflated,
         [&](auto& zip) { declareSize(zip, part, static_cast<std::uint32_t>(sheet.size() + 1)); },
         damaged},
        {"stored_sizes_differ", test::ZipMethod::Stored,
         [&](auto& zip) { declareSize(zip, part, 2000); }, damaged},
        {"local_header_elsewhere", test::ZipMethod::Deflated,
         [&](auto& zip) {
             // The offset now points one byte into the local header, where its signature no longer
             // matches.
             setDirectoryField(zip, part, kLocalOffsetField,
                               directoryField(zip, part, kLocalOffsetField) + 1);
         },
         damaged},
        {"data_past_the_end", test::ZipMethod::Deflated,
         [&](auto& zip) { setDirectoryField(zip, part, kPackedSizeField, 1u << 30); }, damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto zip = zipOf({{"xl/workbook.xml", "book"}, {part, sheet}}, c.method);
        c.alter(zip);
        std::string error;
        const auto archive = ZipArchive::openMemory(zip, error);
        // The damage is confined to one entry, so the archive must still open. The refusal belongs
        // to the member and comes when it is read.
        ASSERT_TRUE(archive) << error;
        std::string bytes;
        EXPECT_FALSE(archive->read(part, bytes, error));
        EXPECT_EQ(error, c.reason);
        // Getting the pull function succeeds even for a damaged part; the fault is reported only
        // by calling it.
        auto pull = archive->pull(part, error);
        ASSERT_TRUE(pull) << error;
        std::array<char, 512> buffer{};
        std::string fault;
        long got = 0;
        // A positive result is a number of bytes. The loop also stops at 0, so the check after it
        // is what tells a failure, -1, from a normal end.
        while ((got = pull(buffer.data(), buffer.size(), fault)) > 0) {
        }
        EXPECT_EQ(got, -1);
        EXPECT_EQ(fault, c.reason);
        // A new pull function is needed because the one above has been used up. The reader must
        // pass on the archive's reason instead of complaining about XML that was cut short.
        XmlReader reader(archive->pull(part, error), part);
        while (reader.read()) {
        }
        EXPECT_EQ(reader.error(), c.reason);
        // The other member is as good as before.
        ASSERT_TRUE(archive->read("xl/workbook.xml", bytes, error)) << error;
        EXPECT_EQ(bytes, "book");
    }
}

// `data` as raw deflate, as a ZIP member holds it.
std::string rawDeflate(const std::string& data) {
    // Zeroing the structure leaves its allocator hooks null, which tells zlib to use its own. The
    // negative window bits below select raw deflate, without the zlib header and trailer that a
    // ZIP member does not have.
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY),
              Z_OK);
    // With room for the worst case, a single call with Z_FINISH is enough to reach the end of the
    // stream. The string is cut to the bytes written afterwards.
    std::string packed(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    packed.resize(z.total_out);
    deflateEnd(&z);
    return packed;
}

// One deflated member whose directory entry leaves its sizes, and maybe its offset, to the
// ZIP64 extra field: uncompressed size, compressed size, offset, in that order.
std::vector<std::uint8_t> zip64Member(const std::string& name, const std::string& data,
                                      bool offsetInExtra) {
    using zip_layout::putLe;
    const std::string packed = rawDeflate(data);
    // A ZIP checksum covers the unpacked data, not the deflated bytes.
    const auto crc = crc32_z(0, reinterpret_cast<const Bytef*>(data.data()), data.size());
    std::vector<std::uint8_t> zip;
    // Writes the local header as pairs of value and width, 30 bytes in all. It carries the true
    // sizes in 32 bits and has no extra field; only the directory entry uses ZIP64.
    for (const auto& [value, width] :
         std::initializer_list<std::pair<std::uint64_t, int>>{{zip_layout::kLocalSignature, 4},
                                                              {20, 2},
                                                              {0, 2},
                                                              {kZipDeflated, 2},
                                                              {0, 4},
                                                              {crc, 4},
                                                              {packed.size(), 4},
                                                              {data.size(), 4},
                                                              {name.size(), 2},
                                                              {0, 2}}) {
        putLe(zip, value, width);
    }
    zip.insert(zip.end(), name.begin(), name.end());
    zip.insert(zip.end(), packed.begin(), packed.end());
    std::vector<std::uint8_t> extra;
    putLe(extra, zip_layout::kZip64ExtraId, 2);
    // The length counts the values alone, without the four bytes of ID and length: two values of 8
    // bytes make 16, and the offset makes it 24.
    putLe(extra, offsetInExtra ? 24 : 16, 2);
    putLe(extra, data.size(), 8);
    putLe(extra, packed.size(), 8);
    if (offsetInExtra) {
        // The offset is 0 because the only local header is at the very start of the archive.
        putLe(extra, 0, 8);
    }
    // Must be taken before the entry is added, since the end record gives it as the start of the
    // directory.
    const std::size_t directory = zip.size();
    // The 46 fixed bytes of the entry. A field of 0xFFFFFFFF says that its value is in the extra
    // field. Without the offset there, the last field holds the real 0 and the extra field has
    // just the two sizes.
    for (const auto& [value, width] : std::initializer_list<std::pair<std::uint64_t, int>>{
             {zip_layout::kEntrySignature, 4},
             {45, 2},
             {45, 2},
             {0, 2},
             {kZipDeflated, 2},
             {0, 4},
             {crc, 4},
             {0xFFFFFFFF, 4},
             {0xFFFFFFFF, 4},
             {name.size(), 2},
             {extra.size(), 2},
             {0, 2},
             {0, 2},
             {0, 2},
             {0, 4},
             {offsetInExtra ? 0xFFFFFFFF : 0, 4}}) {
        putLe(zip, value, width);
    }
    zip.insert(zip.end(), name.begin(), name.end());
    zip.insert(zip.end(), extra.begin(), extra.end());
    // The directory's size covers the name and the extra field too, so it is taken after both and
    // before the end record.
    const std::size_t directorySize = zip.size() - directory;
    for (const auto& [value, width] :
         std::initializer_list<std::pair<std::uint64_t, int>>{{zip_layout::kEndSignature, 4},
                                                              {0, 2},
                                                              {0, 2},
                                                              {1, 2},
                                                              {1, 2},
                                                              {directorySize, 4},
                                                              {directory, 4},
                                                              {0, 2}}) {
        putLe(zip, value, width);
    }
    return zip;
}

// The 12000 bytes of repeated text deflate to far fewer, so the two sizes differ clearly and a
// reader that swapped them would fail.
TEST(ZipArchiveZip64, ReadsTheUncompressedSizeFirstThenTheCompressedOne) {
    std::string data;
    for (int i = 0; i < 2000; ++i) {
        data += "<row/>";
    }
    for (const bool offsetInExtra : {false, true}) {
        SCOPED_TRACE(offsetInExtra ? "sizes and offset" : "sizes");
        const auto zip = zip64Member("xl/workbook.xml", data, offsetInExtra);
        std::vector<ZipEntry> entries;
        std::string error;
        ASSERT_TRUE(readZipDirectory(zip, 10, entries, error)) << error;
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].size, data.size());
        // Packing the same data again with the same settings gives the same length, so it can
        // serve as the expected value.
        EXPECT_EQ(entries[0].packedSize, rawDeflate(data).size());
        // An offset left unresolved would show up as 0xFFFFFFFF in the second round.
        EXPECT_EQ(entries[0].offset, 0u);
        const auto archive = ZipArchive::openMemory(zip, error);
        ASSERT_TRUE(archive) << error;
        std::string bytes;
        ASSERT_TRUE(archive->read("xl/workbook.xml", bytes, error)) << error;
        EXPECT_EQ(bytes, data);
    }
}

struct DetectCase {
    const char* name;
    const char* file;
    WorkbookFormat format;
};

// GoogleTest prints a parameter through this operator and would otherwise dump its bytes. It has
// to be in the namespace of the type to be found.
std::ostream& operator<<(std::ostream& out, const DetectCase& c) {
    return out << c.file;
}

class ZipDetectFixture : public ::testing::TestWithParam<DetectCase> {};

// Only the bytes of the file are handed over, so its extension cannot influence the result.
TEST_P(ZipDetectFixture, TellsTheFormatByContent) {
    EXPECT_EQ(detectZipWorkbookFormat(test::readFile(std::string(BINTOOL_FIXTURES_DIR) +
                                                     "/workbooks/zipxml/" + GetParam().file)),
              GetParam().format);
}

// An encrypted .ods still counts as Ods: naming the format and refusing the password are separate
// steps. Being a ZIP, or an Office package of another kind, is not enough for a format.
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
    // The first package gives itself away by its mimetype, the second only by the office:text
    // element in its body. Both routes have to end in Unknown.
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
