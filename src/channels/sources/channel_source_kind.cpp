// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sources/channel_source_kind.h"

#include <array>

#include "channels/enigma2/enigma2_source.h"
#include "image/flash_image.h"
#include "text/input_file.h"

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
    const ImageTrailer trailer = ImageTrailer::decode(bytes);
    return trailer.fontStart <= trailer.fontEnd && trailer.fontEnd <= trailer.logoStart &&
           trailer.logoStart <= file.length() - kImageTailSize;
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
