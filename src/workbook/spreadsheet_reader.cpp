// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/spreadsheet_reader.h"

#include "text/display_path.h"
#include "workbook/workbook_file.h"

namespace bintool {

// Opens a workbook by detecting its format and handing it to the matching sheet reader. The old
// cells and error are cleared first, and the new cells are filled in a local object that replaces
// the member only on success. A failed open therefore leaves an empty sheet in the requested
// shape, not a half-read one.
bool SpreadsheetReader::open(const std::string& path, SheetRequest request) {
    cells_ = SheetCells(request);
    error_.clear();
    isOpen_ = false;
    InputFile file(path);
    if (!file.isOpen()) {
        error_ = file.error();
        return false;
    }
    WorkbookFile workbook;
    if (!readWorkbookFile(file, path, workbook, error_)) {
        return false;
    }
    SheetCells cells(request);
    bool ok = false;
    switch (workbook.format) {
        case WorkbookFormat::Xls:
            ok = readXlsSheet(workbook.bytes, cells, error_);
            break;
        case WorkbookFormat::Xlsx:
            ok = readXlsxSheet(workbook.bytes, cells, error_);
            break;
        case WorkbookFormat::Ods:
            ok = readOdsSheet(workbook.bytes, cells, error_);
            break;
        case WorkbookFormat::Csv:
            // Takes the file itself, as workbook.bytes is filled only for the container formats.
            ok = readCsvSheet(file, cells, error_);
            break;
        case WorkbookFormat::Unknown:
            error_ = "\"" + displayPath(path) +
                     "\" is not a workbook this tool can read (.xls, .xlsx, .ods or .csv).";
            break;
    }
    if (ok) {
        cells_ = std::move(cells);
    }
    isOpen_ = ok;
    return ok;
}

}  // namespace bintool
