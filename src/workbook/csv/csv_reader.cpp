// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/input_file.h"
#include "workbook/csv/csv_parser.h"
#include "workbook/formats.h"

namespace bintool {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::size_t kReadChunk = 1 << 16;

}  // namespace

// Reads the file in chunks and feeds them on, so memory use does not grow with the file's length
// through this buffer.
bool readCsvSheet(InputFile& file, SheetCells& cells, std::string& error) {
    CsvParser parser(cells);
    std::vector<std::uint8_t> buffer(kReadChunk);
    for (std::uint64_t offset = 0; offset < file.length();) {
        // The last chunk is shorter: 100,000 bytes are read as 65,536 and 34,464.
        const auto n = static_cast<std::size_t>(
            std::min<std::uint64_t>(buffer.size(), file.length() - offset));
        const std::span<std::uint8_t> chunk(buffer.data(), n);
        if (!file.readAt(offset, chunk)) {
            error = file.error();
            return false;
        }
        std::string_view text(reinterpret_cast<const char*>(chunk.data()), chunk.size());
        // Only at the very start is this a mark. Left in, it would join the first cell's text and
        // keep a quote after it from opening a quoted field.
        if (offset == 0 && text.starts_with(kUtf8Bom)) {
            text.remove_prefix(kUtf8Bom.size());
        }
        offset += n;
        // False means either refused or nothing more wanted; finish() below tells the two apart.
        if (!parser.feed(text)) {
            break;
        }
    }
    if (!parser.finish()) {
        error = parser.error();
        return false;
    }
    return true;
}

}  // namespace bintool
