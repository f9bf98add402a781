// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ordering a channel list like another list, a reference: the technician's own list of an
// earlier receiver, or any list of the same satellites in the order the customer knows.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "channels/edit/edit_operations.h"

namespace bintool {

struct ReferenceOrderSummary {
    std::size_t matched = 0;             // programs that took the reference's order
    std::size_t matchedByNameAlone = 0;  // of those, the ones whose tuning values differ
    std::size_t leftInPlace = 0;         // programs the reference does not hold
    std::size_t satellitesMatched = 0;
    std::size_t satellitesLeftInPlace = 0;

    bool operator==(const ReferenceOrderSummary&) const = default;
};

struct ReferenceOrdering {
    EditResult edit;  // refused with NothingChanges when the list already stands so
    ReferenceOrderSummary summary;
};

// Satellites pair by name, then those left by orbital position, and take the reference's
// order. Within each satellite, programs pair with the reference satellite's programs by
// service, then those left by name alone, and take the reference's order. Each item of the
// reference pairs once, in order, so an item the list holds twice takes the first place and
// stands with the others the reference does not hold: behind the paired ones, in their order.
// Where either list has no satellites, each group of the list is ordered by the whole
// reference. Programs keep their satellites and values; only the order changes.
ReferenceOrdering orderLikeReference(ChannelList& list, const ChannelList& reference);

// For each satellite of `list`, the satellite of `reference` it pairs with: by name, then those
// left by orbital position; each of the reference's once, in order.
std::vector<std::optional<std::size_t>> pairSatellitesLike(
    const std::vector<ChannelSatellite>& list, const std::vector<ChannelSatellite>& reference);

// The summary in English: "12 programs matched (2 by name alone), 3 left in place; …".
std::string referenceSummaryText(const ReferenceOrderSummary& summary);

}  // namespace bintool
