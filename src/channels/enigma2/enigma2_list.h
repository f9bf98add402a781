// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An Enigma2 source's rows as the channel list an import of them gives, for reports that show
// every source alike.

#include "channels/channel_list.h"
#include "channels/enigma2/enigma2_rows.h"

namespace bintool {

// Grouped, one satellite per satellite row with the programs under it; names in UTF-8 as
// mapped, their stored bytes in `codePage`.
ChannelList channelListOf(const Enigma2Rows& rows, const CodePage& codePage);

}  // namespace bintool
