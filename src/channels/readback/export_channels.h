// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel list as a sheet in exactly the layout the import reads, and the rows an import
// of that sheet would not give back byte for byte.

#include <string>
#include <vector>

#include "channels/channel_list.h"
#include "channels/readback/round_trip_note.h"
#include "workbook/sheet_writer.h"

namespace bintool {

struct ChannelExport {
    WrittenSheet sheet;
    std::vector<RoundTripNote> notRoundTripping;
};

// Grouped: programs no satellite counts, then each satellite row followed by its programs.
// Flat: a satellite row before each run of programs that carry the same satellite values.
ChannelExport exportChannels(const ChannelList& list);

// The header row of an exported channel sheet.
const std::vector<WrittenCell>& channelSheetHeader();

}  // namespace bintool
