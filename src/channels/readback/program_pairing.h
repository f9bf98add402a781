// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which program of one channel list is which program of another.

#include <cstddef>
#include <optional>
#include <vector>

#include "channels/channel_list.h"

namespace bintool {

// The item of B that an item of A became.
struct Partner {
    std::optional<std::size_t> index;  // none when the item is gone from B
    bool moved = false;                // its place among the others changed
};

// Programs are the same service when name, frequency, symbol rate and polarisation agree.
// Within each satellite (and among the programs no satellite counts) the longest run of the
// same services in the same order stays in place; of the rest, a service found elsewhere in
// B has moved there, and a program left between the same two kept ones on both sides is the
// same program changed. `satellitePartner` holds B's satellite for each satellite of A.
std::vector<Partner> pairPrograms(const ChannelList& a, const ChannelList& b,
                                  const std::vector<Partner>& satellitePartner);

}  // namespace bintool
