// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/channel_source.h"

#include "channels/enigma2_source.h"

namespace bintool {

void openChannelSource(ChannelSource& source, const std::string& path,
                       const Enigma2Selection& selection) {
    source.notes.clear();
    if (!isEnigma2Source(path)) {
        source.sheet.open(path);
        return;
    }
    Enigma2Files files;
    Enigma2Rows rows;
    std::string error;
    if (!readEnigma2Source(path, files, error, bouquetsNeededBy(selection)) ||
        !selectEnigma2Rows(files, selection, rows, error)) {
        source.sheet.refuse(error);
        return;
    }
    source.sheet = SpreadsheetReader(enigma2Sheet(rows));
    source.notes = std::move(rows.notes);
}

}  // namespace bintool
