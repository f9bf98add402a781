// SPDX-License-Identifier: GPL-3.0-or-later
// The edits that change the order of programs or their owners, never their values.

#include <algorithm>
#include <set>

#include "channels/edit/edit_operations.h"
#include "channels/edit/edit_steps.h"

namespace bintool {

using namespace edit_steps;

// Works out a new order of programs and a new list of owners, and hands both on as one
// ArrangePrograms step. Each edit refuses bad input or a change without effect before it builds
// that step, and none writes to the list's programs itself. All three rely on region order:
// uncounted programs first, then the groups in satellite order.
EditResult movePrograms(ChannelList& list, std::vector<std::size_t> programs, ProgramPlace to) {
    if (ListRefusal why = noOwner(list, to.satellite); !why.empty()) {
        return refused(std::move(why));
    }
    const auto selected = selection(std::move(programs), list.programs.size());
    if (selected.empty()) {
        return refused(RefusalReason::NoProgramSelected);
    }
    // The selected programs are taken out first, so to.position counts only the programs that stay
    // in the target group.
    const std::set<std::size_t> moving(selected.begin(), selected.end());
    std::vector<std::size_t> rest;
    for (std::size_t i = 0; i < list.programs.size(); ++i) {
        if (!moving.contains(i)) {
            rest.push_back(i);
        }
    }
    // The target group among the programs that stay.
    const auto key = [&](std::size_t i) {
        // Uncounted programs get -1, which sorts them before satellite 0 as region order has them.
        const Owner& s = list.programs[i].satellite;
        return s ? static_cast<std::ptrdiff_t>(*s) : std::ptrdiff_t{-1};
    };
    const std::ptrdiff_t target = to.satellite ? static_cast<std::ptrdiff_t>(*to.satellite) : -1;
    const auto begin = std::partition_point(rest.begin(), rest.end(),
                                            [&](std::size_t i) { return key(i) < target; });
    const auto end =
        std::partition_point(begin, rest.end(), [&](std::size_t i) { return key(i) == target; });
    // A position past the group's end means its end. With staying owners none, 0, 0, 1 and target
    // 0 the group is 1 to 3, so position 5 is cut to 2 and the selection goes in at 3.
    const auto at = begin + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                to.position, static_cast<std::size_t>(end - begin)));
    ChannelEdit::ArrangePrograms arrange;
    arrange.order.assign(rest.begin(), at);
    arrange.order.insert(arrange.order.end(), selected.begin(), selected.end());
    arrange.order.insert(arrange.order.end(), at, rest.end());
    for (const std::size_t i : arrange.order) {
        arrange.owners.push_back(moving.contains(i) ? to.satellite : list.programs[i].satellite);
    }
    // Order alone does not show a change: moving the first program of group 1 to the end of group
    // 0 leaves the order as it is and changes only the owner.
    if (std::equal(arrange.order.begin(), arrange.order.end(),
                   identityArrangement(list).order.begin()) &&
        arrange.owners == identityArrangement(list).owners) {
        return refused(RefusalReason::NothingChanges);
    }
    return single(list, std::move(arrange));
}

EditResult shiftPrograms(ChannelList& list, std::vector<std::size_t> programs, int step) {
    const auto selected = selection(std::move(programs), list.programs.size());
    if (selected.empty()) {
        return refused(RefusalReason::NoProgramSelected);
    }
    ChannelEdit::ArrangePrograms arrange = identityArrangement(list);
    std::vector<char> chosen(list.programs.size());
    for (const std::size_t i : selected) {
        chosen[i] = true;
    }
    bool moved = false;
    const std::size_t n = list.programs.size();
    // Only the sign of step counts, and each program moves at most one place. The walk starts at
    // the side the programs move towards, so the front one clears the place for the next: with 1
    // and 2 chosen and step -1, the order 0 1 2 3 becomes 1 0 2 3 and then 1 2 0 3.
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = step < 0 ? k : n - 1 - k;
        const std::size_t j = step < 0 ? i - 1 : i + 1;
        // The edge test must come before chosen[j], because j is outside the list there. A chosen
        // neighbour is one that could not move, so a block against the edge keeps its order, and a
        // differing owner stops a program from leaving its group.
        if (!chosen[i] || (step < 0 ? i == 0 : i + 1 == n) || chosen[j] ||
            arrange.owners[i] != arrange.owners[j]) {
            continue;
        }
        std::swap(arrange.order[i], arrange.order[j]);
        // The marks move with the programs, so the next turn sees the place just left as free. The
        // owners need no swap, as both places have the same one.
        std::swap(chosen[i], chosen[j]);
        moved = true;
    }
    if (!moved) {
        return refused(RefusalReason::NothingChanges);
    }
    return single(list, std::move(arrange));
}

EditResult sortPrograms(ChannelList& list, std::optional<std::size_t> satellite,
                        const ProgramSort& sort) {
    if (ListRefusal why = noOwner(list, satellite); !why.empty()) {
        return refused(std::move(why));
    }
    const ProgramRange range = groupRange(list, satellite);
    ChannelEdit::ArrangePrograms arrange = identityArrangement(list);
    const auto& p = list.programs;
    const auto names = [&](std::size_t a, std::size_t b) {
        // Without a comparison from the caller, names are ordered by their UTF-8 bytes.
        return sort.names ? sort.names(p[a].name, p[b].name) : p[a].name.compare(p[b].name);
    };
    const auto ascending = [&](std::size_t a, std::size_t b) {
        const ProgramFields& x = p[a].fields;
        const ProgramFields& y = p[b].fields;
        switch (sort.by) {
            case ProgramOrder::Name:
                return names(a, b) < 0;
            case ProgramOrder::Frequency:
                return std::tie(x.fre, x.polarisation) < std::tie(y.fre, y.polarisation);
            case ProgramOrder::Polarisation:
                return std::tie(x.polarisation, x.fre) < std::tie(y.polarisation, y.fre);
        }
        return false;
    };
    const auto less = [&](std::size_t a, std::size_t b) {
        // Descending swaps the arguments instead of negating the result, so equal programs still
        // compare as not less and the stable sort keeps them in list order both ways.
        return sort.descending ? ascending(b, a) : ascending(a, b);
    };
    std::stable_sort(arrange.order.begin() + static_cast<std::ptrdiff_t>(range.begin),
                     arrange.order.begin() + static_cast<std::ptrdiff_t>(range.end), less);
    // The order started as the identity, so it is ascending only if the sort moved nothing. That
    // also covers an empty group.
    if (std::is_sorted(arrange.order.begin(), arrange.order.end())) {
        return refused(RefusalReason::NothingChanges);
    }
    return single(list, std::move(arrange));
}

}  // namespace bintool
