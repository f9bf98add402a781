// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/channel_source.h"

#include "channels/enigma2/enigma2_fit.h"
#include "channels/enigma2/enigma2_source.h"

namespace bintool {

// Fills the sheet, notes and row names of a source from either kind of input. A workbook is opened
// directly and leaves both lists empty; Enigma2 settings are read, narrowed by the selection and
// turned into a sheet, and a failure of either step is kept as the sheet's refusal.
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
    if (!readEnigma2Source(path, files, error, bouquetsNeededBy(selection)) ||
        !selectEnigma2Rows(files, selection, rows, error)) {
        source.sheet.refuse(error);
        return;
    }
    source.sheet = SpreadsheetReader(enigma2Sheet(rows));
    source.notes = textsOf(rows.notes);
    if (enigma2FitHint(files, selection, rows)) {
        // Too many rows for an image: the bouquets, unread so far, may offer narrower choices.
        Enigma2Files withBouquets;
        // A failed second read refuses nothing: the hint is then made from the files already read,
        // as it is when a bouquet was selected.
        if (selection.bouquet ||
            !readEnigma2Source(path, withBouquets, error, Enigma2BouquetNeed::All)) {
            withBouquets = std::move(files);
        }
        source.notes.push_back(*enigma2FitHint(withBouquets, selection, rows));
    }
    // Moved out last, since the hints above still read the rows.
    source.rowNames = std::move(rows.origins);
}

std::vector<std::string> channelSourceFiles(const std::string& path, bool enigma2) {
    return enigma2 ? enigma2SourceFiles(path) : std::vector<std::string>{path};
}

}  // namespace bintool
