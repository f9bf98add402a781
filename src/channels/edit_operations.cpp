// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit_operations.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "channels/list_limits.h"

namespace bintool {
namespace {

using Owner = std::optional<std::size_t>;

// Steps applied one by one, each seeing the list the last one left; rolled back whole when
// the result breaks a limit the list kept before.
class Transaction {
public:
    // Measures the list before any step, because finish() judges the limits against that size. The
    // edits below share one path: test the input, build a step from a copy or an arrangement, and
    // hand it to a transaction, which returns either the undo or a refusal.
    explicit Transaction(ChannelList& list) : list_(list), before_(measureList(list)) {}

    // applyEdit changes the list at once and returns the edit that reverses it, which is kept for
    // a rollback or for the caller's undo.
    void apply(ChannelEdit::Step step) {
        undos_.push_back(applyEdit(list_, ChannelEdit{{std::move(step)}}));
    }

    // Call it once, after the last step: on success it moves the undo steps out of the
    // transaction. With no step applied it refuses with NothingChanges, which is how an empty
    // selection in deleteSatellites ends.
    EditResult finish() {
        if (undos_.empty()) {
            return EditResult{std::nullopt, ListRefusal::because(RefusalReason::NothingChanges)};
        }
        ListRefusal why = limitRefusal(measureList(list_), before_, list_.slotCount);
        if (!why.empty()) {
            rollBack();
            return EditResult{std::nullopt, std::move(why)};
        }
        ChannelEdit undo;
        // The undo runs backwards: after steps 1, 2, 3 it holds the reversal of 3, then of 2, then
        // of 1. Each reversal fits only the list as its own step left it.
        for (auto it = undos_.rbegin(); it != undos_.rend(); ++it) {
            std::move(it->steps.begin(), it->steps.end(), std::back_inserter(undo.steps));
        }
        return EditResult{std::move(undo), {}};
    }

private:
    // Last step first, for the same reason as the undo in finish(). Afterwards the list is as the
    // constructor found it.
    void rollBack() {
        for (auto it = undos_.rbegin(); it != undos_.rend(); ++it) {
            applyEdit(list_, std::move(*it));
        }
        undos_.clear();
    }

