// A whole .xls file: the OLE2 container (libgsf), its workbook stream, then the records.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "fuzz_file.h"
#include "import/spreadsheet/formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bintool::fuzz::MemoryFile file(std::span(data, size));
    bintool::SheetCells cells;
    std::string error;
    if (!bintool::readXlsSheet(file.path(), cells, error) && error.empty()) {
        std::abort();
    }
    return 0;
}
