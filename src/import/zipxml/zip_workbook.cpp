/*
 * Reports every zip workbook as an unknown format, and refuses .xlsx and .ods paths with an error,
 * leaving the cells untouched.
 */
#include "import/spreadsheet/formats.h"

namespace bintool {

WorkbookFormat detectZipWorkbookFormat(const std::string&) { return WorkbookFormat::Unknown; }

bool readXlsxSheet(const std::string&, SheetCells&, std::string& error) {
    error = "reading .xlsx workbooks is not available yet";
    return false;
}

bool readOdsSheet(const std::string&, SheetCells&, std::string& error) {
    error = "reading .ods workbooks is not available yet";
    return false;
}

}  // namespace bintool
