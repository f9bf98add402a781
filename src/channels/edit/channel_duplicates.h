// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Programs a list holds twice: the same service (frequency, polarisation, symbol rate, video
// and audio PID), or the same name, each within one satellite.

#include <cstddef>
#include <vector>

#include "channels/channel_list.h"

namespace bintool {

enum class DuplicateKind { SameService, SameName };

// Every set of two or more matching programs, in list order; sets ordered by their first.
std::vector<std::vector<std::size_t>> findDuplicates(const ChannelList& list, DuplicateKind kind);

// All programs of the sets but the first of each, ascending.
std::vector<std::size_t> allButFirst(const std::vector<std::vector<std::size_t>>& sets);

}  // namespace bintool
