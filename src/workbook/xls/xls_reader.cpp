// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/formats.h"
#include "workbook/xls/biff_workbook.h"
#include "workbook/xls/compound_file.h"
#include "workbook/xls/xls_messages.h"

namespace bintool {
namespace {

// BIFF8 keeps its records in "Workbook", BIFF5 in "Book".
constexpr std::array<std::string_view, 2> kStreamNames{"Workbook", "Book"};
// Far beyond any channel list; keeps a damaged directory from costing unbounded memory.
constexpr std::uint64_t kMaxStreamSize = std::uint64_t{256} << 20;

std::optional<CompoundFile::Stream> findWorkbookStream(const CompoundFile& container) {
    for (const std::string_view name : kStreamNames) {
        if (auto stream = container.findStream(name)) {
            return stream;
        }
    }
    return std::nullopt;
}

}  // namespace

bool readXlsSheet(std::span<const std::uint8_t> file, SheetCells& cells, std::string& error) {
    const auto container = CompoundFile::open(file);
    const auto stream = container ? findWorkbookStream(*container) : std::nullopt;
    if (!stream) {
        error = xls_messages::kNotXls;
        return false;
    }
    if (stream->size > file.size() || stream->size > kMaxStreamSize) {
        error = xls_messages::damaged("its workbook stream has an impossible size");
        return false;
    }
    // Holds the stream only where its sectors do not lie in a row in the file.
    std::vector<std::uint8_t> buffer;
    const auto bytes = container->read(*stream, buffer);
    if (!bytes) {
        error = xls_messages::damaged("its workbook stream cannot be read to the end");
        return false;
    }
    return readBiffWorkbook(*bytes, cells, error);
}

}  // namespace bintool
