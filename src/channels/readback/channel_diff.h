// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What changed between two channel lists: satellites added, removed and changed, matched by
// position and name; programs added, removed, moved and changed, matched by service.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_list.h"

namespace bintool {

struct FieldChange {
    std::string_view field;  // as `channels --json` names it
    std::string a;
    std::string b;
};

struct ItemChange {
    enum class Kind { Added, Removed, Changed, Moved } kind = Kind::Changed;
    std::optional<std::size_t> indexA;  // position in A's list; none when added
    std::optional<std::size_t> indexB;  // position in B's list; none when removed
    std::string name;                   // B's name, A's when removed
    std::vector<FieldChange> fields;    // Changed and Moved only
};

struct ChannelDiff {
    std::vector<ItemChange> satellites;
    std::vector<ItemChange> programs;

    std::size_t count(const std::vector<ItemChange>& items, ItemChange::Kind kind) const;
};

// A satellite of A pairs with B's satellite at the same position when their names agree, else
// with B's first unpaired satellite of that name, else with B's unpaired satellite at its
// position. Programs pair as pairPrograms says; a moved program is Moved whether or not its
// fields changed. Items of A come first, in A's order, then those added, in B's order.
ChannelDiff compareChannelLists(const ChannelList& a, const ChannelList& b);

}  // namespace bintool
