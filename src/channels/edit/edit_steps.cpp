// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/edit_steps.h"

#include <algorithm>
#include <numeric>

#include "channels/edit/edit_trace.h"

namespace bintool::edit_steps {

void Transaction::apply(ChannelEdit::Step step) {
    // Each undo fits only the list as its own step left it, so the undos must be replayed last
    // first.
    undos_.push_back(applyEdit(list_, ChannelEdit{{std::move(step)}}));
}

EditResult Transaction::finish() {
    // A transaction without steps is reported as a refusal, unlike a value set to what it already
    // is.
    if (undos_.empty()) {
        return EditResult{std::nullopt, ListRefusal::because(RefusalReason::NothingChanges)};
    }
    // Limits are tested once, on the final list, so a state between two steps may exceed them.
    // `before_` was measured before the first step.
    ListRefusal why = limitRefusal(measureList(list_), before_, list_.slotCount);
    if (!why.empty()) {
        if (why.reason == RefusalReason::TooManyRows) {
            // Must run before rollBack(), as it reads both the changed list and the undos.
            if (const auto values = valuesNeedingNewRow()) {
                why.reason = RefusalReason::MoveNeedsSatelliteRow;
                why.values = *values;
            }
        }
        rollBack();
        return EditResult{std::nullopt, std::move(why)};
    }
    ChannelEdit undo;
    // Joins the undos last first: steps A, B give undo B, undo A. The steps are moved out, so the
    // transaction is not to be used after this.
    for (auto it = undos_.rbegin(); it != undos_.rend(); ++it) {
        std::move(it->steps.begin(), it->steps.end(), std::back_inserter(undo.steps));
    }
    return EditResult{std::move(undo), {}};
}

// Same order as the undo finish() builds, but copied, because rollBack() still needs undos_
// intact.
ChannelEdit Transaction::undoCopy() const {
    ChannelEdit undo;
    for (auto it = undos_.rbegin(); it != undos_.rend(); ++it) {
        undo.steps.insert(undo.steps.end(), it->steps.begin(), it->steps.end());
    }
    return undo;
}

// Carried values A A B B with the last B moved to the front become B A A B, going from two
// satellite rows to three. The rows in front of the first A and the remaining B existed before, so
// the B now in front is the one reported.
std::optional<CurrentSatellite> Transaction::valuesNeedingNewRow() const {
    const ChannelEdit undo = undoCopy();
    const bool movesOnly =
        std::all_of(undo.steps.begin(), undo.steps.end(), [](const ChannelEdit::Step& s) {
            return std::holds_alternative<ChannelEdit::ArrangePrograms>(s);
        });
    if (grouped(list_) || !movesOnly) {
        return std::nullopt;
    }
    const std::vector<char> startsAfter = satelliteRowStarts(list_);
    const EditTrace trace = traceEdit(list_, undo);
    ChannelList before = list_;
    // Replays the undo on a copy to get the earlier list back; list_ stays as the steps left it.
    applyEdit(before, undo);
    const std::vector<char> startsBefore = satelliteRowStarts(before);
    std::vector<char> fresh(startsAfter);
    for (std::size_t b = 0; b < trace.programs.size(); ++b) {
        if (trace.programs[b] && startsBefore[b]) {
            // trace.programs leads from the old place to the new one, so a row start that moved
            // along with its program is not counted as new.
            fresh[*trace.programs[b]] = 0;
        }
    }
    const auto first = std::find(fresh.begin(), fresh.end(), 1);
    if (first == fresh.end()) {
        return std::nullopt;
    }
    return list_.programs[static_cast<std::size_t>(first - fresh.begin())].carried;
}

void Transaction::rollBack() {
    for (auto it = undos_.rbegin(); it != undos_.rend(); ++it) {
        applyEdit(list_, std::move(*it));
    }
    undos_.clear();
}

EditResult refused(ListRefusal why) {
    return EditResult{std::nullopt, std::move(why)};
}

EditResult refused(RefusalReason reason, std::size_t number) {
    return refused(ListRefusal::because(reason, number));
}

EditResult single(ChannelList& list, ChannelEdit::Step step) {
    // Even a lone step goes through the transaction, so it gets the same limit check and rollback
    // as a longer edit.
    Transaction t(list);
    t.apply(std::move(step));
    return t.finish();
}

bool grouped(const ChannelList& list) {
    return list.layout == DatabaseLayout::Grouped;
}

std::vector<std::size_t> selection(std::vector<std::size_t> indices, std::size_t size) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    // After sorting, the last index is the largest, so one comparison covers them all. {5, 2, 5}
    // gives {2, 5} for size 6 and nothing for size 5.
    if (!indices.empty() && indices.back() >= size) {
        return {};
    }
    return indices;
}

ListRefusal noOwner(const ChannelList& list, const Owner& satellite) {
    // No satellite is a valid owner in both layouts.
    if (!satellite) {
        return {};
    }
    if (!grouped(list)) {
        return ListRefusal::because(RefusalReason::FlatHasNoSatellites);
    }
    return *satellite < list.satellites.size()
               ? ListRefusal{}
               : ListRefusal::because(RefusalReason::NoSuchSatellite, *satellite + 1);
}

ChannelEdit::ArrangePrograms identityArrangement(const ChannelList& list) {
    ChannelEdit::ArrangePrograms a;
    a.order.resize(list.programs.size());
    std::iota(a.order.begin(), a.order.end(), std::size_t{0});
    for (const ChannelProgram& p : list.programs) {
        // owners[i] belongs to the program at place i, so a caller can overwrite single owners and
        // leave the order alone.
        a.owners.push_back(p.satellite);
    }
    return a;
}

}  // namespace bintool::edit_steps
