// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/channel_edit.h"

#include <algorithm>

namespace bintool {
namespace {

using Edit = ChannelEdit;

// A permutation's inverse: where each element of before went.
std::vector<std::size_t> inverse(const std::vector<std::size_t>& order) {
    // Needs each index exactly once. Order 2 0 1 gives 1 2 0: the element that was at 0 now stands
    // at 1.
    std::vector<std::size_t> back(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        back[order[i]] = i;
    }
    return back;
}

// Carries out one step on the list and returns the step that reverses it, with one overload for
// each alternative of the variant. Steps come by non-const reference because their values are
// moved into the list, so a step is used up once applied.
class StepApplier {
public:
    explicit StepApplier(ChannelList& list) : list_(list) {}

    Edit::Step operator()(Edit::SetSatellite& s) {
        // The swap leaves the old satellite in the step, which thereby becomes its own undo.
        std::swap(list_.satellites.at(s.index), s.value);
        return std::move(s);
    }

    Edit::Step operator()(Edit::SetProgram& s) {
        std::swap(list_.programs.at(s.index), s.value);
        return std::move(s);
    }

    Edit::Step operator()(Edit::InsertPrograms& s) {
        Edit::RemovePrograms undo;
        for (auto& [at, program] : s.programs) {
            // Positions refer to the finished list, so inserting in ascending order puts each
            // program at its final place: X at 0 and Y at 2 turn A B into X A B and then X A Y B.
            list_.programs.insert(list_.programs.begin() + static_cast<std::ptrdiff_t>(at),
                                  std::move(program));
            undo.indices.push_back(at);
        }
        return undo;
    }

    // From the back, so that the positions still hold; the undo inserts from the front.
    Edit::Step operator()(Edit::RemovePrograms& s) {
        Edit::InsertPrograms undo;
        undo.programs.resize(s.indices.size());
        // Counts down to 0 without an unsigned index passing below it. Each program is stored in
        // slot k, so the undo's positions come out ascending as InsertPrograms needs them.
        for (std::size_t k = s.indices.size(); k-- > 0;) {
            const auto at = list_.programs.begin() + static_cast<std::ptrdiff_t>(s.indices[k]);
            undo.programs[k] = {s.indices[k], std::move(*at)};
            list_.programs.erase(at);
        }
        return undo;
    }

    Edit::Step operator()(Edit::ArrangePrograms& s) {
        Edit::ArrangePrograms undo{inverse(s.order), {}};
        undo.owners.resize(s.order.size());
        for (std::size_t i = 0; i < s.order.size(); ++i) {
            // Owners are noted by their old positions, because the undo's result is the old list.
            // They must be read before the arranged list replaces it.
            undo.owners[i] = list_.programs.at(i).satellite;
        }
        std::vector<ChannelProgram> arranged;
        arranged.reserve(s.order.size());
        for (std::size_t i = 0; i < s.order.size(); ++i) {
            // Programs are moved out, so order must name every one exactly once: a repeated index
            // would fetch an emptied program and a missing one would be lost.
            arranged.push_back(std::move(list_.programs.at(s.order[i])));
            arranged.back().satellite = s.owners[i];
        }
        list_.programs = std::move(arranged);
        return undo;
    }

    Edit::Step operator()(Edit::InsertSatellite& s) {
        for (ChannelProgram& p : list_.programs) {
            // The satellite now at the index moves up too, hence the equality: inserting at 1
            // turns owners 0, 1, 2 into 0, 2, 3.
            if (p.satellite && *p.satellite >= s.index) {
                ++*p.satellite;
            }
        }
        list_.satellites.insert(list_.satellites.begin() + static_cast<std::ptrdiff_t>(s.index),
                                std::move(s.value));
        return Edit::RemoveSatellite{s.index};
    }

