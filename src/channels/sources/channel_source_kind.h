// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a channel source is, told by its content in this one place: Enigma2 settings, a flash
// image, or a channel workbook.

#include <string>
#include <vector>

namespace bintool {

enum class ChannelSourceKind {
    Workbook,  // .xls, .xlsx, .ods, .csv: whatever is neither of the others
    Image,     // a flash image: its channel database
    Enigma2,   // a settings folder, a lamedb or lamedb5 file, a settings pack
};

// An image is exactly kSmallImageLength or kLargeImageLength bytes, its trailer's words point
// inside it, and it carries no workbook's signature.
bool isFlashImageFile(const std::string& path);

struct SourceRecognition {
    ChannelSourceKind kind = ChannelSourceKind::Workbook;
    // Why the file could not be read to tell (a message naming it); empty when it was read.
    std::string unreadable;
};
SourceRecognition recogniseChannelSource(const std::string& path);

// The kind alone; a file that could not be read counts as a workbook.
ChannelSourceKind channelSourceKind(const std::string& path);

// The files a source of that kind reads, for the checks on what a command may write: the file
// itself, or every file of Enigma2 settings (see enigma2SourceFiles).
std::vector<std::string> channelSourceFiles(const std::string& path, ChannelSourceKind kind);

}  // namespace bintool
