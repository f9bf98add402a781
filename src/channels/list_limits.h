// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a channel list takes of the import's limits: sheet rows, satellite rows, record slots.

#include <cstddef>
#include <string>

#include "channels/channel_list.h"

namespace bintool {

struct ListSize {
    std::size_t sheetRows = 0;       // data rows of the exported sheet
    std::size_t satelliteRows = 0;   // Flat: the rows that set the programs' carried values
    std::size_t records = 0;         // records the region takes
    std::size_t misplacedZeros = 0;  // Flat: programs carrying zeros behind others
};

ListSize measureList(const ChannelList& list);

// Why a list of size `after` cannot be written where one of size `before` stood; empty when
// it can. A limit that `before` passed already only refuses growth, so an over-full list can
// still be cut down.
std::string limitRefusal(const ListSize& after, const ListSize& before, std::uint32_t slots);

// The same, for the list as it is.
std::string limitRefusal(const ChannelList& list);

}  // namespace bintool
