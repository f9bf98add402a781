// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet written in each format must read back through our own readers as the same cell
// texts the import would see.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/sheet_file.h"
#include "support/temp_dir.h"
#include "workbook/cell_text.h"
#include "workbook/formats.h"
#include "workbook/sheet_writer.h"
#include "workbook/zipxml/zip_archive.h"

namespace bintool {
namespace {

using Rows = std::vector<std::vector<WrittenCell>>;

// Copies the bytes unchanged, zero bytes included, so that they compare with string literals and
// print readably when a check fails.
std::string bytesText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Returns a value, so it can only use EXPECT, as a fatal ASSERT needs a void function. After a
// failed write the test goes on with whatever bytes there are, but is already marked as failed.
std::vector<std::uint8_t> encoded(WorkbookFormat format, const WrittenSheet& sheet) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(encodeWorkbook(format, sheet, bytes, error)) << error;
    return bytes;
}

// The text a reader gives for a written cell, back in UTF-8.
std::string expectedText(const WrittenCell& cell) {
    // Texts and numbers go through the same conversions as cell texts elsewhere, infinity and NaN
    // included; an empty cell is neither and falls through to the empty text.
    if (const auto* text = std::get_if<std::string>(&cell)) {
        return validUtf8CellText(*text);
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

// The name is both the test's name and the extension of the file it writes, so it has no dot.
struct FormatCase {
    const char* name;
    WorkbookFormat format;
};
const FormatCase kCsv{"csv", WorkbookFormat::Csv};
const FormatCase kXlsx{"xlsx", WorkbookFormat::Xlsx};
const FormatCase kOds{"ods", WorkbookFormat::Ods};

class WrittenWorkbook : public ::testing::TestWithParam<FormatCase> {
protected:
    // Writes `sheet`, reads it back and compares columns A to J up to the row after the last.
    void expectReadsBack(const WrittenSheet& sheet) {
        const std::vector<std::uint8_t> bytes = encoded(GetParam().format, sheet);
        const std::string path = dir_.file(std::string("sheet.") + GetParam().name);
        test::writeFile(path, bytes);
        SheetCells cells;
        std::string error;
        ASSERT_TRUE(test::readSheetFile(GetParam().format, path, cells, error)) << error;
        // Goes one row past the last to show that nothing follows the sheet; for an empty sheet
        // that still checks row 1.
        for (std::uint32_t row = 1; row <= sheet.rows.size() + 1; ++row) {
            for (unsigned column = 0; column < kSheetColumns; ++column) {
                // The row is tested first, so the extra row never indexes sheet.rows. Rows differ
                // in width, and a column past the end of its row must read as empty.
                const bool written =
                    row <= sheet.rows.size() && column < sheet.rows[row - 1].size();
                const std::string expected =
                    written ? expectedText(sheet.rows[row - 1][column]) : "";
                EXPECT_EQ(cells.text(row, column), expected)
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
    // Relies on the sheet name a WrittenSheet starts with, which has to be one that .xlsx accepts,
    // since an empty name is refused there.
    expectReadsBack(WrittenSheet{});
}

TEST_P(WrittenWorkbook, ReadsBackAFullSheet) {
    WrittenSheet sheet;
    for (int row = 1; row <= 1500; ++row) {
        std::vector<WrittenCell> cells;
        cells.emplace_back("节目 " + std::to_string(row));
        for (int column = 1; column < static_cast<int>(kSheetColumns); ++column) {
            // Every number differs from all others in the sheet, so a cell that lands in the wrong
            // place shows up: row 2, column 3 holds 20 + 3 + 0.25 = 23.25. A quarter is exact in
            // binary, so no rounding blurs the comparison.
            cells.emplace_back(row * 10.0 + column + (column % 3 == 0 ? 0.25 : 0.0));
        }
        sheet.rows.push_back(std::move(cells));
    }
    expectReadsBack(sheet);
}

INSTANTIATE_TEST_SUITE_P(Formats, WrittenWorkbook, ::testing::Values(kCsv, kXlsx, kOds),
                         test::CaseName{});

// Sets TMPDIR for one test and puts it back.
class ScopedTmpDir {
public:
    // Copies the old value before setenv, which may invalidate the pointer getenv returned. The
    // environment belongs to the whole process, so the object must live as long as the code that
    // is to see the changed directory.
    explicit ScopedTmpDir(const std::string& dir) {
        if (const char* old = std::getenv("TMPDIR")) {
            old_ = old;
        }
        ::setenv("TMPDIR", dir.c_str(), 1);
    }
    ~ScopedTmpDir() {
        // An empty old_ stands for a variable that was not set, so it is removed again rather than
        // set to nothing.
        if (old_.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", old_.c_str(), 1);
        }
    }

private:
    std::string old_;
};

// Another program's reader must open what we write and find the same cells. Skipped where
// openpyxl or odfpy is missing.
class IndependentReader : public ::testing::TestWithParam<FormatCase> {};

// Writes the tricky rows, lets a Python script list the cells it finds as lines of row, column,
// kind and value, and ticks them off against the written ones. Whatever is left in found at the
// end is a cell that was never written.
TEST_P(IndependentReader, FindsTheCellsWeWrote) {
    test::TempDir dir;
    const WrittenSheet sheet{"Sheet1", kTrickyRows};
    const std::string path = dir.file(std::string("sheet.") + GetParam().name);
    test::writeFile(path, encoded(GetParam().format, sheet));
    // The script's error output is joined to its normal output, so that the check on the exit
    // status can show why the script failed.
    const std::string command = "/usr/bin/python3 " + std::string(BINTOOL_FIXTURES_DIR) +
                                "/workbooks/independent_reader.py " + path + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    ASSERT_TRUE(pipe);
    std::string output;
    char chunk[4096];
    // Reads until the script closes its end. Closing earlier could cut it off in the middle of
    // writing and spoil both the list and the exit status.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0;) {
        output.append(chunk, n);
    }
    // Closed by hand because the exit status is needed; release() takes the pipe from the pointer
    // first, or its deleter would close it a second time.
    const int status = ::pclose(pipe.release());
    // The script exits with 77 to say that it has no reader for this format. WEXITSTATUS means
    // something only after a normal exit, so WIFEXITED comes first.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no independent reader for ." << GetParam().name;
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    std::map<std::pair<std::size_t, std::size_t>, std::string> found;
    std::istringstream lines(output);
    // Stops at the end of the output or at the first line that does not start with two numbers.
    // Texts arrive as hex digits, so a value has no white space and one >> takes it whole.
    for (std::size_t row, column; lines >> row >> column;) {
        std::string kind;
        std::string value;
        lines >> kind >> value;
        found[{row, column}] = kind + " " + value;
    }
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        for (std::size_t column = 0; column < sheet.rows[row].size(); ++column) {
            const WrittenCell& cell = sheet.rows[row][column];
            std::string expected;
            // Finite numbers are compared as numbers, since the script may spell them differently
            // from our own texts. Infinity and NaN fail this test and are checked as texts below.
            if (const auto* number = std::get_if<double>(&cell); number && std::isfinite(*number)) {
                const auto it = found.find({row + 1, column + 1});
                ASSERT_NE(it, found.end()) << "row " << row + 1 << " column " << column + 1;
                // Skips the one-letter kind and the space after it, leaving the digits for stod.
                EXPECT_EQ(std::stod(it->second.substr(2)), *number) << it->second;
                found.erase(it);
                continue;
            }
            // Our own texts, and what a reader shows for infinity and NaN.
            const auto* written = std::get_if<std::string>(&cell);
            const std::string text = written ? *written : expectedText(cell);
            if (!text.empty()) {
                std::ostringstream hex;
                // The text "H" becomes 48. Taking each character as unsigned keeps a byte such as
                // E4 from turning into a negative number with leading f digits, and setw has to be
                // repeated because it holds for one output only.
                for (const unsigned char c : text) {
                    hex << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(c);
                }
                expected = "s " + hex.str();
            }
            const auto it = found.find({row + 1, column + 1});
            // A cell the script did not list counts as empty, so blank cells and empty texts may
            // be left out of the file or written, as long as no value shows.
            EXPECT_EQ(it == found.end() ? "" : it->second, expected)
                << "row " << row + 1 << " column " << column + 1;
            if (it != found.end()) {
                found.erase(it);
            }
        }
    }
    // The message is built only when the check fails, so found.begin() is not dereferenced on an
    // empty map.
    EXPECT_TRUE(found.empty()) << "cells we did not write, first at row "
                               << found.begin()->first.first;
}

INSTANTIATE_TEST_SUITE_P(Formats, IndependentReader, ::testing::Values(kXlsx, kOds),
                         test::CaseName{});

TEST(XlsxWriter, RefusesAnUnusableSheetNameAndLeavesNoTemporaryFile) {
    test::TempDir tmp;
    // Declared after tmp, so it is destroyed first and TMPDIR is put back before the directory
    // object goes.
    const ScopedTmpDir scoped(tmp.path().string());
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A write that succeeds comes first, so the empty directory at the end speaks for successful
    // and refused writes alike.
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

TEST(XlsxWriter, AppliesExcelsSheetNameRules) {
    struct Case {
        std::string name;
        bool usable;
    };
    const std::vector<Case> cases = {
        {"", false},
        {"it's", true},
        {"'quoted", false},
        {"quoted'", false},
        {"a:b", false},
        {"a*b", false},
        {"a?b", false},
        {"a\\b", false},
        {"]", false},
        {"A & B <1>", true},
        {std::string(31, 'x'), true},
        {std::string(32, 'x'), false},
        // Excel counts UTF-16 units, not bytes: 31 CJK characters fit, 16 emoji do not.
        {[] {
             std::string name;
             // 31 characters of three UTF-8 bytes each are 93 bytes but only 31 UTF-16 units, just
             // at the limit.
             for (int i = 0; i < 31; ++i) {
                 name += "节";
             }
             return name;
         }(),
         true},
        {[] {
             std::string name;
             // Each of these characters lies past U+FFFF and takes two UTF-16 units, so 16 of them
             // make 32, one too many.
             for (int i = 0; i < 16; ++i) {
                 name += "\xF0\x9F\x93\xBA";
             }
             return name;
         }(),
         false},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        // A single plain number is the only cell, so the sheet name alone decides whether the
        // write succeeds.
        EXPECT_EQ(encodeWorkbook(WorkbookFormat::Xlsx, WrittenSheet{c.name, {{1.0}}}, bytes, error),
                  c.usable)
            << c.name << ": " << error;
        if (!c.usable) {
            EXPECT_EQ(error, "the sheet name \"" + c.name + "\" cannot be used in an .xlsx file");
        }
    }
}

TEST(XlsxWriter, RefusesWhatASheetCannotHold) {
    // A sheet at or just past one limit: rows, columns or text length. refusedCell is the first
    // cell that no longer fits, which the error has to name.
    struct Case {
        std::size_t rows;
        std::size_t columns;      // of the last row
        WrittenCell cell;         // in every column of the last row
        const char* refusedCell;  // nullptr: fits
    };
    // Excel counts a character past U+FFFF twice.
    std::string wide;
    // 16383 characters of two units each make 32766. One more "x" reaches 32767 and fits; one more
    // wide character makes 32768 and is refused.
    for (int i = 0; i < 16383; ++i) {
        wide += "\xF0\x9F\x93\xBA";
    }
    // Each limit is tried from both sides. Column 16384 is XFD, the last one a sheet has, so the
    // 16385th is reported as XFE; likewise row 1048576 fits and 1048577 does not.
    const std::vector<Case> cases = {
        {1, 16384, 1.0, nullptr},
        {1, 16385, 1.0, "XFE1"},
        {1048576, 1, 1.0, nullptr},
        {1048577, 1, 1.0, "A1048577"},
        {2, 1, std::string(32767, 'x'), nullptr},
        {2, 1, std::string(32768, 'x'), "A2"},
        {1, 1, wide + "x", nullptr},
        {1, 1, wide + "\xF0\x9F\x93\xBA", "A1"},
    };
    for (const auto& c : cases) {
        WrittenSheet sheet;
        // Leaves every row but the last without cells, which keeps a sheet of a million rows cheap
        // to build and puts the only cells at the limit under test.
        sheet.rows.resize(c.rows);
        sheet.rows.back().assign(c.columns, c.cell);
        // Filled beforehand, so that a refused write which clears or partly fills the caller's
        // bytes is noticed.
        std::vector<std::uint8_t> bytes = {'o', 'l', 'd'};
        std::string error;
        const bool written = encodeWorkbook(WorkbookFormat::Xlsx, sheet, bytes, error);
        if (!c.refusedCell) {
            EXPECT_TRUE(written) << error;
            continue;
        }
        EXPECT_FALSE(written) << c.refusedCell;
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the error begins with these words; the reason that follows them is left open.
        EXPECT_EQ(
            error.rfind(std::string("cell ") + c.refusedCell + " cannot be written to .xlsx", 0),
            0u)
            << error;
        EXPECT_EQ(bytesText(bytes), "old");
    }
}

TEST(XlsxWriter, TextsReadBackExactly) {
    // Line ends, the reader's own escape syntax, characters XML cannot hold, edge white space.
    const std::vector<std::string> texts = {
        "a\r\nb",       "a\rb", "\r",        "end\r",   "_x005F_",
        "_x",           "x_",   "__x0041__", "_X0041_", "\xEF\xBF\xBE and \xEF\xBF\xBF",
        "\xEF\xBF\xBD", " \t",  "\n",        "\x1B[0m",
    };
    test::TempDir dir;
    const std::string path = dir.file("texts.xlsx");
    WrittenSheet sheet;
    for (const auto& text : texts) {
        sheet.rows.push_back({text, text});  // the second names the same shared text
    }
    test::writeFile(path, encoded(WorkbookFormat::Xlsx, sheet));
    // Asks for the texts as read, because they are compared below with the very strings written
    // and not with the result of expectedText, and white space or line ends must not change on the
    // way.
    SheetCells cells(SheetRequest{kSheetColumns, kSheetRowsKept, SheetRequest::TextForm::AsRead});
    std::string error;
    ASSERT_TRUE(test::readSheetFile(WorkbookFormat::Xlsx, path, cells, error)) << error;
    for (std::uint32_t row = 1; row <= texts.size(); ++row) {
        EXPECT_EQ(cells.text(row, 'A'), texts[row - 1]) << "row " << row;
        EXPECT_EQ(cells.text(row, 'B'), texts[row - 1]) << "row " << row;
    }
}

// The DOS date and time of every member in a ZIP's central directory.
std::vector<std::uint32_t> zipMemberTimes(const std::vector<std::uint8_t>& zip) {
    // ZIP stores numbers with the low byte first: the bytes 34 12 give 0x1234.
    const auto le16 = [&](std::size_t at) -> std::uint32_t { return zip[at] | zip[at + 1] << 8; };
    // le16 returns an unsigned 32-bit value, so moving a high half of 0x8000 or more up by 16 does
    // not overflow a signed int.
    const auto le32 = [&](std::size_t at) { return le16(at) | le16(at + 2) << 16; };
    std::vector<std::uint32_t> times;
    // The end record alone takes 22 bytes; anything shorter holds no archive, and the subtraction
    // below would wrap around.
    if (zip.size() < 22) {
        return times;
    }
    const std::size_t end = zip.size() - 22;  // no archive comment
    // The end record holds the number of members at offset 10 and the start of the central
    // directory at offset 16.
    std::size_t at = le32(end + 16);
    // Stops at the stated count or where a fixed header of 46 bytes would run into the end record,
    // so a wrong count cannot lead the reads past the buffer.
    for (std::uint32_t n = le16(end + 10); n > 0 && at + 46 <= end; --n) {
        // The time stands at offset 12 and the date at 14, so one 32-bit read has the date in its
        // upper half and the time in its lower.
        times.push_back(le32(at + 12));
        // The name, the extra field and the comment follow the fixed header, their lengths at 28,
        // 30 and 32. A member named content.xml with neither of the others takes 46 + 11 = 57
        // bytes.
        at += 46 + le16(at + 28) + le16(at + 30) + le16(at + 32);
    }
    return times;
}

class DeterministicWorkbook : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DeterministicWorkbook, SameSheetGivesTheSameBytes) {
    const WrittenSheet sheet{"Sheet1", kTrickyRows};
    const std::vector<std::uint8_t> first = encoded(GetParam().format, sheet);
    EXPECT_EQ(first, encoded(GetParam().format, sheet));
    // Equal bytes within one clock tick prove little: the members' times must not be the clock's.
    const std::vector<std::uint32_t> times = zipMemberTimes(first);
    // Without members the loop below would check nothing and pass, so a minimum is required first.
    ASSERT_GE(times.size(), 3u);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // Packs today as a DOS date: years since 1980 from bit 9, the month from bit 5, then the day.
    // tm_year counts from 1900 and tm_mon from 0, so 120, 2 and 5 become 40 << 9 | 3 << 5 | 5 =
    // 20581.
    const std::uint32_t today = static_cast<std::uint32_t>((local.tm_year - 80) << 9 |
                                                           (local.tm_mon + 1) << 5 | local.tm_mday);
    for (const std::uint32_t time : times) {
        EXPECT_EQ(time, times.front());
        // Only the date half is compared: a time taken from the clock would carry today's date.
        EXPECT_NE(time >> 16, today);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, DeterministicWorkbook, ::testing::Values(kXlsx, kOds),
                         test::CaseName{});

TEST(SheetWriter, RefusesTextsTheFormatCannotHoldAndKeepsTheBytes) {
    struct Case {
        WorkbookFormat format;
        std::string text;
        const char* reason;
    };
    // The text with the NUL is given its length of 5, since a string built from the bare literal
    // would end before that character.
    const std::vector<Case> cases = {
        {WorkbookFormat::Csv, "bad \xFF byte", "not valid UTF-8"},
        {WorkbookFormat::Xlsx, "cut \xE4\xB8", "not valid UTF-8"},
        {WorkbookFormat::Ods, "overlong \xC0\xAF", "not valid UTF-8"},
        {WorkbookFormat::Ods, "bell \x07", "control character"},
        {WorkbookFormat::Ods, std::string("nul \0", 5), "control character"},
        {WorkbookFormat::Xls, "any", "choose .xlsx, .ods or .csv"},
    };
    for (const auto& c : cases) {
        // The text under test stands in the third column of the second row, after cells that can
        // be written, so the error has to name C2 and not merely the first cell.
        const WrittenSheet sheet{"Sheet1", {{1.0}, {2.0, std::monostate{}, c.text}}};
        std::vector<std::uint8_t> bytes = {'o', 'l', 'd'};
        std::string error;
        EXPECT_FALSE(encodeWorkbook(c.format, sheet, bytes, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // For .xls the format itself is refused, whatever the cells hold, so no cell is asked for
        // in the message.
        if (c.format != WorkbookFormat::Xls) {
            EXPECT_NE(error.find("cell C2"), std::string::npos) << error;
        }
        EXPECT_EQ(bytesText(bytes), "old") << c.reason;
    }
    // A line feed and a byte that is not UTF-8 are refused in the name as well. Only the two
    // formats that store a sheet name are tried; a .csv file has no place for one.
    for (const char* name : {"Sheet\n1", "Sheet\xFF"}) {
        for (const auto format : {WorkbookFormat::Xlsx, WorkbookFormat::Ods}) {
            std::vector<std::uint8_t> bytes;
            std::string error;
            EXPECT_FALSE(encodeWorkbook(format, WrittenSheet{name, {{1.0}}}, bytes, error));
            EXPECT_NE(error.find("sheet name"), std::string::npos) << error;
        }
    }
}

TEST(SheetWriter, ControlCharactersReadBackWhereTheFormatHoldsThem) {
    test::TempDir dir;
    const WrittenSheet sheet{"Sheet1", {{std::string("a\x01b\x1F")}}};
    // .ods is left out because it refuses control characters, as the test before this one expects.
    for (const FormatCase& format : {kCsv, kXlsx}) {
        const std::string path = dir.file(std::string("control.") + format.name);
        test::writeFile(path, encoded(format.format, sheet));
        SheetCells cells;
        std::string error;
        ASSERT_TRUE(test::readSheetFile(format.format, path, cells, error)) << error;
        EXPECT_EQ(cells.text(1, 'A'), "a\x01b\x1F") << format.name;
    }
}

TEST(OdsWriter, StartsWithTheMimetypeStoredUncompressed) {
    const std::vector<std::uint8_t> bytes =
        encoded(WorkbookFormat::Ods, WrittenSheet{"Sheet1", kTrickyRows});
    const std::string mimeType = "application/vnd.oasis.opendocument.spreadsheet";
    // Guards the fixed offsets below: a local ZIP header of 30 bytes and the 8 letters of
    // "mimetype" put the content at 38.
    ASSERT_GT(bytes.size(), 38 + mimeType.size());
    const auto le16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    EXPECT_EQ(bytesText({bytes.begin(), bytes.begin() + 4}), "PK\x03\x04");
    // Method 0 means stored. With a name of 8 bytes and no extra field, the type text stands
    // readable at offset 38, where programs that identify a file by its first bytes look for it.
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
    // A carriage return with its line feed counts as one line end and reads back as one, while two
    // line feeds stay two. A break at the start or end of the text, or between spaces, must not be
    // lost either.
    const std::vector<Case> cases = {
        {"a\r\nb", "a\nb"}, {"a\rb", "a\nb"}, {"a\n\nb", "a\n\nb"},
        {"a\n", "a\n"},     {"\n a", "\n a"}, {"x \n y", "x \n y"},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        test::writeFile(
            dir.file("lines.ods"),
            encoded(WorkbookFormat::Ods, WrittenSheet{"Sheet1", {{std::string(c.written)}}}));
        // New for each case, so a text left from the case before cannot pass for this one.
        SheetCells cells;
        std::string error;
        ASSERT_TRUE(test::readSheetFile(WorkbookFormat::Ods, dir.file("lines.ods"), cells, error))
            << error;
        EXPECT_EQ(cells.text(1, 'A'), c.read) << "written " << c.written;
    }
}

// A reader that follows the standard collapses runs of spaces in a paragraph and drops those
// at its ends: every space but a lone inner one must be written as text:s.
TEST(OdsWriter, WritesSpacesThatPlainTextWouldLoseAsSpaceElements) {
    struct Case {
        const char* text;
        const char* paragraph;
    };
    // Of three inner spaces the first stays plain and the other two become one element with a
    // count of 2. At the end of a text all three go into the element, and a single space needs no
    // count.
    const std::vector<Case> cases = {
        {"a b", "<text:p>a b</text:p>"},
        {"a ", "<text:p>a<text:s/></text:p>"},
        {"a   ", "<text:p>a<text:s text:c=\"3\"/></text:p>"},
        {" a", "<text:p><text:s/>a</text:p>"},
        {"a   b", "<text:p>a <text:s text:c=\"2\"/>b</text:p>"},
        {"a\tb", "<text:p>a<text:tab/>b</text:p>"},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes =
            encoded(WorkbookFormat::Ods, WrittenSheet{"Sheet1", {{std::string(c.text)}}});
        std::string error;
        const auto archive = ZipArchive::openMemory(bytes, error);
        ASSERT_TRUE(archive) << error;
        std::string content;
        // Looks at the XML itself, since reading the sheet back would show the texts but not how
        // their spaces were written.
        ASSERT_TRUE(archive->read("content.xml", content, error)) << error;
        EXPECT_NE(content.find(c.paragraph), std::string::npos)
            << "\"" << c.text << "\" in " << content;
    }
}

TEST(CsvWriter, QuotesOnlyFieldsThatNeedIt) {
    struct Case {
        WrittenCell cell;
        const char* bytes;
    };
    // A comma, a quote, a carriage return or a line feed calls for quotes; outer spaces and
    // Chinese characters do not. Quotes inside are doubled, so a text of one quote becomes four.
    // Negative zero loses its sign.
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
        // The whole file is compared, so neither a byte order mark nor anything after the one line
        // end may be written.
        EXPECT_EQ(bytesText(encoded(WorkbookFormat::Csv, sheet)), std::string(c.bytes) + "\r\n")
            << "expected " << c.bytes;
    }
}

TEST(CsvWriter, EndsEveryRowWithCrLfAndKeepsEmptyFields) {
    const WrittenSheet sheet{"Sheet1",
                             {{std::string("a"), std::monostate{}, 1.0, std::monostate{}},
                              {},
                              {std::monostate{}, std::string("b")}}};
    // Four cells need three commas even when the last is empty, a row without cells is a bare line
    // end, and a leading empty cell still gets its comma, so every value stays in its column.
    EXPECT_EQ(bytesText(encoded(WorkbookFormat::Csv, sheet)), "a,,1,\r\n\r\n,b\r\n");
    // No rows means no bytes at all, not even a line end.
    EXPECT_TRUE(encoded(WorkbookFormat::Csv, WrittenSheet{}).empty());
}

}  // namespace
}  // namespace bintool
