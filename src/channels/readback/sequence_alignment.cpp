// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/readback/sequence_alignment.h"

#include <algorithm>
#include <map>

namespace bintool {
namespace {

using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
using Items = std::vector<std::uint32_t>;

// a[firstA, endA) against b[firstB, endB) by the classic table of suffix lengths.
void longestCommon(const Items& a, const Items& b, std::size_t firstA, std::size_t endA,
                   std::size_t firstB, std::size_t endB, Pairs& out) {
    // Either range may be empty: the table is then only its border of zeros, and neither loop
    // below runs.
    const std::size_t n = endA - firstA, m = endB - firstB;
    // length[i][j]: the longest common subsequence of a's items from i and b's from j, which
    // is at most the shorter length, itself at most the root of kMaxAlignmentCells.
    std::vector<std::uint16_t> length((n + 1) * (m + 1), 0);
    // Rows lie one after another, m + 1 cells wide. The extra row and column stay 0, so the
    // lookups at i + 1 and j + 1 stay in bounds at the last items.
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& {
        return length[i * (m + 1) + j];
    };
    // Filled from the ends backwards, because each cell reads the row below it and the cell to its
    // right.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            at(i, j) = a[firstA + i] == b[firstB + j]
                           ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                           : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    // Walks forward along the longest choice; a tie skips the item of a. For a = 1 2 and b = 2 1
    // the tie at the start drops a's 1, and the result is the pair (1, 0).
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (a[firstA + i] == b[firstB + j]) {
            out.emplace_back(firstA + i++, firstB + j++);
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

// Needs no table but can miss pairs: for a = 9 1 2 and b = 1 2 9 it takes the 9 at b's index 2,
// and nothing is left for 1 and 2.
void greedy(const Items& a, const Items& b, std::size_t firstA, std::size_t endA,
            std::size_t firstB, std::size_t endB, Pairs& out) {
    std::map<std::uint32_t, std::vector<std::size_t>> positions;
    for (std::size_t j = firstB; j < endB; ++j) {
        // Indices are added in rising order, which the binary search below relies on.
        positions[b[j]].push_back(j);
    }
    std::size_t from = firstB;
    for (std::size_t i = firstA; i < endA; ++i) {
        const auto found = positions.find(a[i]);
        if (found == positions.end()) {
            continue;
        }
        const auto j = std::lower_bound(found->second.begin(), found->second.end(), from);
        if (j != found->second.end()) {
            out.emplace_back(i, *j);
            // Moving past the item taken keeps b's indices strictly ascending, so none is used
            // twice.
            from = *j + 1;
        }
    }
}

}  // namespace

Pairs alignSequences(const Items& a, const Items& b) {
    Pairs pairs;
    // Edits touch a few places: the ends both keep cost nothing.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) {
        pairs.emplace_back(head, head);
        ++head;
    }
    std::size_t tail = 0;
    // Taking head off both limits keeps the common end from overlapping the common start: 1 1
    // against 1 1 1 gives head 2 and tail 0.
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
        ++tail;
    }
    const std::size_t endA = a.size() - tail, endB = b.size() - tail;
    // Counts the table's border too, so columns is at least 1 and can divide; dividing avoids a
    // product that could overflow.
    const std::size_t rows = endA - head + 1, columns = endB - head + 1;
    if (rows <= kMaxAlignmentCells / columns) {
        longestCommon(a, b, head, endA, head, endB, pairs);
    } else {
        greedy(a, b, head, endA, head, endB, pairs);
    }
    // Counts down so that the pairs stay ascending: with a tail of 2 and five items in a, its
    // indices come out as 3, then 4.
    for (std::size_t k = tail; k > 0; --k) {
        pairs.emplace_back(a.size() - k, b.size() - k);
    }
    return pairs;
}

}  // namespace bintool
