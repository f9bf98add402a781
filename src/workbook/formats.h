// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One reader per workbook format. Each fills `cells` from the sheet named "Sheet1" (wherever
// it stands among the sheets) with texts per cell_text.h, in the form the cells ask for, and
// returns true; or returns false with `error` set to a short reason for the user.

#include <cstdint>
#include <span>
#include <string>

#include "workbook/sheet_cells.h"

namespace bintool {

class InputFile;

// The container formats are read from the whole file in memory: their readers seek at random.
bool readXlsSheet(std::span<const std::uint8_t> file, SheetCells& cells, std::string& error);
bool readXlsxSheet(std::span<const std::uint8_t> file, SheetCells& cells, std::string& error);
bool readOdsSheet(std::span<const std::uint8_t> file, SheetCells& cells, std::string& error);
// A .csv is read in chunks: only the kept rows matter, however long the file is.
bool readCsvSheet(InputFile& file, SheetCells& cells, std::string& error);

enum class WorkbookFormat { Xls, Xlsx, Ods, Csv, Unknown };
// By content: the OLE2 signature, a ZIP holding xl/workbook.xml or an OpenDocument
// spreadsheet; otherwise .csv by its name. Unknown as well when the file cannot be read.
WorkbookFormat detectWorkbookFormat(const std::string& path);

// For a ZIP container: Xlsx, Ods or Unknown by the parts it holds.
WorkbookFormat detectZipWorkbookFormat(std::span<const std::uint8_t> file);

}  // namespace bintool
