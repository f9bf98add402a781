// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/group_choices.h"

#include <algorithm>

namespace bintool::ui {
namespace {

// Takes the programs within `range` out of `held`.
std::vector<std::size_t> takeRange(std::vector<std::size_t>& held, ProgramRange range) {
    // The range is half-open and the search relies on `held` being ascending. With 2, 5, 7, 9 held
    // and a range from 5 to 9, it takes 5 and 7 and leaves 2 and 9.
    const auto begin = std::lower_bound(held.begin(), held.end(), range.begin);
    const auto end = std::lower_bound(begin, held.end(), range.end);
    std::vector<std::size_t> taken(begin, end);
    held.erase(begin, end);
    return taken;
}

void insertSorted(std::vector<std::size_t>& held, const std::vector<std::size_t>& more) {
    held.insert(held.end(), more.begin(), more.end());
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
}

// Where the edit put each program held; those it removed are held no longer.
void followPrograms(std::vector<std::size_t>& held, const EditTrace& trace) {
    std::vector<std::size_t> moved;
    for (const std::size_t p : held) {
        if (p < trace.programs.size() && trace.programs[p]) {
            moved.push_back(*trace.programs[p]);
        }
    }
    // An edit can reverse the order of two programs, so the new positions are sorted again before
    // the next binary search.
    held.clear();
    insertSorted(held, moved);
}

}  // namespace

// What was held for this range is dropped first, so the new choice replaces it and the satellite
// keeps at most one current program.
void GroupChoices::leave(ProgramRange range, Choice choice) {
    takeRange(chosen_, range);
    takeRange(currents_, range);
    insertSorted(chosen_, choice.chosen);
    if (choice.current) {
        insertSorted(currents_, {*choice.current});
    }
}

GroupChoices::Choice GroupChoices::enter(ProgramRange range) {
    Choice choice{takeRange(chosen_, range), std::nullopt};
    if (const auto currents = takeRange(currents_, range); !currents.empty()) {
        choice.current = currents.front();
    }
    return choice;
}

// Needed after each edit of the list: positions left unmapped would point at other programs.
void GroupChoices::follow(const EditTrace& trace) {
    followPrograms(chosen_, trace);
    followPrograms(currents_, trace);
}

void GroupChoices::clear() {
    chosen_.clear();
    currents_.clear();
}

}  // namespace bintool::ui
