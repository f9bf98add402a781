#pragma once
// One reader per workbook format. Each fills `cells` from the sheet named "Sheet1" (wherever
// it stands among the sheets) with texts per cell_text.h, converted to code page 936, and
// returns true; or returns false with `error` set to a short reason for the user.

#include <string>

#include "workbook/sheet_cells.h"

namespace bintool {

bool readXlsSheet(const std::string& path, SheetCells& cells, std::string& error);
bool readXlsxSheet(const std::string& path, SheetCells& cells, std::string& error);
bool readOdsSheet(const std::string& path, SheetCells& cells, std::string& error);
bool readCsvSheet(const std::string& path, SheetCells& cells, std::string& error);

enum class WorkbookFormat { Xls, Xlsx, Ods, Csv, Unknown };
// By content: the OLE2 signature, a ZIP holding xl/workbook.xml or an OpenDocument
// spreadsheet; otherwise .csv by its name.
WorkbookFormat detectWorkbookFormat(const std::string& path);

}  // namespace bintool

namespace bintool {
// For a ZIP container: Xlsx, Ods or Unknown by the parts it holds.
WorkbookFormat detectZipWorkbookFormat(const std::string& path);
}  // namespace bintool
