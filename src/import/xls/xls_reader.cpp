/*
 * Refuses every .xls path with an error, leaving the cells untouched.
 */
#include "import/spreadsheet/formats.h"

namespace bintool {

bool readXlsSheet(const std::string&, SheetCells&, std::string& error) {
    error = "reading .xls workbooks is not available yet";
    return false;
}

}  // namespace bintool
