// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a channel list takes of the import's limits: sheet rows, satellite rows, record slots,
// and how much room they leave.

#include <cstddef>
#include <string>
#include <vector>

#include "channels/channel_list.h"
#include "channels/list_refusal.h"
#include "channels/sheet/sheet_count.h"

namespace bintool {

struct ListSize {
    std::size_t sheetRows = 0;       // data rows of the exported sheet
    std::size_t satelliteRows = 0;   // Flat: the rows that set the programs' carried values
    std::size_t records = 0;         // records the region takes
    std::size_t misplacedZeros = 0;  // Flat: programs carrying zeros behind others
};

ListSize measureList(const ChannelList& list);

// Flat: per program, whether the sheet starts a satellite row in front of it (its carried
// values differ from those of the program before it).
std::vector<char> satelliteRowStarts(const ChannelList& list);

// Data rows an import takes behind the header row.
inline constexpr std::size_t kMaxDataRows = kMaxLastRow - 1;
// Slots every import leaves free behind the last record.
inline constexpr std::uint32_t kKeptFreeSlots = kDatabaseRoomReserve / kRecordSize;

// Why a list of size `after` cannot be written where one of size `before` stood; empty when
// it can. A limit that `before` passed already only refuses growth, so an over-full list can
// still be cut down.
ListRefusal limitRefusal(const ListSize& after, const ListSize& before, std::uint32_t slots);

// The same, for the list as it is.
ListRefusal limitRefusal(const ChannelList& list);

// The records a region of `slots` can hold: all but the ones the import keeps free.
std::size_t usableRecords(std::uint32_t slots);

// The database's room, as every window that speaks of it says it: the exported sheet's data
// rows of the import's row limit, and records of the records the region can hold. The limit
// with less room left binds first; a percentage of the room is of that one.
enum class RoomLimit : std::uint8_t { Rows, Records };
struct DatabaseRoom {
    std::size_t rowsUsed = 0;
    std::size_t rowLimit = 0;
    std::size_t recordsUsed = 0;
    std::size_t recordLimit = 0;
    std::uint32_t slotCount = 0;
    RoomLimit binding = RoomLimit::Rows;

    std::size_t used() const { return binding == RoomLimit::Rows ? rowsUsed : recordsUsed; }
    std::size_t capacity() const { return binding == RoomLimit::Rows ? rowLimit : recordLimit; }
};

DatabaseRoom databaseRoom(const ListSize& size, std::uint32_t slots);
DatabaseRoom databaseRoom(const ChannelList& list);
// The image's list as the editor reads it in `layout`.
DatabaseRoom databaseRoom(const FlashImage& image, DatabaseLayout layout);
// The capacity as one number: the binding limit, e.g. "1499".
std::string capacityText(const DatabaseRoom& room);

}  // namespace bintool
