// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files one compose names may not overlap where writing one would destroy another.

#include <string>
#include <string_view>
#include <vector>

#include "channels/sources/channel_source_kind.h"
#include "text/outcome.h"

namespace bintool {

// The paths a compose is given; empty: not given.
struct ComposeFiles {
    std::string source;
    std::string output;
    std::string logo;
    std::string font;
    std::string workbook;  // the channel source: a workbook, an image or Enigma2 settings
    // Empty: "Error.log" beside a workbook; an image or Enigma2 settings write none.
    std::string errorLog;
    ChannelSourceKind channelKind = ChannelSourceKind::Workbook;
    // Every file the channel source reads (see channelSourceFiles).
    std::vector<std::string> channelFiles;
    std::string settingsFrom;  // the image settings are taken from
    // Every file the reference list whose order the channel list takes reads.
    std::vector<std::string> referenceFiles;
    std::string from;  // the image parts are taken from, whether it gives any or not
};

// Refuses, before anything is read or written, an error log that is the same file as any other
// file of the compose, or that is a link, a folder or another file that is not a regular one;
// and an output that is the same file as any input given but the source image (writing over the
// source image stays allowed). The message names both files.
Outcome checkComposeFiles(const ComposeFiles& files);

// The refusal of a file that would be written over another one the command names.
Outcome refuseSameFile(std::string_view role, const std::string& path, std::string_view otherRole,
                       const std::string& otherPath, std::string_view advice);

}  // namespace bintool
