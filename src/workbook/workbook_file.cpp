// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/workbook_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

#include "text/display_path.h"

namespace bintool {
namespace {

// Decides a workbook's format from its first 8 bytes, and by its name only when no signature
// matches. Containers are then loaded whole, within a size limit, while a .csv is left unread for
// its own reader. detectWorkbookFormat runs the same path and keeps just the format.
constexpr std::array<std::uint8_t, 8> kOle2Signature{0xD0, 0xCF, 0x11, 0xE0,
                                                     0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::array<std::uint8_t, 4> kZipSignature{'P', 'K', 0x03, 0x04};

bool hasCsvExtension(const std::string& path) {
    // For a shorter path the subtraction below would wrap around and substr would throw.
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".csv";
}

bool readWhole(InputFile& file, const std::string& path, ReadBuffer& bytes, std::string& error) {
    // Tested before the buffer is sized, so an oversized file costs no memory. Exactly 256 MiB
    // still passes.
    if (file.length() > kMaxContainerFileBytes) {
        error = "\"" + displayPath(path) + "\" is larger than " +
                std::to_string(kMaxContainerFileBytes >> 20) + " MiB, too large for a workbook.";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(file.length()));
    if (!file.readAt(0, bytes)) {
        error = file.error();
        return false;
    }
    return true;
}

}  // namespace

bool readWorkbookFile(InputFile& file, const std::string& path, WorkbookFile& out,
                      std::string& error) {
    out = WorkbookFile{};
    std::array<std::uint8_t, 8> head{};
    // A file under 8 bytes skips the signatures, so an empty .csv is still taken by its name.
    if (file.length() >= head.size()) {
        if (!file.readAt(0, head)) {
            error = file.error();
            return false;
        }
        const bool zip = std::equal(kZipSignature.begin(), kZipSignature.end(), head.begin());
        if (head == kOle2Signature || zip) {
            if (!readWhole(file, path, out.bytes, error)) {
                return false;
            }
            // A ZIP of some other kind comes out as Unknown with true returned: the read worked,
            // and the caller has to check the format.
            out.format = zip ? detectZipWorkbookFormat(out.bytes) : WorkbookFormat::Xls;
            return true;
        }
    }
    out.format = hasCsvExtension(path) ? WorkbookFormat::Csv : WorkbookFormat::Unknown;
    return true;
}

WorkbookFormat detectWorkbookFormat(const std::string& path) {
    InputFile file(path);
    WorkbookFile workbook;
    std::string ignored;
    return file.isOpen() && readWorkbookFile(file, path, workbook, ignored)
               ? workbook.format
               : WorkbookFormat::Unknown;
}

}  // namespace bintool
