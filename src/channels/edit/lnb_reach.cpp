// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/lnb_reach.h"

#include <algorithm>

namespace bintool {

// Sifts program indices down to those whose frequency the tuner cannot get through any LNB
// frequency that applies, reading that from the program itself in a Flat list and from its owning
// satellite otherwise.
bool lnbReceives(unsigned lnb, unsigned fre) {
    // Unsigned subtraction would wrap below zero, so the smaller is taken from the larger: 5150
    // and 3760 give 1390, in range.
    const unsigned difference = fre > lnb ? fre - lnb : lnb - fre;
    return difference >= kTunerLowMHz && difference <= kTunerHighMHz;
}

std::vector<std::size_t> programsOutOfLnbReach(const ChannelList& list,
                                               const std::vector<std::size_t>& programs) {
    std::vector<std::size_t> out;
    for (const std::size_t i : programs) {
        const ChannelProgram& p = list.programs.at(i);
        std::vector<unsigned> lnbs;
        if (list.layout == DatabaseLayout::Flat) {
            if (p.carried.localFre1 != 0) {
                lnbs.push_back(p.carried.localFre1);
            }
        } else if (p.satellite) {
            const SatelliteFields& s = list.satellites.at(*p.satellite).fields;
            lnbs = {s.localFre1, s.localFre2};
        }
        // One receiving LNB frequency is enough, and having none counts as received.
        const bool received =
            lnbs.empty() || std::any_of(lnbs.begin(), lnbs.end(), [&](unsigned lnb) {
                return lnbReceives(lnb, p.fields.fre);
            });
        if (!received) {
            out.push_back(i);
        }
    }
    return out;
}

}  // namespace bintool