    ChannelList& list_;
    ListSize before_;
    std::vector<ChannelEdit> undos_;
};

EditResult refused(ListRefusal why) {
    return EditResult{std::nullopt, std::move(why)};
}

// Callers pass the number counted from 1, as index + 1; 0 is left where no single item is meant.
EditResult refused(RefusalReason reason, std::size_t number = 0) {
    return refused(ListRefusal::because(reason, number));
}

EditResult single(ChannelList& list, ChannelEdit::Step step) {
    Transaction t(list);
    t.apply(std::move(step));
    return t.finish();
}

bool grouped(const ChannelList& list) {
    return list.layout == DatabaseLayout::Grouped;
}

// Sorted, without repeats; empty when any index lies outside `size`.
std::vector<std::size_t> selection(std::vector<std::size_t> indices, std::size_t size) {
    // Sorting comes first because std::unique drops only neighbouring repeats, and because the
    // last index is then the largest, so one test covers them all. One index out of range empties
    // the whole selection: {1, 9} with size 5 gives {}.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (!indices.empty() && indices.back() >= size) {
        return {};
    }
    return indices;
}

// An empty refusal means the owner can be used. No satellite at all is accepted in both layouts; a
// satellite index needs a Grouped list that holds it.
ListRefusal noOwner(const ChannelList& list, const Owner& satellite) {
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

// The arrangement that changes nothing, from which callers start. order[k] is the old index of the
// program that comes to stand at k, and owners[k] belongs to that new place, not to program k. A
// caller that moves a program across groups must therefore change owners too.
ChannelEdit::ArrangePrograms identityArrangement(const ChannelList& list) {
    ChannelEdit::ArrangePrograms a;
    a.order.resize(list.programs.size());
    std::iota(a.order.begin(), a.order.end(), std::size_t{0});
    for (const ChannelProgram& p : list.programs) {
        a.owners.push_back(p.satellite);
    }
    return a;
}

// Takes a changed copy whose index the caller has checked. The record is refreshed after the last
// change to the copy, so that it agrees with the fields when the step stores it.
EditResult changeProgram(ChannelList& list, std::size_t index, ChannelProgram value) {
    refreshRecord(value, list.layout);
    return single(list, ChannelEdit::SetProgram{index, std::move(value)});
}

EditResult changeSatellite(ChannelList& list, std::size_t index, ChannelSatellite value) {
    refreshRecord(value);
    return single(list, ChannelEdit::SetSatellite{index, std::move(value)});
}

}  // namespace

EditResult renameSatellite(ChannelList& list, std::size_t satellite, std::string_view utf8) {
    if (satellite >= list.satellites.size()) {
        return refused(RefusalReason::NoSuchSatellite, satellite + 1);
    }
    const StoredName name = satelliteName(utf8, list.codePage);
    if (!name.refusal.empty()) {
        return refused(name.refusal);
    }
    // The change is made on a copy: the list must still hold the old value when the step is
    // applied, since the undo is taken from it.
    ChannelSatellite value = list.satellites[satellite];
    setStoredName(value, name.bytes, list.codePage);
    return changeSatellite(list, satellite, std::move(value));
}

EditResult renameProgram(ChannelList& list, std::size_t program, std::string_view utf8) {
    if (program >= list.programs.size()) {
        return refused(RefusalReason::NoSuchProgram, program + 1);
    }
    const StoredName name = programName(utf8, list.codePage);
    if (!name.refusal.empty()) {
        return refused(name.refusal);
    }
    ChannelProgram value = list.programs[program];
    setStoredName(value, name.bytes, list.codePage);
    return changeProgram(list, program, std::move(value));
}

EditResult setSatelliteField(ChannelList& list, std::size_t satellite, SatelliteField field,
                             unsigned value) {
    if (satellite >= list.satellites.size()) {
        return refused(RefusalReason::NoSuchSatellite, satellite + 1);
    }
    // Tested before the copy is made, so setFieldValue sees only values the field takes.
    if (ListRefusal why = valueRefusal(field, value); !why.empty()) {
        return refused(std::move(why));
    }
    ChannelSatellite changed = list.satellites[satellite];
    setFieldValue(changed, field, value);
    return changeSatellite(list, satellite, std::move(changed));
}

EditResult setProgramField(ChannelList& list, std::size_t program, ProgramField field,
                           unsigned value) {
    if (program >= list.programs.size()) {
        return refused(RefusalReason::NoSuchProgram, program + 1);
    }
    // Relies on the order of the enumerators: the carried fields stand from CarriedLocalFre1 to
    // the end. A field that Grouped programs do have must be declared before it.
    if (grouped(list) && field >= ProgramField::CarriedLocalFre1) {
        return refused(RefusalReason::GroupedCarriesNoValues);
    }
    if (ListRefusal why = valueRefusal(field, value); !why.empty()) {
        return refused(std::move(why));
    }
    ChannelProgram changed = list.programs[program];
    setFieldValue(changed, field, value);
    return changeProgram(list, program, std::move(changed));
}

EditResult addPrograms(ChannelList& list, ProgramPlace at, std::vector<ChannelProgram> programs) {
    if (ListRefusal why = noOwner(list, at.satellite); !why.empty()) {
        return refused(std::move(why));
    }
    if (programs.empty()) {
        return refused(RefusalReason::NoProgramGiven);
    }
    const ProgramRange range = groupRange(list, at.satellite);
    // The position counts within the group and is cut to its length. In a group at 10 to 14 (end
    // 15), position 2 gives 12 and position 99 gives 15, behind the last program.
    const std::size_t first = range.begin + std::min(at.position, range.end - range.begin);
    ChannelEdit::InsertPrograms insert;
    for (ChannelProgram& p : programs) {
        const StoredName name = programName(p.name, list.codePage);
        if (!name.refusal.empty()) {
            return refused(name.refusal);
        }
        setStoredName(p, name.bytes, list.codePage);
        p.satellite = at.satellite;
        // Only a Flat program keeps the values it carries; in a Grouped list they belong to the
        // satellite. Owner and carried values are settled before itemRefusal looks at the program.
        if (grouped(list)) {
            p.carried = {};
        }
        if (ListRefusal why = itemRefusal(p, list.layout, list.codePage); !why.empty()) {
            return refused(std::move(why));
        }
        refreshRecord(p, list.layout);
        // Places count the programs inserted before, so the new ones stand side by side in the
        // order given. The list itself is untouched until the loop has accepted all of them.
        insert.programs.emplace_back(first + insert.programs.size(), std::move(p));
    }
    return single(list, std::move(insert));
}

EditResult deletePrograms(ChannelList& list, std::vector<std::size_t> programs) {
    const auto selected = selection(std::move(programs), list.programs.size());
    if (selected.empty()) {
        return refused(RefusalReason::NoProgramSelected);
    }
    return single(list, ChannelEdit::RemovePrograms{selected});
}

EditResult duplicatePrograms(ChannelList& list, std::vector<std::size_t> programs) {
    const auto selected = selection(std::move(programs), list.programs.size());
    if (selected.empty()) {
        return refused(RefusalReason::NoProgramSelected);
    }
    ChannelEdit::InsertPrograms insert;
    for (std::size_t k = 0; k < selected.size(); ++k) {
        // Each copy goes right behind its original, and k makes up for the copies already
        // inserted. Selecting 2 and 5 puts copies at 3 and 7, because the first copy has pushed
        // program 5 to 6. The copy keeps its owner and so stays in the group.
        insert.programs.emplace_back(selected[k] + k + 1, list.programs[selected[k]]);
    }
    return single(list, std::move(insert));
}

EditResult movePrograms(ChannelList& list, std::vector<std::size_t> programs, ProgramPlace to) {
    if (ListRefusal why = noOwner(list, to.satellite); !why.empty()) {
        return refused(std::move(why));
    }
    const auto selected = selection(std::move(programs), list.programs.size());
    if (selected.empty()) {
        return refused(RefusalReason::NoProgramSelected);
    }
    const std::set<std::size_t> moving(selected.begin(), selected.end());
    std::vector<std::size_t> rest;
    for (std::size_t i = 0; i < list.programs.size(); ++i) {
        if (!moving.contains(i)) {
            rest.push_back(i);
        }
    }
    // The target group among the programs that stay.
    const auto key = [&](std::size_t i) {
        // Programs without a satellite count as -1 and so stand before those of satellite 0. The
        // binary searches below need the list's programs to stand in this order of owners.
        const Owner& s = list.programs[i].satellite;
        return s ? static_cast<std::ptrdiff_t>(*s) : std::ptrdiff_t{-1};
    };
    const std::ptrdiff_t target = to.satellite ? static_cast<std::ptrdiff_t>(*to.satellite) : -1;
    const auto begin = std::partition_point(rest.begin(), rest.end(),
                                            [&](std::size_t i) { return key(i) < target; });
    const auto end =
        std::partition_point(begin, rest.end(), [&](std::size_t i) { return key(i) == target; });
    // The position counts among the programs that stay, not in the old list. In a group of
    // programs 4, 5, 6, 7, moving 5 to position 2 leaves 4, 6, 7 and puts it before 7: 4, 6, 5, 7.
    // For an empty group begin equals end, at the place where the group would stand.
    const auto at = begin + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                to.position, static_cast<std::size_t>(end - begin)));
    ChannelEdit::ArrangePrograms arrange;
    arrange.order.assign(rest.begin(), at);
    // The moved programs form one block in list order, whatever order the caller named them in.
    arrange.order.insert(arrange.order.end(), selected.begin(), selected.end());
    arrange.order.insert(arrange.order.end(), at, rest.end());
    for (const std::size_t i : arrange.order) {
        // Built along the new order, so each owner meets its program: the moved ones take the
        // target's, the others keep theirs.
        arrange.owners.push_back(moving.contains(i) ? to.satellite : list.programs[i].satellite);
    }
    // Order alone does not show a move. The last program of satellite 0 put first in satellite 1
    // keeps its index and changes only its owner.
    if (std::equal(arrange.order.begin(), arrange.order.end(),
                   identityArrangement(list).order.begin()) &&
        arrange.owners == identityArrangement(list).owners) {
        return refused(RefusalReason::NothingChanges);
    }
    return single(list, std::move(arrange));
}

