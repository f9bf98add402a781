// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/channel_source.h"

#include "channels/enigma2_source.h"

namespace bintool {

void openChannelSource(ChannelSource& source, const std::string& path,
                       const Enigma2Selection& selection) {
    source.notes.clear();
    source.rowNames.clear();
    if (!isEnigma2Source(path)) {
        source.sheet.open(path);
        return;
    }
    Enigma2Files files;
    Enigma2Rows rows;
    std::string error;
    if (!readEnigma2Source(path, files, error) ||
        !selectEnigma2Rows(files, selection, rows, error)) {
        source.sheet.refuse(error);
        return;
    }
    source.sheet = SpreadsheetReader(enigma2Sheet(rows));
    source.notes = std::move(rows.notes);
    source.rowNames = std::move(rows.origins);
}

std::vector<std::string> channelSourceFiles(const std::string& path, bool enigma2) {
    return enigma2 ? enigma2SourceFiles(path) : std::vector<std::string>{path};
}

}  // namespace bintool
