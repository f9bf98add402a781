// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/reference_order.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <span>
#include <string>

#include "channels/edit/edit_steps.h"
#include "channels/program_service.h"

namespace bintool {
namespace {

using edit_steps::Owner;

// Hands out the reference's items in order, each once, by any key that names them.
template <typename Key>
class Waiting {
public:
    // Items under one key queue up in the order they are added, so duplicates are handed out in
    // reference order.
    void add(const Key& key, std::size_t item) { items_[key].push_back(item); }

    // Several instances can share one `taken`, so an item given out under another key may still be
    // queued here and is dropped when it reaches the front. The caller must mark what it receives,
    // or another instance could hand it out again.
    std::optional<std::size_t> take(const Key& key, const std::vector<char>& taken) {
        const auto found = items_.find(key);
        if (found == items_.end()) {
            return std::nullopt;
        }
        auto& queue = found->second;
        while (!queue.empty() && taken[queue.front()]) {
            queue.pop_front();
        }
        if (queue.empty()) {
            return std::nullopt;
        }
        const std::size_t item = queue.front();
        queue.pop_front();
        return item;
    }

private:
    std::map<Key, std::deque<std::size_t>> items_;
};

// The reference's programs a group of the list takes its order from, in order.
class ReferenceGroups {
public:
    // Keeps a reference to the partner table, which must outlive this object. Two reference
    // satellites make three groups: 0 and 1 for their programs, and 2 for those without a valid
    // owner. If either list has no satellites, every reference program goes into the last group.
    ReferenceGroups(const ChannelList& list, const ChannelList& reference,
                    const std::vector<Owner>& satellitePartner)
        : wholeReference_(list.satellites.empty() || reference.satellites.empty()),
          partner_(satellitePartner),
          groups_(reference.satellites.size() + 1) {
        for (std::size_t j = 0; j < reference.programs.size(); ++j) {
            const Owner& owner = reference.programs[j].satellite;
            const bool own = !wholeReference_ && owner && *owner < reference.satellites.size();
            groups_[own ? *owner : reference.satellites.size()].push_back(j);
        }
    }

    // A satellite without a partner gets the empty group, so its programs find nothing to pair
    // with and keep their order.
    const std::vector<std::size_t>& of(const Owner& satellite) const {
        if (wholeReference_ || !satellite) {
            return groups_.back();
        }
        const bool paired = *satellite < partner_.size() && partner_[*satellite];
        return paired ? groups_[*partner_[*satellite]] : none_;
    }

private:
    bool wholeReference_;
    const std::vector<Owner>& partner_;
    std::vector<std::vector<std::size_t>> groups_;  // by satellite; the last: no satellite
    std::vector<std::size_t> none_;
};

// Orders one group of the list (positions in the list, ascending) by the reference's group.
void orderGroup(const ChannelList& list, std::span<std::size_t> group, const ChannelList& reference,
                const std::vector<std::size_t>& referenceGroup, ReferenceOrderSummary& summary) {
    constexpr std::size_t kUnpaired = std::numeric_limits<std::size_t>::max();
    // For each member of the group, the place of its partner within the reference group. The
    // largest value marks no partner and so sorts last.
    std::vector<std::size_t> rank(group.size(), kUnpaired);
    std::vector<char> taken(referenceGroup.size(), 0);
    Waiting<ProgramService> byService;
    Waiting<std::string> byName;
    for (std::size_t k = 0; k < referenceGroup.size(); ++k) {
        const ChannelProgram& p = reference.programs[referenceGroup[k]];
        byService.add(serviceOf(p), k);
        byName.add(p.name, k);
    }
    // Walks the group in list order and skips members an earlier call has ranked, so a second key
    // only serves those left over.
    const auto pairBy = [&](auto& waiting, auto keyOf) {
        std::size_t paired = 0;
        for (std::size_t m = 0; m < group.size(); ++m) {
            if (rank[m] != kUnpaired) {
                continue;
            }
            if (const auto k = waiting.take(keyOf(list.programs[group[m]]), taken)) {
                taken[*k] = 1;
                rank[m] = *k;
                ++paired;
            }
        }
        return paired;
    };
    // The full service goes first for the whole group. With "News" on 3800 and then on 3760 in the
    // list, and only the 3760 one in the reference, pairing by name first would give the partner
    // to the wrong program.
    summary.matched += pairBy(byService, serviceOf);
    const std::size_t byNameAlone = pairBy(byName, [](const ChannelProgram& p) { return p.name; });
    summary.matched += byNameAlone;
    summary.matchedByNameAlone += byNameAlone;
    summary.leftInPlace +=
        static_cast<std::size_t>(std::count(rank.begin(), rank.end(), kUnpaired));

    std::vector<std::size_t> slots(group.size());
    std::iota(slots.begin(), slots.end(), std::size_t{0});
    // Sorts places in the group rather than programs. Ranks 2, none, 0 give 2, 0, 1, so a group 7,
    // 8, 9 becomes 9, 7, 8. Being stable, the sort keeps unpaired members in their old order
    // behind the paired ones.
    std::stable_sort(slots.begin(), slots.end(),
                     [&](std::size_t a, std::size_t b) { return rank[a] < rank[b]; });
    std::vector<std::size_t> ordered;
    ordered.reserve(group.size());
    for (const std::size_t m : slots) {
        ordered.push_back(group[m]);
    }
    // Written back only once complete, since the loop above still reads the group. The span views
    // the caller's arrangement, which is how the new order gets out.
    std::copy(ordered.begin(), ordered.end(), group.begin());
}

}  // namespace

// Pairs by name, then by longitude for what is left, and gives each reference satellite to at most
// one of the list's. The result has one entry per list satellite, empty where neither key found a
// partner.
std::vector<std::optional<std::size_t>> pairSatellitesLike(
    const std::vector<ChannelSatellite>& list, const std::vector<ChannelSatellite>& reference) {
    std::vector<std::optional<std::size_t>> partner(list.size());
    std::vector<char> taken(reference.size(), 0);
    Waiting<std::string> byName;
    Waiting<unsigned> byPosition;
    for (std::size_t j = 0; j < reference.size(); ++j) {
        byName.add(reference[j].name, j);
        byPosition.add(reference[j].fields.longitude, j);
    }
    // This pass finishes before positions are tried, so a satellite at the same longitude cannot
    // take a partner that a later one matches by name.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if ((partner[i] = byName.take(list[i].name, taken))) {
            taken[*partner[i]] = 1;
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!partner[i] && (partner[i] = byPosition.take(list[i].fields.longitude, taken))) {
            taken[*partner[i]] = 1;
        }
    }
    return partner;
}

