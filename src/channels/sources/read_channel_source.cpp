// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sources/read_channel_source.h"

#include <algorithm>

#include "channels/sheet/compose_database.h"
#include "channels/sheet/error_log.h"
#include "channels/sheet/staged_rows.h"
#include "image/image_document.h"
#include "text/messages.h"
#include "workbook/sheet_cells.h"

namespace bintool {
namespace {

// Room for a header and every data row a sheet can hold, and the two free slots behind.
constexpr std::uint32_t kRoomForAnySheet = kSheetRowsKept * kRecordSize + kDatabaseRoomReserve;
// The same for a list only read.
constexpr std::uint32_t kRoomForAnyList =
    (kMaxReadOnlyLastRow + 1) * kRecordSize + kDatabaseRoomReserve;

// Reads a channel source into a list, or into the reasons why there is none. The path overload
// recognises the kind; an image without a target is decoded directly, and anything else is opened
// as a sheet and handed to the other overload. That one composes a database from the rows in
// memory and decodes the resulting bytes again, so its list shows what an import would store, not
// what the cells say. `ok` is set only where a list is filled in.
ChannelSourceRead refused(ChannelSourceKind kind, std::vector<std::string> notes, Message why) {
    ChannelSourceRead read;
    read.kind = kind;
    read.notes = std::move(notes);
    read.refusal = std::move(why);
    return read;
}

ChannelSourceRead decodedImage(const std::string& path, const CodePage& codePage) {
    ImageDocument doc;
    if (const Outcome loaded = doc.LoadSourceImage(path); !loaded) {
        // A load that fails without a message still yields a refusal, which then holds just the
        // path.
        return refused(ChannelSourceKind::Image, {},
                       loaded.message().value_or(Message{MessageKind::Warning, path}));
    }
    ChannelSourceRead read;
    read.kind = ChannelSourceKind::Image;
    read.ok = true;
    read.list = decodeDatabase(doc.image(), codePage);
    read.notes = decodedListNotes(read.list);
    read.lostNames = unreadableNames(read.list);
    return read;
}

}  // namespace

ChannelSourceRead readChannelSource(const ChannelSource& source,
                                    const ChannelSourceOptions& options) {
    if (!source.sheet.isOpen()) {
        return refused(source.kind, source.notes,
                       Message{MessageKind::Application,
                               std::string(messages::kDatabaseErrorPrefix) + source.sheet.error()});
    }
    // A target overrules onlyRead: a list meant for a certain database has to meet the import's
    // limits.
    const bool onlyRead = options.onlyRead && !options.target;
    const ChannelTarget target = options.target.value_or(
        ChannelTarget{DatabaseLayout::Grouped, onlyRead ? kRoomForAnyList : kRoomForAnySheet});
    ErrorLog log;  // in memory: no file
    StagedRows staged;
    ComposeOptions compose{target.regionSize, target.layout, options.autoFitNames,
                           options.codePage};
    if (onlyRead) {
        // The row limit also serves as the satellite limit. Rows 2 to 65535 hold at most 65534
        // satellites, so a sheet within the row limit cannot exceed it.
        compose.maxLastRow = kMaxReadOnlyLastRow;
        compose.maxSatelliteGroups = kMaxReadOnlyLastRow;
    }
    ComposedDatabase composed = composeDatabase(source.sheet, compose, log, staged);

    ChannelSourceRead read;
    read.kind = source.kind;
    read.notes = source.notes;
    // Filled before the switch, so that a refused or rejected source returns its log lines too.
    // Only a source with row names gets its lines reworded by them.
    read.errorLines = source.rowNames.empty()
                          ? log.lines()
                          : namedRowLines(log.lines(), source.sheet, source.rowNames);
    // Only an accepted result leaves the switch, and composed.draft is not touched before that.
    switch (composed.end) {
        case ComposedDatabase::End::Refused:
            read.refusal = composed.refusal.message();
            return read;
        case ComposedDatabase::End::CellsRejected:
            read.rejectedCells = rejectedCells(log.lines(), source.sheet);
            return read;
        case ComposedDatabase::End::Accepted:
            break;
    }
    // The region as an image of that size would hold it once the import has written it.
    std::vector<std::uint8_t> region(target.regionSize, kEmptyByte);
    // The written bytes cover the front of the region and the rest stays kEmptyByte. std::copy
    // does not check for room; the draft was composed for this same regionSize.
    const auto written = composed.draft->written();
    std::copy(written.begin(), written.end(), region.begin());
    read.list = decodeDatabase(region, target.layout, composed.satelliteCount,
                               composed.programCount, options.codePage);
    // Taken from the composing step, because the region holds the names only after encoding.
    read.lostNames = std::move(composed.lostNames);
    read.ok = true;
    return read;
}

ChannelSourceRead readChannelSource(const std::string& path, const ChannelSourceOptions& options) {
    const SourceRecognition recognised = recogniseChannelSource(path);
    if (!recognised.unreadable.empty()) {
        return refused(recognised.kind, {}, Message{MessageKind::FileError, recognised.unreadable});
    }
    if (!options.target && recognised.kind == ChannelSourceKind::Image) {
        return decodedImage(path, options.codePage);
    }
    ChannelSource source;
    // This condition has to agree with onlyRead in the other overload. If only kSheetRowsKept rows
    // were kept for a list that is just read, its later rows would be gone before they are
    // counted.
    const SheetRequest rows{.rows = options.onlyRead && !options.target ? kMaxReadOnlyLastRow
                                                                        : kSheetRowsKept};
    openChannelSource(source, path, recognised.kind, options.enigma2, options.codePage, rows);
    return readChannelSource(source, options);
}

}  // namespace bintool
