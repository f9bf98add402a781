// SPDX-License-Identifier: GPL-3.0-or-later
// The BIFF records of a .xls workbook stream alone, without the OLE2 container around them.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "workbook/xls/biff_workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bintool::SheetCells cells;
    std::string error;
    if (!bintool::readBiffWorkbook(std::span(data, size), cells, error) && error.empty()) {
        std::abort();  // a refusal must say why
    }
    return 0;
}
