// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/programs_held.h"

#include <set>
#include <utility>

#include "channels/edit/reference_order.h"
#include "channels/program_service.h"

namespace bintool {

// Collects a set of group and service pairs from `list`, then looks up each program of `source` in
// it, giving answers in source order. Satellite indices mean different things in the two lists, so
// a source satellite is first translated to its partner's index in `list`.
std::vector<bool> programsHeld(const ChannelList& list, const ChannelList& source) {
    constexpr long long kAnywhere = -2;  // either list has no satellites
    // Negative, so neither constant can equal a satellite index.
    constexpr long long kNone = -1;      // the programs no satellite counts
    const bool anywhere = list.satellites.empty() || source.satellites.empty();
    const auto partner = pairSatellitesLike(source.satellites, list.satellites);
    const auto groupOf = [&](const std::optional<std::size_t>& s, bool inSource) -> long long {
        if (anywhere) {
            return kAnywhere;
        }
        if (!s) {
            return kNone;
        }
        if (!inSource) {
            return static_cast<long long>(*s);
        }
        // A satellite the list lacks holds nothing the list holds.
        return partner[*s] ? static_cast<long long>(*partner[*s])
                           : static_cast<long long>(list.satellites.size());
    };
    std::set<std::pair<long long, ProgramService>> held;
    for (const ChannelProgram& p : list.programs) {
        held.emplace(groupOf(p.satellite, false), serviceOf(p));
    }
    std::vector<bool> out;
    out.reserve(source.programs.size());
    for (const ChannelProgram& p : source.programs) {
        out.push_back(held.contains({groupOf(p.satellite, true), serviceOf(p)}));
    }
    return out;
}

}  // namespace bintool
