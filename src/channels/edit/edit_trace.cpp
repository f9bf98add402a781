// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/edit_trace.h"

#include <variant>

namespace bintool {
namespace {

using Edit = ChannelEdit;
using Position = std::optional<std::size_t>;

// Follows the edit's steps in the order they were made (the undo holds them last first).
class Tracer {
public:
    Tracer(const ChannelList& after, const Edit& undo) : after_(after) {
        std::size_t programs = after.programs.size();
        std::size_t satellites = after.satellites.size();
        for (const Edit::Step& step : undo.steps) {
            if (const auto* added = std::get_if<Edit::RemovePrograms>(&step)) {
                programs -= added->indices.size();
            } else if (const auto* removed = std::get_if<Edit::InsertPrograms>(&step)) {
                programs += removed->programs.size();
            } else if (std::holds_alternative<Edit::RemoveSatellite>(step)) {
                --satellites;
            } else if (std::holds_alternative<Edit::InsertSatellite>(step)) {
                ++satellites;
            }
        }
        trace_.programs.resize(programs);
        for (std::size_t i = 0; i < programs; ++i) {
            trace_.programs[i] = i;
        }
        changed_.assign(programs, 0);
        satellitesChanged_.assign(satellites, 0);
    }

    EditTrace run(const Edit& undo) {
        for (std::size_t k = undo.steps.size(); k-- > 0;) {
            last_ = k == 0;
            std::visit([this](const auto& step) { made(step); }, undo.steps[k]);
        }
        for (std::size_t i = 0; i < changed_.size(); ++i) {
            if (changed_[i]) {
                trace_.changedPrograms.push_back(i);
            }
        }
        for (std::size_t i = 0; i < satellitesChanged_.size(); ++i) {
            if (satellitesChanged_[i]) {
                trace_.changedSatellites.push_back(i);
            }
        }
        return std::move(trace_);
    }

private:
    // Each overload gets the undo of the step that was made.
    void made(const Edit::SetProgram& undo) { changed_.at(undo.index) = 1; }
    void made(const Edit::SetSatellite& undo) { satellitesChanged_.at(undo.index) = 1; }

    // The step inserted programs at these positions of its result.
    void made(const Edit::RemovePrograms& undo) {
        const std::size_t size = changed_.size() + undo.indices.size();
        std::vector<Position> moved(changed_.size());
        std::vector<char> inserted(size, 0);
        for (std::size_t pos = 0, next = 0, old = 0; pos < size; ++pos) {
            if (next < undo.indices.size() && undo.indices[next] == pos) {
                inserted[pos] = 1;
                ++next;
            } else {
                moved[old++] = pos;
            }
        }
        follow(moved, size);
        for (std::size_t pos = 0; pos < size; ++pos) {
            changed_[pos] = changed_[pos] || inserted[pos];
        }
    }

    // The step removed the programs at these positions.
    void made(const Edit::InsertPrograms& undo) {
        std::vector<Position> moved(changed_.size());
        std::size_t next = 0;
        std::size_t kept = 0;
        for (std::size_t pos = 0; pos < moved.size(); ++pos) {
            if (next < undo.programs.size() && undo.programs[next].first == pos) {
                ++next;
            } else {
                moved[pos] = kept++;
            }
        }
        follow(moved, kept);
    }

    // Program i before the step is program order[i] after it, its owner before owners[i].
    void made(const Edit::ArrangePrograms& undo) {
        std::vector<Position> moved(undo.order.begin(), undo.order.end());
        follow(moved, moved.size());
        for (std::size_t i = 0; i < undo.order.size(); ++i) {
            const std::size_t now = undo.order[i];
            // Owners are known only in the list as the whole edit left it.
            const bool owner = last_ && after_.programs.at(now).satellite != undo.owners[i];
            if (now != i || owner) {
                changed_.at(now) = 1;
            }
        }
    }

    void made(const Edit::RemoveSatellite& undo) {
        satellitesChanged_.insert(
            satellitesChanged_.begin() + static_cast<std::ptrdiff_t>(undo.index), 1);
    }

    void made(const Edit::InsertSatellite& undo) {
        satellitesChanged_.erase(satellitesChanged_.begin() +
                                 static_cast<std::ptrdiff_t>(undo.index));
    }

    // Satellite i before the step is satellite order[i] after it; its programs went along.
    void made(const Edit::ArrangeSatellites& undo) {
        std::vector<char> changed(satellitesChanged_.size(), 0);
        for (std::size_t i = 0; i < undo.order.size(); ++i) {
            changed.at(undo.order[i]) = satellitesChanged_.at(i) || undo.order[i] != i;
        }
        satellitesChanged_ = std::move(changed);
        if (!last_) {
            return;  // the groups' sizes are known only in the list the edit left
        }
        std::vector<Position> moved(changed_.size());
        std::size_t before = groupRange(after_, std::nullopt).end;
        for (std::size_t p = 0; p < before; ++p) {
            moved[p] = p;
        }
        for (const std::size_t now : undo.order) {
            const ProgramRange r = groupRange(after_, now);
            for (std::size_t p = r.begin; p < r.end; ++p) {
                moved.at(before++) = p;
            }
        }
        follow(moved, moved.size());
    }

    // Every position so far goes where the step put it.
    void follow(const std::vector<Position>& moved, std::size_t size) {
        for (Position& p : trace_.programs) {
            if (p) {
                p = moved.at(*p);
            }
        }
        std::vector<char> changed(size, 0);
        for (std::size_t pos = 0; pos < changed_.size(); ++pos) {
            if (changed_[pos] && moved.at(pos)) {
                changed.at(*moved[pos]) = 1;
            }
        }
        changed_ = std::move(changed);
    }

    const ChannelList& after_;
    EditTrace trace_;
    std::vector<char> changed_;
    std::vector<char> satellitesChanged_;
    bool last_ = false;
};

}  // namespace

EditTrace traceEdit(const ChannelList& after, const ChannelEdit& undo) {
    return Tracer(after, undo).run(undo);
}

}  // namespace bintool
