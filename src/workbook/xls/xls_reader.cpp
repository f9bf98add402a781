#include <gsf/gsf.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/display_path.h"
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
constexpr std::size_t kReadChunk = 1 << 16;

void initGsfOnce() {
    static const bool initialised = [] {
        gsf_init();
        return true;
    }();
    (void)initialised;
}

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

bool readStream(GsfInput* stream, gsf_off_t containerSize, std::vector<std::uint8_t>& bytes,
                std::string& error) {
    const gsf_off_t size = gsf_input_size(stream);
    if (size < 0 || size > containerSize || size > kMaxStreamSize) {
        error = xls_messages::damaged("its workbook stream has an impossible size");
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t n = std::min(kReadChunk, bytes.size() - done);
        if (gsf_input_read(stream, n, bytes.data() + done) == nullptr) {
            error = xls_messages::damaged("its workbook stream cannot be read to the end");
            return false;
        }
        done += n;
    }
    return true;
}

}  // namespace

bool readXlsSheet(const std::string& path, SheetCells& cells, std::string& error) {
    initGsfOnce();
    GError* rawError = nullptr;
    GsfPtr<GsfInput> file(gsf_input_stdio_new(path.c_str(), &rawError));
    GErrorPtr fileError(rawError);
    if (!file) {
        error = std::string(xls_messages::kNotXls);
        if (fileError && fileError->message != nullptr) {
            error += ": " + displayPath(fileError->message);
        }
        return false;
    }
    rawError = nullptr;
    GsfPtr<GsfInfile> container(gsf_infile_msole_new(file.get(), &rawError));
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
    std::vector<std::uint8_t> bytes;
    if (!readStream(stream.get(), gsf_input_size(file.get()), bytes, error)) {
        return false;
    }
    return readBiffWorkbook(bytes, cells, error);
}

}  // namespace bintool
