// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The .xlsx and .ods readers over an archive already open, so bytes in memory read the same
// way as a file.

#include <string>

#include "workbook/formats.h"
#include "workbook/sheet_cells.h"
#include "workbook/zipxml/zip_archive.h"

namespace bintool {

// Xlsx, Ods or Unknown by the parts the archive holds.
WorkbookFormat detectArchiveFormat(const ZipArchive& archive);
bool readXlsxArchive(const ZipArchive& archive, SheetCells& cells, std::string& error);
bool readOdsArchive(const ZipArchive& archive, SheetCells& cells, std::string& error);

}  // namespace bintool
