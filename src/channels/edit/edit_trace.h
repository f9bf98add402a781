// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an edit did to a list, read from the edit that undoes it: where each program went,
// and which rows it added, moved or changed. An editor uses it to keep the user's selection
// on the same programs and to show what an undo or redo brought back.

#include <cstddef>
#include <optional>
#include <vector>

#include "channels/edit/channel_edit.h"

namespace bintool {

struct EditTrace {
    // For each program before the edit, where it stands after it (nothing: removed).
    std::vector<std::optional<std::size_t>> programs;
    // Rows after the edit that it added, moved, gave another owner or changed, ascending.
    std::vector<std::size_t> changedPrograms;
    std::vector<std::size_t> changedSatellites;
};

// `after` is the list as the edit left it; `undo` the edit that undoes it.
EditTrace traceEdit(const ChannelList& after, const ChannelEdit& undo);

}  // namespace bintool
