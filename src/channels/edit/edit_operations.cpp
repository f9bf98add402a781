// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/edit_operations.h"

#include <algorithm>

#include "channels/edit/edit_steps.h"

namespace bintool {

using namespace edit_steps;

namespace {

// A value set to what it is changes nothing, and leaves no step to undo.
EditResult changeProgram(ChannelList& list, std::size_t index, ChannelProgram value) {
    // The record is refreshed before the comparison, so the value compared is the one that would
    // be stored, not fields set beside an outdated record.
    refreshRecord(value, list.layout);
    if (value == list.programs[index]) {
        // An empty result holds neither an undo nor a refusal. Its bool is false just as for a
        // refusal, so a caller has to look at `refusal` to tell the two apart.
        return {};
    }
    return single(list, ChannelEdit::SetProgram{index, std::move(value)});
}

// Same pattern as changeProgram, but a satellite's record is refreshed without regard to the
// layout.
EditResult changeSatellite(ChannelList& list, std::size_t index, ChannelSatellite value) {
    refreshRecord(value);
    if (value == list.satellites[index]) {
        return {};
    }
    return single(list, ChannelEdit::SetSatellite{index, std::move(value)});
}

// Where the kept programs of a deleted satellite go.
enum class Adopter : std::uint8_t { InFront, Nearest };

// From the last one, so that the indices of the others still hold. Kept programs change only
// their owner: the satellites between them and their new owner all go, so they stay in place.
EditResult removeSatellites(ChannelList& list, std::vector<std::size_t> satellites,
                            bool withPrograms, Adopter adopter) {
    // One index out of range empties the whole selection. No step is then applied, and finish()
    // answers NothingChanges.
    const auto selected = selection(std::move(satellites), list.satellites.size());
    // Marks every satellite that goes, so that the searches below never hand programs to one that
    // is itself about to be removed.
    std::vector<char> going(list.satellites.size(), 0);
    for (const std::size_t s : selected) {
        going[s] = 1;
    }
    Transaction t(list);
    if (!withPrograms) {
        ChannelEdit::ArrangePrograms adopt = identityArrangement(list);
        for (const std::size_t s : selected) {
            Owner to;
            // Searches forward satellites from s - 1 down to 0 and stops at the first that stays.
            // With 1 and 2 of 0 to 3 going, satellite 2 skips 1 and finds 0.
            for (std::size_t k = s; k-- > 0 && !to;) {
                to = going[k] ? Owner{} : Owner{k};
            }
            // Reached with `to` still empty only if nothing in front stays. With 0 and 1 going,
            // both find satellite 2 here.
            for (std::size_t k = s + 1; adopter == Adopter::Nearest && !to && k < going.size();
                 ++k) {
                to = going[k] ? Owner{} : Owner{k};
            }
            const ProgramRange range = groupRange(list, s);
            // A group without programs needs no adopter, so even the last satellite can go if it
            // is empty. With InFront an empty `to` is allowed and leaves the programs without an
            // owner. No step has been applied yet, so returning here needs no rollback.
            if (range.begin != range.end && !to && adopter == Adopter::Nearest) {
                return refused(RefusalReason::NoSatelliteLeft);
            }
            for (std::size_t i = range.begin; i < range.end; ++i) {
                adopt.owners[i] = to;
            }
        }
        // When all groups that go are empty, no owner differs and no arranging step is recorded.
        if (adopt.owners != identityArrangement(list).owners) {
            t.apply(std::move(adopt));
        }
    }
    for (auto s = selected.rbegin(); s != selected.rend(); ++s) {
        // The range is taken from the list as the steps so far left it. After an adoption the
        // group is empty, so nothing is removed with the satellite.
        const ProgramRange range = groupRange(list, *s);
        if (range.begin != range.end) {
            ChannelEdit::RemovePrograms remove;
            for (std::size_t i = range.begin; i < range.end; ++i) {
                remove.indices.push_back(i);
            }
            t.apply(std::move(remove));
        }
        // The satellite goes after its programs. The undo runs in reverse, so it brings the
        // satellite back first and its programs find their owner again.
        t.apply(ChannelEdit::RemoveSatellite{*s});
    }
    return t.finish();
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
    // The edit is made on a copy; the list itself changes only through the step that
    // changeSatellite applies, which is what yields the undo.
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
    // Relies on the order of the enumerators: CarriedLocalFre1 and all that follow it are refused
    // for a Grouped list, so a field added behind it is refused too.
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
    // A position past the group's end means its end. For a group at 10 to 13 (end 14), position 2
    // gives 12 and position 9 gives 14.
    const std::size_t first = range.begin + std::min(at.position, range.end - range.begin);
    ChannelEdit::InsertPrograms insert;
    // Every program is checked before the one step is applied, so a refusal for the last of them
    // still leaves the list untouched.
    for (ChannelProgram& p : programs) {
        const StoredName name = programName(p.name, list.codePage);
        if (!name.refusal.empty()) {
            return refused(name.refusal);
        }
        setStoredName(p, name.bytes, list.codePage);
        p.satellite = at.satellite;
        // Programs of a Grouped list carry no values of their own, the same rule setProgramField
        // keeps; whatever the caller passed is cleared rather than refused.
        if (grouped(list)) {
            p.carried = {};
        }
        if (ListRefusal why = itemRefusal(p, list.layout, list.codePage); !why.empty()) {
            return refused(std::move(why));
        }
        // Comes last, once name, owner and carried values are final, since the record is made from
        // the program as it then stands.
        refreshRecord(p, list.layout);
        // Positions count in the resulting list, so they run on one by one: three programs from 12
        // on get 12, 13 and 14.
        insert.programs.emplace_back(first + insert.programs.size(), std::move(p));
    }
    return single(list, std::move(insert));
}

EditResult deletePrograms(ChannelList& list, std::vector<std::size_t> programs) {
    // An index out of range makes the selection empty, so the whole request is refused instead of
    // deleting the valid part.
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
        // Positions count in the resulting list, where each earlier copy has pushed the later
        // originals back by one. For 2 and 5 the copies go to 3 and 7, as original 5 has moved to
        // 6.
        insert.programs.emplace_back(selected[k] + k + 1, list.programs[selected[k]]);
    }
    return single(list, std::move(insert));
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
    // A new satellite starts without programs, whatever count the caller passed; the count is
    // reset before the record is refreshed.
    satellite.programCount = 0;
    refreshRecord(satellite);
    return single(list,
                  ChannelEdit::InsertSatellite{std::min(at, list.satellites.size()), satellite});
}

EditResult deleteSatellites(ChannelList& list, std::vector<std::size_t> satellites,
                            bool withPrograms) {
    // Nearest is the choice that refuses when programs would be left without a satellite.
    return removeSatellites(list, std::move(satellites), withPrograms, Adopter::Nearest);
}

EditResult moveSatellite(ChannelList& list, std::size_t from, std::size_t to) {
    const std::size_t n = list.satellites.size();
    if (from >= n || to >= n) {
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
    // order[i] names the satellite that ends up at place i. With four satellites, from 0 and to 2,
    // the loop leaves 1, 2, 3 and the insertion makes 1, 2, 0, 3. `to` is at most n - 1, the
    // length without `from`, so it is a valid place to insert.
    arrange.order.insert(arrange.order.begin() + static_cast<std::ptrdiff_t>(to), from);
    return single(list, std::move(arrange));
}

ChannelList editableList(ChannelList decoded, DatabaseLayout layout) {
    std::erase_if(decoded.programs,
                  [](const ChannelProgram& p) { return isEmptyRecord(p.record); });
    std::vector<std::size_t> emptySatellites;
    for (std::size_t s = 0; s < decoded.satellites.size(); ++s) {
        if (isEmptyRecord(decoded.satellites[s].record)) {
            emptySatellites.push_back(s);
        }
    }
    // The result is not needed: InFront does not refuse for want of an adopter, removing
    // satellites raises no count, and without empty satellites the answer is just NothingChanges.
    removeSatellites(decoded, emptySatellites, false, Adopter::InFront);
    if (layout != decoded.layout) {
        decoded.layout = layout;
        decoded.satellites.clear();
        // With the satellites cleared, an owner index would point at nothing, so each is reset.
        // The record is refreshed because its form depends on the layout.
        for (ChannelProgram& p : decoded.programs) {
            p.satellite.reset();
            p.carried = {};
            refreshRecord(p, layout);
        }
    }
    return decoded;
}

}  // namespace bintool
