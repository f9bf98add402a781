/*
 * Refuses every .csv path with an error, leaving the cells untouched.
 */
#include "import/spreadsheet/formats.h"

namespace bintool {

bool readCsvSheet(const std::string&, SheetCells&, std::string& error) {
    error = "reading .csv files is not available yet";
    return false;
}

}  // namespace bintool
