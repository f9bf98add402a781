// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/bulk_edit.h"

#include <algorithm>
#include <type_traits>

#include "channels/edit/edit_steps.h"

namespace bintool {

using namespace edit_steps;

namespace {

// The row as the import would read it after the change: a value refused elsewhere in the row
// (a Flat program carrying only part of its satellite's values, say) refuses the change too.
template <typename Item, typename Field, typename Check>
EditResult setOnEach(ChannelList& list, std::vector<Item>& items,
                     const std::vector<std::size_t>& indices, Field field, unsigned value,
                     RefusalReason none, RefusalReason missing, Check check) {
    if (indices.empty()) {
        return refused(none);
    }
    // Indices are checked in the caller's order before any row is looked at. The refusal carries
    // the first bad one counted from 1, so index 7 is reported as 8.
    if (const auto outside = std::find_if(indices.begin(), indices.end(),
                                          [&](std::size_t i) { return i >= items.size(); });
        outside != indices.end()) {
        return refused(missing, *outside + 1);
    }
    // The value is tested on its own first, so one that the field can never take is refused
    // without naming a row.
    if (ListRefusal why = valueRefusal(field, value); !why.empty()) {
        return refused(std::move(why));
    }
    std::vector<ChannelEdit::Step> steps;
    for (const std::size_t i : selection(indices, items.size())) {
        // A row that already has the value gives no step and is not checked, so a fault elsewhere
        // in it does not block the others.
        if (fieldValue(items[i], field) == value) {
            continue;
        }
        // The change is tried on a copy. The list stays as it was until every row has passed,
        // which is what makes the edit all or nothing.
        Item changed = items[i];
        setFieldValue(changed, field, value);
        if (ListRefusal why = check(changed); !why.empty()) {
            why.number = i + 1;
            return refused(std::move(why));
        }
        if constexpr (std::is_same_v<Item, ChannelProgram>) {
            // The step swaps in the whole program, record included, so the record has to be
            // brought in line with the new field first.
            refreshRecord(changed, list.layout);
            steps.emplace_back(ChannelEdit::SetProgram{i, std::move(changed)});
        } else {
            refreshRecord(changed);
            steps.emplace_back(ChannelEdit::SetSatellite{i, std::move(changed)});
        }
    }
    Transaction t(list);
    for (ChannelEdit::Step& step : steps) {
        t.apply(std::move(step));
    }
    return t.finish();
}

}  // namespace

EditResult setProgramsField(ChannelList& list, std::vector<std::size_t> programs,
                            ProgramField field, unsigned value) {
    // Relies on the order of the enum: CarriedLocalFre1 and every field declared after it count as
    // carried values, which a Grouped list does not take.
    if (grouped(list) && field >= ProgramField::CarriedLocalFre1) {
        return refused(RefusalReason::GroupedCarriesNoValues);
    }
    return setOnEach(list, list.programs, programs, field, value, RefusalReason::NoProgramSelected,
                     RefusalReason::NoSuchProgram, [&](const ChannelProgram& p) {
                         return itemRefusal(p, list.layout, list.codePage);
                     });
}

EditResult setSatellitesField(ChannelList& list, std::vector<std::size_t> satellites,
                              SatelliteField field, unsigned value) {
    // An empty satellite selection is answered with NothingChanges, where programs have a reason
    // of their own.
    return setOnEach(list, list.satellites, satellites, field, value, RefusalReason::NothingChanges,
                     RefusalReason::NoSuchSatellite,
                     [&](const ChannelSatellite& s) { return itemRefusal(s, list.codePage); });
}

}  // namespace bintool
