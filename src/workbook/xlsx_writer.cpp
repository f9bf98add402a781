#include <unistd.h>
#include <xlsxwriter.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "workbook/cell_text.h"
#include "workbook/sheet_encoders.h"
#include "workbook/zipxml/cell_sink.h"

namespace bintool {
namespace {

// libxlsxwriter (Debian 12) writes only to a named file: a private one, always removed.
class TempFile {
public:
    TempFile() {
        std::error_code ec;
        const auto dir = std::filesystem::temp_directory_path(ec);
        dir_ = ec ? "/tmp" : dir.string();
        std::string pattern = dir_ + "/bintool-export-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0) {
            ::close(fd);
            path_ = std::move(pattern);
        }
    }
    ~TempFile() {
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool created() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::string path_;
};

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};
using WorkbookPtr = std::unique_ptr<lxw_workbook, WorkbookCloser>;

// libxlsxwriter keeps "_x" sequences as written, and readers take "_xHHHH_" for an
// escaped character: escape the underscore so such a text reads back as written.
std::string escapedUnderscores(const std::string& text) {
    if (text.find("_x") == std::string::npos) {
        return text;
    }
    std::string escaped;
    escaped.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "_x") == 0) {
            escaped += "_x005F_";
        } else {
            escaped += text[i];
        }
    }
    return escaped;
}

lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column,
                    const WrittenCell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) {
        return text->empty() ? LXW_NO_ERROR
                             : worksheet_write_string(sheet, row, column,
                                                      escapedUnderscores(*text).c_str(), nullptr);
    }
    if (const auto* number = std::get_if<double>(&cell)) {
        // The file format has no infinity or NaN; write what a reader shows for them.
        return std::isfinite(*number)
                   ? worksheet_write_number(sheet, row, column, *number, nullptr)
                   : worksheet_write_string(sheet, row, column, numberCellText(*number).c_str(),
                                            nullptr);
    }
    return LXW_NO_ERROR;
}

bool readBack(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad() && !bytes.empty();
}

}  // namespace

bool encodeXlsx(const WrittenSheet& sheet, std::vector<std::uint8_t>& bytes, std::string& error) {
    TempFile file;
    if (!file.created()) {
        error = "the .xlsx file cannot be made: no temporary file in " + file.dir();
        return false;
    }
    std::string tmpdir = file.dir();
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    WorkbookPtr workbook(workbook_new_opt(file.path().c_str(), &options));
    if (!workbook) {
        error = "the .xlsx file cannot be made: out of memory";
        return false;
    }
    if (workbook_validate_sheet_name(workbook.get(), sheet.name.c_str()) != LXW_NO_ERROR) {
        error = "the sheet name \"" + sheet.name + "\" cannot be used in an .xlsx file";
        return false;
    }
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook.get(), sheet.name.c_str());
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        for (std::size_t column = 0; column < sheet.rows[row].size(); ++column) {
            const lxw_error result =
                row > LXW_ROW_MAX - 1 || column > LXW_COL_MAX - 1
                    ? LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE
                    : writeCell(worksheet, static_cast<lxw_row_t>(row),
                                static_cast<lxw_col_t>(column), sheet.rows[row][column]);
            if (result != LXW_NO_ERROR) {
                error = "cell " + cellName(row + 1, column) +
                        " cannot be written to .xlsx: " + lxw_strerror(result);
                return false;
            }
        }
    }
    if (const lxw_error result = workbook_close(workbook.release()); result != LXW_NO_ERROR) {
        error = std::string("the .xlsx file cannot be made: ") + lxw_strerror(result);
        return false;
    }
    std::vector<std::uint8_t> written;
    if (!readBack(file.path(), written)) {
        error = "the .xlsx file cannot be made: its temporary file " + file.path() +
                " could not be read";
        return false;
    }
    bytes = std::move(written);
    return true;
}

}  // namespace bintool
