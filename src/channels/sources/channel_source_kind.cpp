// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sources/channel_source_kind.h"

#include <array>

#include "channels/enigma2/enigma2_source.h"
#include "image/flash_image.h"
#include "text/input_file.h"
#include "workbook/formats.h"

namespace bintool {

bool isFlashImageFile(const std::string& path) {
    InputFile file(path);
    if (!file.isOpen() || !isAcceptedImageLength(file.length())) {
        return false;
    }
    std::array<std::uint8_t, kTrailerSize> bytes{};
    if (!file.readAt(file.length() - kTrailerSize, bytes)) {
        return false;
    }
    // Words that point inside the image; those of a text file never do. A region they make
    // odd is the decoder's to warn of, as for any image.
    const ImageTrailer trailer = ImageTrailer::decode(bytes);
    if (trailer.fontStart > file.length() || trailer.fontEnd > file.length() ||
        trailer.logoStart > file.length()) {
        return false;
    }
    // An .xls is made of 512-byte sectors and may end in zeros: its signature tells it apart.
    const WorkbookFormat format = detectWorkbookFormat(path);
    return format != WorkbookFormat::Xls && format != WorkbookFormat::Xlsx &&
           format != WorkbookFormat::Ods;
}

ChannelSourceKind channelSourceKind(const std::string& path) {
    if (isEnigma2Source(path)) {
        return ChannelSourceKind::Enigma2;
    }
    return isFlashImageFile(path) ? ChannelSourceKind::Image : ChannelSourceKind::Workbook;
}

std::vector<std::string> channelSourceFiles(const std::string& path, ChannelSourceKind kind) {
    return kind == ChannelSourceKind::Enigma2 ? enigma2SourceFiles(path)
                                              : std::vector<std::string>{path};
}

}  // namespace bintool
