// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A change to a channel list as a few plain steps, applied in order. Applying an edit gives
// back the edit that undoes it, so an editor keeps nothing else for undo.

#include <cstddef>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "channels/channel_list.h"

namespace bintool {

// Programs stand in region order: those no satellite counts first, then each satellite's
// group in satellite order. Every step keeps that order.
struct ChannelEdit {
    struct SetSatellite {
        std::size_t index;
        ChannelSatellite value;
    };
    struct SetProgram {
        std::size_t index;
        ChannelProgram value;
    };
    // Ascending positions in the list as it is after the step.
    struct InsertPrograms {
        std::vector<std::pair<std::size_t, ChannelProgram>> programs;
    };
    // Ascending positions in the list as it is before the step.
    struct RemovePrograms {
        std::vector<std::size_t> indices;
    };
    // Program i of the result is program order[i] of before, owned by owners[i].
    struct ArrangePrograms {
        std::vector<std::size_t> order;
        std::vector<std::optional<std::size_t>> owners;
    };
    // The satellite comes without programs; programs of later satellites follow the shift.
    struct InsertSatellite {
        std::size_t index;
        ChannelSatellite value;
    };
    // The satellite's group must be empty.
    struct RemoveSatellite {
        std::size_t index;
    };
    // Satellite i of the result is satellite order[i] of before; the groups follow.
    struct ArrangeSatellites {
        std::vector<std::size_t> order;
    };
    using Step = std::variant<SetSatellite, SetProgram, InsertPrograms, RemovePrograms,
                              ArrangePrograms, InsertSatellite, RemoveSatellite, ArrangeSatellites>;

    std::vector<Step> steps;
};

// Applies the steps, sets every satellite's group count to its programs, and returns the
// edit that undoes it all.
ChannelEdit applyEdit(ChannelList& list, ChannelEdit edit);

// Where a satellite's group stands in the program list; no satellite: the programs no
// satellite counts (every program of a Flat list).
struct ProgramRange {
    std::size_t begin;
    std::size_t end;
};
ProgramRange groupRange(const ChannelList& list, std::optional<std::size_t> satellite);

}  // namespace bintool
