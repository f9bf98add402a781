// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/channel_duplicates.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace bintool {
namespace {

// The satellite a program is received on: its group, or in a Flat list the values it
// carries; the same transponder on another satellite is another service.
using Satellite = std::tuple<long long, unsigned, unsigned, unsigned>;

Satellite satelliteOf(const ChannelProgram& p) {
    // -1 stands for no owner and cannot meet a real index, so uncounted programs match only each
    // other.
    return {p.satellite ? static_cast<long long>(*p.satellite) : -1, p.carried.localFre1,
            p.carried.diseqc, p.carried.tone22K};
}

using Key = std::tuple<Satellite, std::string, unsigned, unsigned, unsigned, unsigned, unsigned>;

Key keyOf(const ChannelProgram& p, DuplicateKind kind) {
    const ProgramFields& f = p.fields;
    if (kind == DuplicateKind::SameName) {
        // The unused parts are filled with constants, so that only satellite and name decide.
        // Names match byte for byte, and two programs with empty names on one satellite match too.
        return {satelliteOf(p), p.name, 0, 0, 0, 0, 0};
    }
    return {satelliteOf(p), std::string(), f.fre,     f.polarisation,
            f.symbolRate,   f.videoPid,    f.audioPid};
}

}  // namespace

std::vector<std::vector<std::size_t>> findDuplicates(const ChannelList& list, DuplicateKind kind) {
    std::map<Key, std::vector<std::size_t>> byKey;
    for (std::size_t i = 0; i < list.programs.size(); ++i) {
        // Indices arrive ascending, so each set is in list order without sorting.
        byKey[keyOf(list.programs[i], kind)].push_back(i);
    }
    std::vector<std::vector<std::size_t>> sets;
    for (auto& [key, programs] : byKey) {
        if (programs.size() > 1) {
            sets.push_back(std::move(programs));
        }
    }
    // The map yields the sets by key. An index is in one set only, so comparing sets comes down to
    // their first programs.
    std::sort(sets.begin(), sets.end());
    return sets;
}

std::vector<std::size_t> allButFirst(const std::vector<std::vector<std::size_t>>& sets) {
    std::vector<std::size_t> out;
    for (const auto& set : sets) {
        // Needs sets that are not empty, which findDuplicates ensures. Sets 1 4 7 and 2 3 give 3 4
        // 7 once sorted.
        out.insert(out.end(), set.begin() + 1, set.end());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace bintool
