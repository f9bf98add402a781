// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which programs of another list a channel list holds already, so that a technician taking
// programs from it sees what is missing.

#include <vector>

#include "channels/channel_list.h"

namespace bintool {

// For each program of `source`, whether `list` holds the same service (name, frequency, symbol
// rate, polarisation) on the satellite that pairs with its own, as a reference's satellites
// pair; where either list has no satellites, anywhere in the list.
std::vector<bool> programsHeld(const ChannelList& list, const ChannelList& source);

}  // namespace bintool