// Moves each selected program one place: up for a negative step, down for any other, whatever its
// size. A program stays where it is at the edge of its group or behind a selected one that could
// not move.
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
    for (std::size_t k = 0; k < n; ++k) {
        // Walks from the side the programs move towards, so the front one makes room for the next.
        // With B and C selected in A B C D and step -1, B passes A, then C passes A: B C A D.
        const std::size_t i = step < 0 ? k : n - 1 - k;
        const std::size_t j = step < 0 ? i - 1 : i + 1;
        // The edge test must come before chosen[j] and owners[j]: at the edge, j lies outside the
        // list (for i = 0 it wraps round).
        if (!chosen[i] || (step < 0 ? i == 0 : i + 1 == n) || chosen[j] ||
            arrange.owners[i] != arrange.owners[j]) {
            continue;
        }
        std::swap(arrange.order[i], arrange.order[j]);
        // The mark travels with its program to a place the loop has already passed, so no program
        // moves twice. The owners need no swap, as both places have the same one.
        std::swap(chosen[i], chosen[j]);
        moved = true;
    }
    if (!moved) {
        return refused(RefusalReason::NothingChanges);
    }
    return single(list, std::move(arrange));
}

EditResult sortPrograms(ChannelList& list, std::optional<std::size_t> satellite,
                        ProgramOrder order) {
    if (ListRefusal why = noOwner(list, satellite); !why.empty()) {
        return refused(std::move(why));
    }
    const ProgramRange range = groupRange(list, satellite);
    ChannelEdit::ArrangePrograms arrange = identityArrangement(list);
    const auto& p = list.programs;
    // a and b are old indices, looked up in the list, which stays as it is while the arrangement
    // is sorted. Names compare byte by byte, so "Zed" comes before "alpha". Frequency and
    // polarisation each break the other's ties.
    const auto less = [&](std::size_t a, std::size_t b) {
        const ProgramFields& x = p[a].fields;
        const ProgramFields& y = p[b].fields;
        switch (order) {
            case ProgramOrder::Name:
                return p[a].name < p[b].name;
            case ProgramOrder::Frequency:
                return std::tie(x.fre, x.polarisation) < std::tie(y.fre, y.polarisation);
            case ProgramOrder::Polarisation:
                return std::tie(x.polarisation, x.fre) < std::tie(y.polarisation, y.fre);
        }
        return false;
    };
    // Only the group's own stretch is sorted, so the owners still fit. The stable sort leaves
    // programs that compare equal in their present order.
    std::stable_sort(arrange.order.begin() + static_cast<std::ptrdiff_t>(range.begin),
                     arrange.order.begin() + static_cast<std::ptrdiff_t>(range.end), less);
    // The order began as 0, 1, 2 and so on, so if it still ascends, nothing has moved.
    if (std::is_sorted(arrange.order.begin(), arrange.order.end())) {
        return refused(RefusalReason::NothingChanges);
    }
    return single(list, std::move(arrange));
}

