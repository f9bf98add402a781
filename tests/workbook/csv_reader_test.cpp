// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "support/sheet_file.h"
#include "support/temp_dir.h"
#include "workbook/formats.h"

namespace bintool {
namespace {

// Writes .csv files into a temporary directory and reads them back through readSheetFile, so
// reading the file and parsing it are tested together. A successful read is judged by the cells, a
// failed one by the message left in error. The cases cover the byte order mark, a file larger than
// the read buffer, a missing file and an unclosed quote.
TEST(CsvReader, SkipsTheByteOrderMarkOnlyAtTheStart) {
    test::TempDir dir;
    test::writeFile(dir.file("bom.csv"), std::string("\xEF\xBB\xBFName,\xEF\xBB\xBFx\r\n"));
    SheetCells cells;
    std::string error;
    ASSERT_TRUE(test::readSheetFile(WorkbookFormat::Csv, dir.file("bom.csv"), cells, error))
        << error;
    EXPECT_EQ(cells.text(1, 'A'), "Name");
    EXPECT_EQ(cells.text(1, 'B'), "\xEF\xBB\xBFx");  // only the file's first one is a BOM
}

TEST(CsvReader, ReadsPastItsReadBuffer) {
    // Rows longer than one read chunk, with a quoted line break across chunk borders.
    std::string text;
    // Three fillers make each row longer than 90,000 bytes. The CR LF in the first field is
    // quoted, so it stays in the cell's text and the four records give exactly four rows.
    const std::string filler(30000, 'f');
    for (int row = 1; row <= 4; ++row) {
        text += "\"r" + std::to_string(row) + "\r\n\",," + filler + "," + filler + "," + filler +
                "\r\n";
    }
    test::TempDir dir;
    test::writeFile(dir.file("big.csv"), text);
    SheetCells cells;
    std::string error;
    ASSERT_TRUE(test::readSheetFile(WorkbookFormat::Csv, dir.file("big.csv"), cells, error))
        << error;
    EXPECT_EQ(cells.rowCount(), 4u);
    EXPECT_EQ(cells.text(4, 'A'), "r4\r\n");
    // Column B is empty, so the third filler is in E; comparing it whole shows that no bytes were
    // lost or doubled at a chunk border.
    EXPECT_EQ(cells.text(4, 'E'), filler);
}

TEST(CsvReader, FailuresNameTheReason) {
    test::TempDir dir;
    SheetCells cells;
    std::string error;
    // A file that cannot be opened must be named in the message, while a parse error gives the
    // cell.
    EXPECT_FALSE(test::readSheetFile(WorkbookFormat::Csv, dir.file("missing.csv"), cells, error));
    EXPECT_NE(error.find("missing.csv"), std::string::npos) << error;

    test::writeFile(dir.file("open.csv"), std::string("\"no end"));
    EXPECT_FALSE(test::readSheetFile(WorkbookFormat::Csv, dir.file("open.csv"), cells, error));
    EXPECT_EQ(error, "the .csv file cannot be read: it ends inside the quoted cell A1");
}

}  // namespace
}  // namespace bintool
