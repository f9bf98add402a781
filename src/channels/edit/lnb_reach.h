// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which programs a satellite's LNB can bring to the receiver's tuner: the tuner takes 950 to
// 2150 MHz, the difference between a program's frequency and the LNB's. A Ku-band program
// put into a C-band satellite passes every row rule and still cannot be received.

#include <cstddef>
#include <vector>

#include "channels/channel_list.h"

namespace bintool {

inline constexpr unsigned kTunerLowMHz = 950;
inline constexpr unsigned kTunerHighMHz = 2150;

bool lnbReceives(unsigned lnb, unsigned fre);

// Those of `programs` whose frequency none of their satellite's LNB frequencies receives
// (Grouped: the satellite's two; Flat: the one a program carries). A program with no
// satellite values (no owner, or carrying zeros) is never among them.
std::vector<std::size_t> programsOutOfLnbReach(const ChannelList& list,
                                               const std::vector<std::size_t>& programs);

}  // namespace bintool
