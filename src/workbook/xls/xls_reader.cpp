// SPDX-License-Identifier: GPL-3.0-or-later
#include <gsf/gsf.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "workbook/formats.h"
#include "workbook/gsf_ptr.h"
#include "workbook/xls/biff_workbook.h"
#include "workbook/xls/xls_messages.h"

namespace bintool {
namespace {

// BIFF8 keeps its records in "Workbook", BIFF5 in "Book".
constexpr std::array<const char*, 2> kStreamNames{"Workbook", "Book"};
// Far beyond any channel list; keeps a damaged directory from costing unbounded memory.
constexpr gsf_off_t kMaxStreamSize = gsf_off_t{256} << 20;

// OLE2 stream names compare without regard to case.
GsfPtr<GsfInput> openWorkbookStream(GsfInfile* container) {
    const int children = gsf_infile_num_children(container);
    for (const char* wanted : kStreamNames) {
        for (int i = 0; i < children; ++i) {
            const char* name = gsf_infile_name_by_index(container, i);
            if (name != nullptr && g_ascii_strcasecmp(name, wanted) == 0) {
                return GsfPtr<GsfInput>(gsf_infile_child_by_index(container, i));
            }
        }
    }
    return nullptr;
}

// The stream's bytes: where its blocks lie in a row libgsf hands out the container's own
// memory, otherwise a copy it keeps until the stream goes.
bool readStream(GsfInput* stream, gsf_off_t containerSize, std::span<const std::uint8_t>& bytes,
                std::string& error) {
    const gsf_off_t size = gsf_input_size(stream);
    if (size < 0 || size > containerSize || size > kMaxStreamSize) {
        error = xls_messages::damaged("its workbook stream has an impossible size");
        return false;
    }
    if (size == 0) {
        bytes = {};
        return true;
    }
    const guint8* data = gsf_input_read(stream, static_cast<std::size_t>(size), nullptr);
    if (data == nullptr) {
        error = xls_messages::damaged("its workbook stream cannot be read to the end");
        return false;
    }
    bytes = std::span<const std::uint8_t>(data, static_cast<std::size_t>(size));
    return true;
}

}  // namespace

bool readXlsSheet(std::span<const std::uint8_t> file, SheetCells& cells, std::string& error) {
    initGsfOnce();
    GsfPtr<GsfInput> input(
        gsf_input_memory_new(file.data(), static_cast<gsf_off_t>(file.size()), FALSE));
    GError* rawError = nullptr;
    GsfPtr<GsfInfile> container(input ? gsf_infile_msole_new(input.get(), &rawError) : nullptr);
    GErrorPtr containerError(rawError);
    if (!container) {
        error = xls_messages::kNotXls;
        return false;
    }
    GsfPtr<GsfInput> stream = openWorkbookStream(container.get());
    if (!stream) {
        error = xls_messages::kNotXls;
        return false;
    }
    std::span<const std::uint8_t> bytes;
    if (!readStream(stream.get(), static_cast<gsf_off_t>(file.size()), bytes, error)) {
        return false;
    }
    return readBiffWorkbook(bytes, cells, error);
}

}  // namespace bintool
