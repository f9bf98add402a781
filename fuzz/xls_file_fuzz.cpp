// SPDX-License-Identifier: GPL-3.0-or-later
// A whole .xls file: the OLE2 container, its workbook stream, then the records.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "workbook/formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bintool::SheetCells cells;
    std::string error;
    if (!bintool::readXlsSheet(std::span(data, size), cells, error) && error.empty()) {
        std::abort();
    }
    return 0;
}
