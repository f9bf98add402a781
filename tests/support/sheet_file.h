// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A workbook file on disk read by one format's reader, handed the file as the workbook layer
// hands it: a .csv open, any other format whole in memory.

#include <cstdint>
#include <string>
#include <vector>

#include "text/input_file.h"
#include "workbook/formats.h"

namespace bintool::test {

inline bool readSheetFile(WorkbookFormat format, const std::string& path, SheetCells& cells,
                          std::string& error) {
    InputFile file(path);
    if (!file.isOpen()) {
        error = file.error();
        return false;
    }
    if (format == WorkbookFormat::Csv) {
        return readCsvSheet(file, cells, error);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.length()));
    if (!file.readAt(0, bytes)) {
        error = file.error();
        return false;
    }
    switch (format) {
        case WorkbookFormat::Xls:
            return readXlsSheet(bytes, cells, error);
        case WorkbookFormat::Xlsx:
            return readXlsxSheet(bytes, cells, error);
        case WorkbookFormat::Ods:
            return readOdsSheet(bytes, cells, error);
        default:
            error = "no reader for this format";
            return false;
    }
}

}  // namespace bintool::test
