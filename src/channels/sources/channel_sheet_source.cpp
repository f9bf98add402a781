// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sources/channel_sheet_source.h"

#include "channels/enigma2/enigma2_fit.h"
#include "channels/enigma2/enigma2_source.h"
#include "channels/readback/export_channels.h"
#include "text/ascii_case.h"
#include "text/input_file.h"
#include "text/messages.h"
#include "workbook/cell_text.h"

namespace bintool {
namespace {

// Brings each kind of channel source into the same form, a SpreadsheetReader with notes beside it.
// The opener that knows the kind resets the source and branches: Enigma2 settings are selected and
// mapped to rows, an image is decoded and exported to cells, and a workbook is opened directly.
// Nothing is returned, so a failure shows only as a refusal on source.sheet, which callers have to
// check before they use the rows.
void openEnigma2(ChannelSource& source, const std::string& path,
                 const Enigma2Selection& selection) {
    Enigma2Files files;
    Enigma2Rows rows;
    std::string error;
    // The selection works on the files just read, so it runs only after a successful read.
    // Whichever of the two fails leaves its reason in `error`.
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
        // With a bouquet already selected the || stops before the second read, and the hint is
        // made from the files read first. A failed second read falls back on them too; its error
        // goes unreported, since the sheet itself is already there.
        if (selection.bouquet ||
            !readEnigma2Source(path, withBouquets, error, Enigma2BouquetNeed::All)) {
            withBouquets = std::move(files);
        }
        source.notes.push_back(*enigma2FitHint(withBouquets, selection, rows));
    }
    // The origins are moved out last, because the hint calls above still take `rows` whole.
    source.rowNames = std::move(rows.origins);
}

void addNotes(std::vector<std::string>& notes, const ChannelList& list,
              const ChannelExport& exported) {
    for (const ListWarning& warning : list.warnings) {
        notes.push_back("Warning: " + warning.text());
    }
    for (const RoundTripNote& note : exported.notRoundTripping) {
        notes.push_back("Warning: Will not round trip: " + note.text());
    }
}

bool isNamedAsImage(const std::string& path) {
    // The length is tested first, since size() - 4 would wrap round for a shorter path. The case
    // of the letters does not matter, so "A.BIN" counts as well.
    return path.size() >= 4 && equalsIgnoringCase(path.substr(path.size() - 4), ".bin");
}

}  // namespace

std::vector<std::string> decodedListNotes(const ChannelList& list) {
    std::vector<std::string> notes;
    // The export is made only to learn which rows will not round trip; its sheet is dropped.
    addNotes(notes, list, exportChannels(list));
    return notes;
}

SheetCells sheetCellsOf(const WrittenSheet& sheet) {
    SheetCells cells;
    // Rows are numbered from 1 in the cells but columns from 0, so rows[0][2] is stored at row 1,
    // column 2. A cell that holds neither a text nor a number is left unset.
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        for (std::size_t column = 0; column < sheet.rows[row].size(); ++column) {
            const WrittenCell& cell = sheet.rows[row][column];
            if (const auto* text = std::get_if<std::string>(&cell)) {
                cells.set(row + 1, static_cast<unsigned>(column), cells.storedText(*text));
            } else if (const auto* number = std::get_if<double>(&cell)) {
                cells.set(row + 1, static_cast<unsigned>(column), numberCellText(*number));
            }
        }
    }
    return cells;
}

void openChannelSource(ChannelSource& source, const std::string& path,
                       const Enigma2Selection& selection, const CodePage& codePage) {
    const SourceRecognition recognised = recogniseChannelSource(path);
    if (!recognised.unreadable.empty()) {
        // Starting from a fresh source keeps rows and notes of an earlier opening from standing
        // beside the refusal.
        source = ChannelSource{};
        source.sheet.refuse(recognised.unreadable);
        return;
    }
    openChannelSource(source, path, recognised.kind, selection, codePage);
}

// The rows `channels` writes of the image, so that taking the image itself and taking that
// sheet end alike, row for row and message for message.
void openImageChannelSource(ChannelSource& source, const std::string& path,
                            const std::function<Outcome(ImageDocument&)>& load,
                            const CodePage& codePage) {
    source = ChannelSource{};
    source.kind = ChannelSourceKind::Image;
    ImageDocument doc;
    if (const Outcome loaded = load(doc); !loaded) {
        // The message of a failed load is optional; without one, the path serves as the reason so
        // that the sheet is still refused.
        source.sheet.refuse(loaded.message() ? loaded.message()->text : path);
        return;
    }
    const ChannelList list = decodeDatabase(doc.image(), codePage);
    const ChannelExport exported = exportChannels(list);
    addNotes(source.notes, list, exported);
    source.warnings = list.warnings;
    source.notRoundTripping = exported.notRoundTripping;
    source.sheet = SpreadsheetReader(sheetCellsOf(exported.sheet));
}

void openChannelSource(ChannelSource& source, const std::string& path, ChannelSourceKind kind,
                       const Enigma2Selection& selection, const CodePage& codePage,
                       const SheetRequest& rows) {
    source = ChannelSource{};
    source.kind = kind;
    // Each case uses only its own inputs: `selection` matters to Enigma2 settings, `codePage` to
    // an image and `rows` to a workbook.
    switch (kind) {
        case ChannelSourceKind::Enigma2:
            openEnigma2(source, path, selection);
            return;
        case ChannelSourceKind::Image:
            openImageChannelSource(
                source, path, [&](ImageDocument& doc) { return doc.LoadSourceImage(path); },
                codePage);
            return;
        case ChannelSourceKind::Workbook:
            // A readable .bin that is no image is refused in the words an image load uses.
            if (!source.sheet.open(path, rows) && isNamedAsImage(path) &&
                InputFile(path).isOpen()) {
                // Replaces the reason left by the failed open. A .bin that cannot be opened at all
                // does not get here and keeps that first reason.
                source.sheet.refuse(std::string(messages::kNotFlashmapBin));
            }
            return;
    }
}

}  // namespace bintool
