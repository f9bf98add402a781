// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every channel source read into a channel list in one place: a workbook (.xls, .xlsx, .ods,
// .csv), a flash image's database, Enigma2 settings (a folder, a lamedb or lamedb5 file, a
// settings pack). What a source is, its content says (see channelSourceKind). Values from
// outside pass the sheet's row rules, the one gate an import has.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "channels/channel_list.h"
#include "channels/enigma2/enigma2_rows.h"
#include "channels/sheet/rejected_cells.h"
#include "channels/sources/channel_sheet_source.h"
#include "channels/sources/channel_source_kind.h"
#include "image/database_region.h"
#include "text/code_page.h"
#include "text/name_loss.h"
#include "text/outcome.h"

namespace bintool {

// The database a list is read for.
struct ChannelTarget {
    DatabaseLayout layout = DatabaseLayout::Grouped;
    std::uint32_t regionSize = 0;  // bytes of the database region
};

struct ChannelSourceOptions {
    // An image's names are decoded from it; every name is encoded into it and cut or tested
    // in its bytes.
    CodePage codePage{};
    Enigma2Selection enigma2;  // which services an Enigma2 source gives
    bool autoFitNames = true;  // cut over-long names instead of rejecting them
    // With a target, every source (an image too) goes through its sheet's rows into a region
    // of that layout and size exactly as an import writes them, and is refused as that import
    // refuses it. Without one, an image read by its path comes back as decoded (its own
    // layout, its warnings kept on the list), and sheet rows are staged as Grouped in room for
    // every row a sheet can hold.
    std::optional<ChannelTarget> target;
    // Without a target: a list only read, to look at and take rows from. The import's row and
    // satellite limits do not apply (they apply to what is taken); the readers' own do.
    bool onlyRead = false;
};

struct ChannelSourceRead {
    ChannelSourceKind kind = ChannelSourceKind::Workbook;
    bool ok = false;
    ChannelList list;  // when ok
    // Lines to say on the side, read or refused: what an Enigma2 source gave and left out, an
    // image's decoder warnings and the rows that will not round trip.
    std::vector<std::string> notes;
    // When refused: the message the import would show. None when the refusal is rejected
    // cells, which errorLines and rejectedCells list.
    std::optional<Message> refusal;
    std::vector<std::string> errorLines;  // the import's log lines ("Line 3 : …"), without CRLF
    std::vector<RejectedCell> rejectedCells;
    // When ok: names the list holds with "?" for characters the code page lacks (sources read
    // through the sheet's rows), or an image's names that are not valid text in it (an image
    // read as decoded).
    NameLoss lostNames;
};

ChannelSourceRead readChannelSource(const std::string& path, const ChannelSourceOptions& options);

// The same for a source already opened (a batch opens each one once); options.enigma2 and an
// image's code page were the opener's.
ChannelSourceRead readChannelSource(const ChannelSource& source,
                                    const ChannelSourceOptions& options);

}  // namespace bintool
