/*
 * Detects a workbook's format, hands the path to the matching reader and keeps the cells only when
 * that reader succeeds.
 */
#include "import/spreadsheet_reader.h"

#include "import/spreadsheet/formats.h"
#include "text/input_file.h"

namespace bintool {

bool SpreadsheetReader::open(const std::string& path) {
    // Cleared first, so a failed open leaves no cells from an earlier file.
    cells_ = SheetCells{};
    error_.clear();
    {
        // A file that cannot be opened reports its own reason here, not an unknown format.
        InputFile probe(path);
        if (!probe.isOpen()) {
            error_ = probe.error();
            return false;
        }
    }
    SheetCells cells;
    bool ok = false;
    switch (detectWorkbookFormat(path)) {
        case WorkbookFormat::Xls: ok = readXlsSheet(path, cells, error_); break;
        case WorkbookFormat::Xlsx: ok = readXlsxSheet(path, cells, error_); break;
        case WorkbookFormat::Ods: ok = readOdsSheet(path, cells, error_); break;
        case WorkbookFormat::Csv: ok = readCsvSheet(path, cells, error_); break;
        case WorkbookFormat::Unknown:
            error_ = "\"" + path +
                     "\" is not a workbook this tool can read (.xls, .xlsx, .ods or .csv).";
            break;
    }
    if (ok) {
        cells_ = std::move(cells);
    }
    return ok;
}

}  // namespace bintool
