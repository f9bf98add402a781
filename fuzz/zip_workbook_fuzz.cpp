// SPDX-License-Identifier: GPL-3.0-or-later
// A ZIP container read as .xlsx and as .ods, whatever detection says, so either reader meets
// every package the fuzzer builds; then the whole path a user's file takes.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "fuzz_file.h"
#include "workbook/spreadsheet_reader.h"
#include "workbook/zipxml/zip_workbook_reader.h"

namespace {

using namespace bintool;

template <typename Read>
void expectReason(Read read, const ZipArchive& archive) {
    SheetCells cells;
    std::string error;
    if (!read(archive, cells, error) && error.empty()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    const auto archive = ZipArchive::openMemory(bytes, error);
    if (!archive) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    (void)detectArchiveFormat(*archive);
    expectReason(readXlsxArchive, *archive);
    expectReason(readOdsArchive, *archive);

    const fuzz::MemoryFile file(bytes);
    SpreadsheetReader reader;
    if (!reader.open(file.path()) && reader.error().empty()) {
        std::abort();
    }
    return 0;
}
