// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the edit operations share: a transaction of steps that rolls back when the list breaks
// a limit, and the small checks every operation makes first. Only the operations use it.

#include <optional>
#include <string>
#include <vector>

#include "channels/edit/edit_operations.h"
#include "channels/edit/list_limits.h"

namespace bintool::edit_steps {

using Owner = std::optional<std::size_t>;

// Steps applied one by one, each seeing the list the last one left; rolled back whole when
// the result breaks a limit the list kept before.
class Transaction {
public:
    explicit Transaction(ChannelList& list) : list_(list), before_(measureList(list)) {}

    void apply(ChannelEdit::Step step);
    EditResult finish();

private:
    void rollBack();
    // The steps' undo as one edit; the steps stay to roll back.
    ChannelEdit undoCopy() const;
    // A Flat list that only changed its order and now needs too many rows: the values of the
    // first program in front of which a satellite row starts that did not start there before.
    std::optional<CurrentSatellite> valuesNeedingNewRow() const;

    ChannelList& list_;
    ListSize before_;
    std::vector<ChannelEdit> undos_;
};

EditResult refused(ListRefusal why);
EditResult refused(RefusalReason reason, std::size_t number = 0);
EditResult single(ChannelList& list, ChannelEdit::Step step);
bool grouped(const ChannelList& list);
// Sorted, without repeats; empty when any index lies outside `size`.
std::vector<std::size_t> selection(std::vector<std::size_t> indices, std::size_t size);
// Why `satellite` cannot own programs of this list; empty when it can.
ListRefusal noOwner(const ChannelList& list, const Owner& satellite);
// Every program where it stands, with its owner.
ChannelEdit::ArrangePrograms identityArrangement(const ChannelList& list);

}  // namespace bintool::edit_steps
