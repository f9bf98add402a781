/*
 * Tells a workbook's format from its first eight bytes, and from its name only when they match no
 * known signature. A ZIP container is handed on for a closer look, and that answer is final.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

#include "text/input_file.h"
#include "workbook/formats.h"

namespace bintool {
namespace {

constexpr std::array<std::uint8_t, 8> kOle2Signature{0xD0, 0xCF, 0x11, 0xE0,
                                                     0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::array<std::uint8_t, 4> kZipSignature{'P', 'K', 0x03, 0x04};

bool hasCsvExtension(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".csv";
}

}  // namespace

WorkbookFormat detectWorkbookFormat(const std::string& path) {
    InputFile file(path);
    std::array<std::uint8_t, 8> head{};
    // A file under eight bytes, such as a,b with a line end, skips the signatures and can still be
    // Csv by its extension.
    if (file.isOpen() && file.length() >= head.size() && file.readAt(0, head)) {
        if (head == kOle2Signature) {
            return WorkbookFormat::Xls;
        }
        if (std::equal(kZipSignature.begin(), kZipSignature.end(), head.begin())) {
            return detectZipWorkbookFormat(path);
        }
    }
    return hasCsvExtension(path) ? WorkbookFormat::Csv : WorkbookFormat::Unknown;
}

}  // namespace bintool
