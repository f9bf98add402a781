// A sheet written in each format must read back through our own readers as the same cell
// texts the import would see.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/temp_dir.h"
#include "text/cp936.h"
#include "workbook/cell_text.h"
#include "workbook/formats.h"
#include "workbook/sheet_writer.h"

namespace bintool {
namespace {

using Rows = std::vector<std::vector<WrittenCell>>;

std::string bytesText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> encoded(WorkbookFormat format, const WrittenSheet& sheet) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(encodeWorkbook(format, sheet, bytes, error)) << error;
    return bytes;
}

// The text a reader gives for a written cell, back in UTF-8.
std::string expectedText(const WrittenCell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) {
        return cp936ToUtf8(cp936CellText(*text));
    }
    if (const auto* number = std::get_if<double>(&cell)) {
        return numberCellText(*number);
    }
    return "";
}

// Cells that trip up quoting, white space handling, number formatting or the code page.
const Rows kTrickyRows = {
    {std::string("名称"), std::string("频率"), std::string("符号率"), std::string("极化")},
    {std::string("#亚洲5号"), 3840.0, 27500.0, std::string("H"), std::string("05150"), 100.5},
    {std::string("含, 逗号 \"引号\""), std::string("a,b"), std::string("\"quoted\""),
     std::string("two\nlines"), std::string("tab\there")},
    {std::string(" leading"), std::string("trailing "), std::string("many    spaces"),
     std::string("  "), std::string(" \t mixed \n end ")},
    {std::string("A"), std::monostate{}, std::monostate{}, std::string("D"), std::monostate{},
     std::string("F")},
    {0.0, -1.0, 65535.0, 11778.5, 19.2, 0.1, -0.000123, 123456789012345.0, 1e20, 4294967295.0},
    {std::string("Señal Colombia"), std::string("CCTV-4 中文国际"), std::string("€ 欧元"),
     std::string("&<>'"), std::string("=1+2"), std::string("'0123"), std::string("_x0041_ kept")},
    {},
    {std::monostate{}, std::monostate{}, std::string("after an empty row"),
     std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()},
};

struct FormatCase {
    const char* name;
    WorkbookFormat format;
    bool (*read)(const std::string&, SheetCells&, std::string&);
};

class WrittenWorkbook : public ::testing::TestWithParam<FormatCase> {
protected:
    // Writes `sheet`, reads it back and compares every cell, also a row and a column past it.
    void expectReadsBack(const WrittenSheet& sheet) {
        const std::vector<std::uint8_t> bytes = encoded(GetParam().format, sheet);
        const std::string path = dir_.file(std::string("sheet.") + GetParam().name);
        test::writeFile(path, bytes);
        SheetCells cells;
        std::string error;
        ASSERT_TRUE(GetParam().read(path, cells, error)) << error;
        for (std::uint32_t row = 1; row <= sheet.rows.size() + 1; ++row) {
            for (unsigned column = 0; column < kSheetColumns; ++column) {
                const auto& cells_in_row =
                    row <= sheet.rows.size() ? sheet.rows[row - 1] : std::vector<WrittenCell>{};
                const std::string expected =
                    column < cells_in_row.size() ? expectedText(cells_in_row[column]) : "";
                EXPECT_EQ(cp936ToUtf8(cells.text(row, column)), expected)
                    << "cell " << static_cast<char>('A' + column) << row;
            }
        }
    }

    test::TempDir dir_;
};

TEST_P(WrittenWorkbook, ReadsBackTrickyCells) {
    expectReadsBack(WrittenSheet{"Sheet1", kTrickyRows});
}

TEST_P(WrittenWorkbook, ReadsBackAnEmptySheet) {
    expectReadsBack(WrittenSheet{});
}