EditResult addSatellite(ChannelList& list, std::size_t at, ChannelSatellite satellite) {
    if (!grouped(list)) {
        return refused(RefusalReason::FlatHasNoSatellites);
    }
    const StoredName name = satelliteName(satellite.name, list.codePage);
    if (!name.refusal.empty()) {
        return refused(name.refusal);
    }
    setStoredName(satellite, name.bytes, list.codePage);
    if (ListRefusal why = itemRefusal(satellite, list.codePage); !why.empty()) {
        return refused(std::move(why));
    }
    // The new satellite comes without programs, whatever count the caller's value holds.
    satellite.programCount = 0;
    refreshRecord(satellite);
    return single(list,
                  ChannelEdit::InsertSatellite{std::min(at, list.satellites.size()), satellite});
}

// From the last one, so that the indices of the others still hold.
EditResult deleteSatellites(ChannelList& list, std::vector<std::size_t> satellites,
                            bool withPrograms) {
    const auto selected = selection(std::move(satellites), list.satellites.size());
    Transaction t(list);
    for (auto s = selected.rbegin(); s != selected.rend(); ++s) {
        // Looked up in each round, because the steps before it have already changed the list.
        const ProgramRange range = groupRange(list, *s);
        if (range.begin != range.end) {
            if (withPrograms) {
                ChannelEdit::RemovePrograms remove;
                for (std::size_t i = range.begin; i < range.end; ++i) {
                    remove.indices.push_back(i);
                }
                t.apply(std::move(remove));
            } else {
                ChannelEdit::ArrangePrograms adopt = identityArrangement(list);
                for (std::size_t i = range.begin; i < range.end; ++i) {
                    // The programs go to the satellite before, or to none when the first is
                    // deleted. Their order can stay, since that group ends right where this one
                    // begins. When 1 and 2 are both deleted, the programs of 2 pass to 1 and then,
                    // with those of 1, to 0.
                    adopt.owners[i] = *s == 0 ? Owner{} : Owner{*s - 1};
                }
                t.apply(std::move(adopt));
            }
        }
        // Removed only after its programs are gone or have another owner, so that none still names
        // it.
        t.apply(ChannelEdit::RemoveSatellite{*s});
    }
    return t.finish();
}

