// SPDX-License-Identifier: GPL-3.0-or-later
// The .csv parser fed the input whole and in pieces of a size the input picks: the pieces
// must not change a single cell or the verdict. Then the same bytes as a file.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "fuzz_file.h"
#include "text/input_file.h"
#include "workbook/csv/csv_parser.h"
#include "workbook/formats.h"

namespace {

using namespace bintool;

// Parses the same text twice, in one feed and in small pieces, and aborts unless verdict, error
// text and cells agree, which tests what the parser remembers between feeds. Parsed holds the
// result of one run for that comparison. The bytes then go through readCsvSheet from a memory
// file, where a refusal must carry an error text.
struct Parsed {
    SheetCells cells;
    bool ok = false;
    std::string error;
};

Parsed parse(std::string_view text, std::size_t piece) {
    Parsed p;
    CsvParser parser(p.cells);
    // A refused feed ends the loop, but finish() still runs, so both runs get their verdict the
    // same way. piece must be at least 1 or the loop would not advance.
    for (std::size_t at = 0; at < text.size(); at += piece) {
        if (!parser.feed(text.substr(at, piece))) {
            break;
        }
    }
    p.ok = parser.finish();
    p.error = parser.error();
    return p;
}

bool sameCells(const SheetCells& a, const SheetCells& b) {
    // Going to the larger count compares a row that only one side has.
    const std::uint32_t rows = std::max(a.rowCount(), b.rowCount());
    for (std::uint32_t row = 1; row <= rows; ++row) {
        for (unsigned column = 0; column < kSheetColumns; ++column) {
            if (a.text(row, column) != b.text(row, column)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // Gives 1 to 7: a first byte of 9 makes pieces of 9 % 7 + 1 = 3 bytes.
    const std::size_t piece = data[0] % 7 + 1;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Parsed whole = parse(text, std::max<std::size_t>(text.size(), 1));
    const Parsed pieces = parse(text, piece);
    if (whole.ok != pieces.ok || whole.error != pieces.error ||
        (!whole.ok && whole.error.empty()) || !sameCells(whole.cells, pieces.cells)) {
        std::abort();
    }

    const fuzz::MemoryFile file(std::span(data + 1, size - 1));
    InputFile input(file.path());
    SheetCells cells;
    std::string error;
    if (!readCsvSheet(input, cells, error) && error.empty()) {
        std::abort();
    }
    return 0;
}
