// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programs chosen in the satellites the program table does not show, and the current one
// of each, followed through every edit: showing a satellite again brings back its choice,
// never the rows that stood at the same numbers in the satellite left.

#include <cstddef>
#include <optional>
#include <vector>

#include "channels/edit/channel_edit.h"
#include "channels/edit/edit_trace.h"

namespace bintool::ui {

class GroupChoices {
public:
    struct Choice {
        std::vector<std::size_t> chosen;  // ascending
        std::optional<std::size_t> current;
    };

    // The satellite whose programs stand in `range` is left with `choice`.
    void leave(ProgramRange range, Choice choice);
    // What was chosen among the programs in `range`; it is held no longer.
    Choice enter(ProgramRange range);
    void follow(const EditTrace& trace);
    void clear();

private:
    std::vector<std::size_t> chosen_;    // ascending
    std::vector<std::size_t> currents_;  // ascending, one at most per satellite
};

}  // namespace bintool::ui
