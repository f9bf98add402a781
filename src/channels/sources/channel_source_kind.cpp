// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sources/channel_source_kind.h"

#include <array>
#include <optional>

#include "channels/enigma2/enigma2_source.h"
#include "image/flash_image.h"
#include "text/input_file.h"
#include "workbook/formats.h"

namespace bintool {

namespace {

// Whether the content is an image's; empty with `unreadable` set when it could not be read.
std::optional<bool> imageByContent(const std::string& path, std::string& unreadable) {
    InputFile file(path);
    if (!file.isOpen()) {
        unreadable = file.error();
        return std::nullopt;
    }
    if (!isAcceptedImageLength(file.length())) {
        return false;
    }
    std::array<std::uint8_t, kTrailerSize> bytes{};
    if (!file.readAt(file.length() - kTrailerSize, bytes)) {
        unreadable = file.error();
        return std::nullopt;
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

}  // namespace

bool isFlashImageFile(const std::string& path) {
    std::string unreadable;
    return imageByContent(path, unreadable).value_or(false);
}

SourceRecognition recogniseChannelSource(const std::string& path) {
    if (isEnigma2Source(path)) {
        return {ChannelSourceKind::Enigma2, {}};
    }
    SourceRecognition recognised;
    if (imageByContent(path, recognised.unreadable).value_or(false)) {
        recognised.kind = ChannelSourceKind::Image;
    }
    return recognised;
}

ChannelSourceKind channelSourceKind(const std::string& path) {
    return recogniseChannelSource(path).kind;
}

std::vector<std::string> channelSourceFiles(const std::string& path, ChannelSourceKind kind) {
    return kind == ChannelSourceKind::Enigma2 ? enigma2SourceFiles(path)
                                              : std::vector<std::string>{path};
}

}  // namespace bintool