EditResult moveSatellite(ChannelList& list, std::size_t from, std::size_t to) {
    const std::size_t n = list.satellites.size();
    if (from >= n || to >= n) {
        // The larger of the two is reported, since it is out of range whenever either is.
        return refused(RefusalReason::NoSuchSatellite, std::max(from, to) + 1);
    }
    if (from == to) {
        return refused(RefusalReason::NothingChanges);
    }
    ChannelEdit::ArrangeSatellites arrange;
    for (std::size_t i = 0; i < n; ++i) {
        if (i != from) {
            arrange.order.push_back(i);
        }
    }
    // `to` is the index the satellite ends up with, because `from` has already been left out. With
    // four satellites, from 0 and to 2: 1, 2, 3 becomes 1, 2, 0, 3.
    arrange.order.insert(arrange.order.begin() + static_cast<std::ptrdiff_t>(to), from);
    return single(list, std::move(arrange));
}

ChannelList editableList(ChannelList decoded, DatabaseLayout layout) {
    std::erase_if(decoded.programs,
                  [](const ChannelProgram& p) { return isEmptyRecord(p.record); });
    // The indices are only collected here and deleted together, so they all refer to the same
    // list.
    std::vector<std::size_t> emptySatellites;
    for (std::size_t s = 0; s < decoded.satellites.size(); ++s) {
        if (isEmptyRecord(decoded.satellites[s].record)) {
            emptySatellites.push_back(s);
        }
    }
    // Programs of an empty satellite are kept and pass to the one before. When there is none to
    // delete, the call is refused and changes nothing, so the result is not needed.
    deleteSatellites(decoded, emptySatellites, false);
    // A change of layout, in either direction, drops the satellites and leaves every program
    // without an owner and with carried values reset. The records are then refreshed for the new
    // layout.
    if (layout != decoded.layout) {
        decoded.layout = layout;
        decoded.satellites.clear();
        for (ChannelProgram& p : decoded.programs) {
            p.satellite.reset();
            p.carried = {};
            refreshRecord(p, layout);
        }
    }
    return decoded;
}

}  // namespace bintool
