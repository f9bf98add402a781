// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Any channel source as the rows of a channel sheet: a workbook as read, an Enigma2 receiver's
// settings as mapped, an image's database as its export writes it. The sheet's row rules then
// decide what each value becomes.

#include <functional>
#include <string>
#include <vector>

#include "channels/channel_list.h"
#include "channels/enigma2/enigma2_rows.h"
#include "channels/readback/round_trip_note.h"
#include "channels/sources/channel_source_kind.h"
#include "image/image_document.h"
#include "text/code_page.h"
#include "workbook/spreadsheet_reader.h"

namespace bintool {

struct ChannelSource {
    ChannelSourceKind kind = ChannelSourceKind::Workbook;
    SpreadsheetReader sheet;            // refused with the reason when the source cannot be read
    std::vector<std::string> notes;     // what an Enigma2 source gave and left out; an image's
                                        // decoder warnings and rows that will not round trip
    std::vector<std::string> rowNames;  // an Enigma2 source's: where each row from row 2 came from
    // An image's decoder warnings and its rows that will not round trip, as data for a window
    // that words them in its own language (notes hold them in the core's words).
    std::vector<ListWarning> warnings;
    std::vector<RoundTripNote> notRoundTripping;
};

// Reads `path` as the kind its content says (see channelSourceKind). The selection applies to
// Enigma2 sources only; an image's names are decoded from `codePage`.
// A file that cannot be read to tell its kind is refused with the reason.
void openChannelSource(ChannelSource& source, const std::string& path,
                       const Enigma2Selection& selection, const CodePage& codePage);
// The same for a source whose kind is known already; a workbook keeps the rows `rows` asks for.
void openChannelSource(ChannelSource& source, const std::string& path, ChannelSourceKind kind,
                       const Enigma2Selection& selection, const CodePage& codePage,
                       const SheetRequest& rows = {});

// An image's sheet, the image loaded by `load`: a refusal of the load refuses the sheet.
void openImageChannelSource(ChannelSource& source, const std::string& path,
                            const std::function<Outcome(ImageDocument&)>& load,
                            const CodePage& codePage);

// What a decoded image's list says on the side: its decoder warnings and the rows an import of
// its export would not give back byte for byte, each a "Warning: " line.
std::vector<std::string> decodedListNotes(const ChannelList& list);

// The sheet an exported list reads back as from any workbook format.
SheetCells sheetCellsOf(const WrittenSheet& sheet);

}  // namespace bintool