TEST_P(WrittenWorkbook, ReadsBackAFullSheet) {
    WrittenSheet sheet;
    for (int row = 1; row <= 1500; ++row) {
        std::vector<WrittenCell> cells;
        cells.emplace_back("节目 " + std::to_string(row));
        for (int column = 1; column < static_cast<int>(kSheetColumns); ++column) {
            cells.emplace_back(row * 10.0 + column + (column % 3 == 0 ? 0.25 : 0.0));
        }
        sheet.rows.push_back(std::move(cells));
    }
    expectReadsBack(sheet);
}

INSTANTIATE_TEST_SUITE_P(Formats, WrittenWorkbook,
                         ::testing::Values(FormatCase{"csv", WorkbookFormat::Csv, readCsvSheet},
                                           FormatCase{"xlsx", WorkbookFormat::Xlsx, readXlsxSheet},
                                           FormatCase{"ods", WorkbookFormat::Ods, readOdsSheet}),
                         test::CaseName{});

// Sets TMPDIR for one test and puts it back.
class ScopedTmpDir {
public:
    explicit ScopedTmpDir(const std::string& dir) {
        if (const char* old = std::getenv("TMPDIR")) {
            old_ = old;
        }
        ::setenv("TMPDIR", dir.c_str(), 1);
    }
    ~ScopedTmpDir() {
        if (old_.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", old_.c_str(), 1);
        }
    }

private:
    std::string old_;
};