    Edit::Step operator()(Edit::RemoveSatellite& s) {
        const auto at = list_.satellites.begin() + static_cast<std::ptrdiff_t>(s.index);
        Edit::InsertSatellite undo{s.index, std::move(*at)};
        list_.satellites.erase(at);
        for (ChannelProgram& p : list_.programs) {
            // Only later owners shift. A program still owned by the removed satellite would keep
            // its index and so fall to the next one, which is why the group must be empty.
            if (p.satellite && *p.satellite > s.index) {
                --*p.satellite;
            }
        }
        return undo;
    }

    // Groups keep their programs' order; the uncounted programs stay in front.
    Edit::Step operator()(Edit::ArrangeSatellites& s) {
        const std::vector<std::size_t> newIndex = inverse(s.order);
        std::vector<ChannelSatellite> arranged;
        for (const std::size_t from : s.order) {
            arranged.push_back(std::move(list_.satellites.at(from)));
        }
        list_.satellites = std::move(arranged);
        for (ChannelProgram& p : list_.programs) {
            if (p.satellite) {
                // newIndex is read by old index: with order 2 0 1 it is 1 2 0, so the programs of
                // satellite 0 now belong to satellite 1.
                p.satellite = newIndex[*p.satellite];
            }
        }
        // The owners have new numbers but the programs still stand in the old group order. Sorting
        // restores region order, on which groupRange depends, and stability keeps the order inside
        // each group.
        std::stable_sort(list_.programs.begin(), list_.programs.end(),
                         [](const ChannelProgram& a, const ChannelProgram& b) {
                             return a.satellite.has_value() < b.satellite.has_value() ||
                                    (a.satellite && b.satellite && *a.satellite < *b.satellite);
                         });
        return Edit::ArrangeSatellites{newIndex};
    }

private:
    ChannelList& list_;
};

// Group counts follow the programs; only the count's bytes of the record change, so undo
// gives back the record as it was.
void recount(ChannelList& list) {
    std::vector<std::uint16_t> counts(list.satellites.size());
    for (const ChannelProgram& p : list.programs) {
        // Uncounted programs, and owners past the last satellite, add to no group.
        if (p.satellite && *p.satellite < counts.size()) {
            ++counts[*p.satellite];
        }
    }
    for (std::size_t s = 0; s < counts.size(); ++s) {
        ChannelSatellite& satellite = list.satellites[s];
        if (satellite.programCount != counts[s]) {
            satellite.programCount = counts[s];
            put<satellite_record::kGroupProgramCount>(satellite.record, counts[s]);
        }
    }
}

}  // namespace

ChannelEdit applyEdit(ChannelList& list, ChannelEdit edit) {
    ChannelEdit undo;
    StepApplier apply(list);
    for (Edit::Step& step : edit.steps) {
        undo.steps.push_back(std::visit(apply, step));
    }
    // The last step must be undone first, since each undo step expects the list as its own step
    // left it.
    std::reverse(undo.steps.begin(), undo.steps.end());
    // Runs once after all steps, so they need not keep the counts right themselves. Applying the
    // undo recounts in the same way.
    recount(list);
    return undo;
}

ProgramRange groupRange(const ChannelList& list, std::optional<std::size_t> satellite) {
    const auto key = [](const std::optional<std::size_t>& s) {
        return s ? static_cast<std::ptrdiff_t>(*s) : std::ptrdiff_t{-1};
    };
    const auto& programs = list.programs;
    // Both searches are binary and hold only while the programs are in region order. With owners
    // none, 0, 0, 2, satellite 0 gives 1 to 3. Satellite 1 has no programs and gives 3 to 3, the
    // place where its group would stand.
    const auto begin = std::partition_point(
        programs.begin(), programs.end(),
        [&](const ChannelProgram& p) { return key(p.satellite) < key(satellite); });
    const auto end = std::partition_point(begin, programs.end(), [&](const ChannelProgram& p) {
        return key(p.satellite) == key(satellite);
    });
    return {static_cast<std::size_t>(begin - programs.begin()),
            static_cast<std::size_t>(end - programs.begin())};
}

}  // namespace bintool