ReferenceOrdering orderLikeReference(ChannelList& list, const ChannelList& reference) {
    const bool withSatellites = edit_steps::grouped(list) && !list.satellites.empty();
    // Unless both lists are grouped, the table still has one empty entry per satellite, because
    // the satellite sort below indexes it.
    const std::vector<Owner> partner =
        withSatellites && edit_steps::grouped(reference)
            ? pairSatellitesLike(list.satellites, reference.satellites)
            : std::vector<Owner>(list.satellites.size());
    ReferenceOrdering out;
    ReferenceOrderSummary& summary = out.summary;
    const ReferenceGroups referenceGroups(list, reference, partner);

    // Within each group first: the satellites' arrangement then carries every group whole.
    ChannelEdit::ArrangePrograms programs = edit_steps::identityArrangement(list);
    // A group is a run of programs with one owner.
    for (std::size_t begin = 0; begin < list.programs.size();) {
        const Owner& owner = list.programs[begin].satellite;
        // Starting one past `begin` makes every run at least one program long, so the outer loop
        // advances. The same owner turning up again after another would form a separate run.
        std::size_t end = begin + 1;
        while (end < list.programs.size() && list.programs[end].satellite == owner) {
            ++end;
        }
        orderGroup(list, std::span(programs.order).subspan(begin, end - begin), reference,
                   referenceGroups.of(owner), summary);
        begin = end;
    }

    ChannelEdit::ArrangeSatellites satellites;
    satellites.order.resize(list.satellites.size());
    std::iota(satellites.order.begin(), satellites.order.end(), std::size_t{0});
    // Satellites follow their partners' order in the reference: partners 2, none, 0 give the order
    // 2, 0, 1. Those without a partner come last in their old order.
    std::stable_sort(satellites.order.begin(), satellites.order.end(),
                     [&](std::size_t a, std::size_t b) {
                         const auto rank = [&](std::size_t s) {
                             return partner[s].value_or(std::numeric_limits<std::size_t>::max());
                         };
                         return rank(a) < rank(b);
                     });
    summary.satellitesMatched = static_cast<std::size_t>(std::count_if(
        partner.begin(), partner.end(), [](const Owner& o) { return o.has_value(); }));
    summary.satellitesLeftInPlace = list.satellites.size() - summary.satellitesMatched;

    edit_steps::Transaction t(list);
    // An arrangement that is still ascending moves nothing, so no step is applied for it. Programs
    // go before satellites because their order was worked out from positions in the list as it
    // stood before either step.
    if (!std::is_sorted(programs.order.begin(), programs.order.end())) {
        t.apply(std::move(programs));
    }
    if (!std::is_sorted(satellites.order.begin(), satellites.order.end())) {
        t.apply(std::move(satellites));
    }
    out.edit = t.finish();
    return out;
}

// With one match, none by name alone and two left, this reads "1 program matched (0 by name alone,
// their tuning values differ), 2 left in place."
std::string referenceSummaryText(const ReferenceOrderSummary& summary) {
    const auto count = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string text = count(summary.matched, "program", "programs") + " matched (" +
                       std::to_string(summary.matchedByNameAlone) +
                       " by name alone, their tuning values differ), " +
                       std::to_string(summary.leftInPlace) + " left in place";
    // A list without satellites has both counts at zero and gets no satellite clause.
    if (summary.satellitesMatched + summary.satellitesLeftInPlace > 0) {
        text += "; " + count(summary.satellitesMatched, "satellite", "satellites") + " matched, " +
                std::to_string(summary.satellitesLeftInPlace) + " left in place";
    }
    return text + ".";
}

}  // namespace bintool
