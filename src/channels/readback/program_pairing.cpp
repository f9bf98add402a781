// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/readback/program_pairing.h"

#include <deque>
#include <map>

#include "channels/program_service.h"
#include "channels/readback/sequence_alignment.h"

namespace bintool {
namespace {

// Where an unpaired program stands: its group (B's satellite, or one of two groups past
// them), and the stretch between two programs that stayed in place.
struct Place {
    std::size_t group = 0;
    std::size_t gap = 0;
    auto operator<=>(const Place&) const = default;
};

class ProgramPairing {
public:
    ProgramPairing(const ChannelList& a, const ChannelList& b,
                   const std::vector<Partner>& satellitePartner)
        : a_(a),
          b_(b),
          partners_(a.programs.size()),
          takenB_(b.programs.size(), false),
          placeA_(a.programs.size()),
          placeB_(b.programs.size()) {
        const std::size_t none = b.satellites.size();  // programs no satellite counts
        const std::size_t gone = none + 1;             // under a satellite B lacks
        groupsA_.resize(gone + 1);
        groupsB_.resize(none + 1);
        for (std::size_t i = 0; i < a.programs.size(); ++i) {
            const auto& owner = a.programs[i].satellite;
            const auto partner = owner ? satellitePartner[*owner].index : none;
            groupsA_[partner ? *partner : gone].push_back(i);
            placeA_[i] = Place{partner ? *partner : gone, 0};
        }
        for (std::size_t j = 0; j < b.programs.size(); ++j) {
            groupsB_[b.programs[j].satellite.value_or(none)].push_back(j);
        }
    }

    std::vector<Partner> pair() {
        for (std::size_t group = 0; group < groupsB_.size(); ++group) {
            keepInPlace(group);
        }
        // A service that left its place is found where it went before anything else is
        // taken as a change, so a move never reads as a rename.
        pairWaiting([this](std::size_t j) { return idOf(b_.programs[j]); },
                    [this](std::size_t i) { return idOf(a_.programs[i]); }, true);
        pairWaiting([this](std::size_t j) { return placeB_[j]; },
                    [this](std::size_t i) { return placeA_[i]; }, false);
        return partners_;
    }

private:
    std::uint32_t idOf(const ChannelProgram& p) {
        return ids_.try_emplace(serviceOf(p), static_cast<std::uint32_t>(ids_.size()))
            .first->second;
    }

    void keepInPlace(std::size_t group) {
        const std::vector<std::size_t>& inA = groupsA_[group];
        const std::vector<std::size_t>& inB = groupsB_[group];
        std::vector<std::uint32_t> servicesA, servicesB;
        for (const std::size_t i : inA) {
            servicesA.push_back(idOf(a_.programs[i]));
        }
        for (const std::size_t j : inB) {
            servicesB.push_back(idOf(b_.programs[j]));
        }
        std::size_t gap = 0, nextA = 0, nextB = 0;
        const auto placeUpTo = [&](std::size_t endA, std::size_t endB) {
            for (; nextA < endA; ++nextA) {
                placeA_[inA[nextA]] = Place{group, gap};
            }
            for (; nextB < endB; ++nextB) {
                placeB_[inB[nextB]] = Place{group, gap};
            }
        };
        for (const auto& [p, q] : alignSequences(servicesA, servicesB)) {
            placeUpTo(p, q);
            take(inA[p], inB[q], false);
            ++nextA;
            ++nextB;
            ++gap;
        }
        placeUpTo(inA.size(), inB.size());
    }

    void take(std::size_t i, std::size_t j, bool moved) {
        partners_[i] = Partner{j, moved};
        takenB_[j] = true;
    }

    // Each program of A still unpaired takes the first program of B still unpaired whose key
    // is its own.
    template <typename KeyOfB, typename KeyOfA>
    void pairWaiting(KeyOfB keyOfB, KeyOfA keyOfA, bool findsMoves) {
        std::map<decltype(keyOfB(0)), std::deque<std::size_t>> waiting;
        for (std::size_t j = 0; j < takenB_.size(); ++j) {
            if (!takenB_[j]) {
                waiting[keyOfB(j)].push_back(j);
            }
        }
        for (std::size_t i = 0; i < partners_.size(); ++i) {
            if (partners_[i].index) {
                continue;
            }
            const auto found = waiting.find(keyOfA(i));
            if (found == waiting.end() || found->second.empty()) {
                continue;
            }
            const std::size_t j = found->second.front();
            found->second.pop_front();
            // The same place on both sides is no move: only a greedy alignment leaves such.
            take(i, j, findsMoves && placeA_[i] != placeB_[j]);
        }
    }

    const ChannelList& a_;
    const ChannelList& b_;
    std::map<ProgramService, std::uint32_t> ids_;
    std::vector<std::vector<std::size_t>> groupsA_, groupsB_;
    std::vector<Partner> partners_;
    std::vector<bool> takenB_;
    std::vector<Place> placeA_, placeB_;
};

}  // namespace

std::vector<Partner> pairPrograms(const ChannelList& a, const ChannelList& b,
                                  const std::vector<Partner>& satellitePartner) {
    return ProgramPairing(a, b, satellitePartner).pair();
}

}  // namespace bintool