TEST(XlsxWriter, RefusesAnUnusableSheetNameAndLeavesNoTemporaryFile) {
    test::TempDir tmp;
    const ScopedTmpDir scoped(tmp.path().string());
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(
        encodeWorkbook(WorkbookFormat::Xlsx, WrittenSheet{"Sheet1", kTrickyRows}, bytes, error))
        << error;
    for (const char* name : {"a/b", "[x]", "a name longer than thirty-one characters"}) {
        std::vector<std::uint8_t> refused;
        EXPECT_FALSE(
            encodeWorkbook(WorkbookFormat::Xlsx, WrittenSheet{name, kTrickyRows}, refused, error))
            << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_TRUE(refused.empty()) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

TEST(SheetWriter, RefusesTextsTheFormatCannotHoldAndKeepsTheBytes) {
    struct Case {
        WorkbookFormat format;
        std::string text;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {WorkbookFormat::Csv, "bad \xFF byte", "not valid UTF-8"},
        {WorkbookFormat::Xlsx, "cut \xE4\xB8", "not valid UTF-8"},
        {WorkbookFormat::Ods, "overlong \xC0\xAF", "not valid UTF-8"},
        {WorkbookFormat::Ods, "bell \x07", "control character"},
        {WorkbookFormat::Ods, std::string("nul \0", 5), "control character"},
        {WorkbookFormat::Xls, "any", "choose .xlsx, .ods or .csv"},
    };
    for (const auto& c : cases) {
        const WrittenSheet sheet{"Sheet1", {{1.0}, {2.0, std::monostate{}, c.text}}};
        std::vector<std::uint8_t> bytes = {'o', 'l', 'd'};
        std::string error;
        EXPECT_FALSE(encodeWorkbook(c.format, sheet, bytes, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        if (c.format != WorkbookFormat::Xls) {
            EXPECT_NE(error.find("cell C2"), std::string::npos) << error;
        }
        EXPECT_EQ(bytesText(bytes), "old") << c.reason;
    }
}

TEST(SheetWriter, ControlCharactersReadBackWhereTheFormatHoldsThem) {
    test::TempDir dir;
    const WrittenSheet sheet{"Sheet1", {{std::string("a\x01b\x1F")}}};
    for (const FormatCase& format : {FormatCase{"csv", WorkbookFormat::Csv, readCsvSheet},
                                     FormatCase{"xlsx", WorkbookFormat::Xlsx, readXlsxSheet}}) {
        const std::string path = dir.file(std::string("control.") + format.name);
        test::writeFile(path, encoded(format.format, sheet));
        SheetCells cells;
        std::string error;
        ASSERT_TRUE(format.read(path, cells, error)) << error;
        EXPECT_EQ(cells.text(1, 'A'), "a\x01b\x1F") << format.name;
    }
}

TEST(OdsWriter, StartsWithTheMimetypeStoredUncompressed) {
    const std::vector<std::uint8_t> bytes =
        encoded(WorkbookFormat::Ods, WrittenSheet{"Sheet1", kTrickyRows});
    const std::string mimeType = "application/vnd.oasis.opendocument.spreadsheet";
    ASSERT_GT(bytes.size(), 38 + mimeType.size());
    const auto le16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    EXPECT_EQ(bytesText({bytes.begin(), bytes.begin() + 4}), "PK\x03\x04");
    EXPECT_EQ(le16(8), 0) << "compression method";
    EXPECT_EQ(le16(26), 8) << "name length";
    EXPECT_EQ(le16(28), 0) << "extra field length";
    EXPECT_EQ(bytesText({bytes.begin() + 30, bytes.begin() + 38}), "mimetype");
    EXPECT_EQ(
        bytesText({bytes.begin() + 38, bytes.begin() + 38 + static_cast<long>(mimeType.size())}),
        mimeType);
    test::TempDir dir;
    test::writeFile(dir.file("sheet.ods"), bytes);
    EXPECT_EQ(detectWorkbookFormat(dir.file("sheet.ods")), WorkbookFormat::Ods);
}

TEST(OdsWriter, WritesEveryLineEndAsALineBreak) {
    // The format has no carriage return of its own.
    struct Case {
        const char* written;
        const char* read;
    };
    const std::vector<Case> cases = {
        {"a\r\nb", "a\nb"}, {"a\rb", "a\nb"}, {"a\n\nb", "a\n\nb"},
        {"a\n", "a\n"},     {"\n a", "\n a"}, {"x \n y", "x \n y"},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        test::writeFile(
            dir.file("lines.ods"),
            encoded(WorkbookFormat::Ods, WrittenSheet{"Sheet1", {{std::string(c.written)}}}));
        SheetCells cells;
        std::string error;
        ASSERT_TRUE(readOdsSheet(dir.file("lines.ods"), cells, error)) << error;
        EXPECT_EQ(cells.text(1, 'A'), c.read) << "written " << c.written;
    }
}

TEST(CsvWriter, QuotesOnlyFieldsThatNeedIt) {
    struct Case {
        WrittenCell cell;
        const char* bytes;
    };
    const std::vector<Case> cases = {
        {std::string("plain text"), "plain text"},
        {std::string(" spaced "), " spaced "},
        {std::string("a,b"), "\"a,b\""},
        {std::string("say \"hi\""), "\"say \"\"hi\"\"\""},
        {std::string("\""), "\"\"\"\""},
        {std::string("cr\rhere"), "\"cr\rhere\""},
        {std::string("lf\nhere"), "\"lf\nhere\""},
        {std::string("中文"), "中文"},
        {std::monostate{}, ""},
        {std::string(), ""},
        {65535.0, "65535"},
        {-0.0, "0"},
        {11778.5, "11778.5"},
        {1e20, "1E+20"},
    };
    for (const auto& c : cases) {
        const WrittenSheet sheet{"Sheet1", {{c.cell}}};
        EXPECT_EQ(bytesText(encoded(WorkbookFormat::Csv, sheet)), std::string(c.bytes) + "\r\n")
            << "expected " << c.bytes;
    }
}

TEST(CsvWriter, EndsEveryRowWithCrLfAndKeepsEmptyFields) {
    const WrittenSheet sheet{"Sheet1",
                             {{std::string("a"), std::monostate{}, 1.0, std::monostate{}},
                              {},
                              {std::monostate{}, std::string("b")}}};
    EXPECT_EQ(bytesText(encoded(WorkbookFormat::Csv, sheet)), "a,,1,\r\n\r\n,b\r\n");
    EXPECT_TRUE(encoded(WorkbookFormat::Csv, WrittenSheet{}).empty());
}

}  // namespace
}  // namespace bintool
