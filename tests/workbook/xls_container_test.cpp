// SPDX-License-Identifier: GPL-3.0-or-later
// The OLE2 container around the workbook stream: which stream is read, and what is not an
// .xls file at all.

#include <gsf/gsf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/sheet_file.h"
#include "support/temp_dir.h"
#include "workbook/formats.h"
#include "workbook/gsf_ptr.h"

namespace bintool {
namespace {

const std::string kValuesXls = std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/xls/values.xls";
const std::string kNotXls = "the file is not a readable .xls workbook";

std::vector<std::uint8_t> workbookStreamOf(const std::string& path) {
    GsfPtr<GsfInput> file(gsf_input_stdio_new(path.c_str(), nullptr));
    GsfPtr<GsfInfile> container(file ? gsf_infile_msole_new(file.get(), nullptr) : nullptr);
    GsfPtr<GsfInput> stream(container ? gsf_infile_child_by_name(container.get(), "Workbook")
                                      : nullptr);
    if (!stream) {
        ADD_FAILURE() << "no Workbook stream in " << path;
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(gsf_input_size(stream.get())));
    EXPECT_NE(gsf_input_read(stream.get(), bytes.size(), bytes.data()), nullptr);
    return bytes;
}

void writeContainer(const std::string& path, const char* streamName,
                    const std::vector<std::uint8_t>& bytes) {
    GsfPtr<GsfOutput> file(gsf_output_stdio_new(path.c_str(), nullptr));
    ASSERT_TRUE(file);
    GsfPtr<GsfOutfile> container(gsf_outfile_msole_new(file.get()));
    GsfPtr<GsfOutput> stream(gsf_outfile_new_child(container.get(), streamName, FALSE));
    ASSERT_TRUE(gsf_output_write(stream.get(), bytes.size(), bytes.data()));
    ASSERT_TRUE(gsf_output_close(stream.get()));
    // Closing the container closes the file too.
    ASSERT_TRUE(gsf_output_close(GSF_OUTPUT(container.get())));
}

void expectSameCells(const SheetCells& a, const SheetCells& b) {
    ASSERT_EQ(a.rowCount(), b.rowCount());
    for (std::uint32_t row = 1; row <= a.rowCount(); ++row) {
        for (unsigned column = 0; column < kSheetColumns; ++column) {
            EXPECT_EQ(a.text(row, column), b.text(row, column));
        }
    }
}

TEST(XlsContainer, ReadsTheWorkbookStreamByAnyOfItsNames) {
    SheetCells original;
    std::string error;
    ASSERT_TRUE(test::readSheetFile(WorkbookFormat::Xls, kValuesXls, original, error)) << error;
    const auto stream = workbookStreamOf(kValuesXls);
    test::TempDir dir;
    for (const char* name : {"Workbook", "Book", "WORKBOOK"}) {
        writeContainer(dir.file("copy.xls"), name, stream);
        SheetCells cells;
        ASSERT_TRUE(test::readSheetFile(WorkbookFormat::Xls, dir.file("copy.xls"), cells, error))
            << name << ": " << error;
        expectSameCells(cells, original);
    }
}

TEST(XlsContainer, RefusesFilesWithoutAWorkbook) {
    test::TempDir dir;
    writeContainer(dir.file("other.xls"), "WordDocument", workbookStreamOf(kValuesXls));
    writeContainer(dir.file("empty_stream.xls"), "Workbook", {});
    test::writeFile(dir.file("text.xls"), std::string("Name,Freq\r\n"));
    for (const char* name : {"other.xls", "empty_stream.xls", "text.xls"}) {
        SheetCells cells;
        std::string error;
        EXPECT_FALSE(test::readSheetFile(WorkbookFormat::Xls, dir.file(name), cells, error))
            << name;
        EXPECT_EQ(error, kNotXls) << name;
    }
}

}  // namespace
}  // namespace bintool
