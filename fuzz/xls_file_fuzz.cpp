// SPDX-License-Identifier: GPL-3.0-or-later
// A whole .xls file: the OLE2 container (libgsf), its workbook stream, then the records.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "workbook/formats.h"

// libgsf 1.14.50 leaks a directory entry of a damaged OLE2 directory inside
// gsf_infile_msole_new; the suppression needs whole stacks, as libglib has no frame pointers.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:gsf_infile_msole_new\n";
}
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bintool::SheetCells cells;
    std::string error;
    if (!bintool::readXlsSheet(std::span(data, size), cells, error) && error.empty()) {
        std::abort();
    }
    return 0;
}
