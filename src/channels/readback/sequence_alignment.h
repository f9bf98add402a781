// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which items two sequences have in common, in the order both keep them.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace bintool {

// The table a longest common subsequence needs grows with the product of the lengths: past
// this many cells (a 2,048 × 2,048 list after common ends are set aside) a greedy alignment
// takes its place, so that a crafted image cannot make a diff take gigabytes.
inline constexpr std::size_t kMaxAlignmentCells = std::size_t{1} << 22;

// Pairs (i, j) with a[i] == b[j], both ascending: a longest common subsequence of the two,
// or, where that would cost more than kMaxAlignmentCells, a common subsequence found by taking
// each item of `a` at the first equal item of `b` after the last one taken.
std::vector<std::pair<std::size_t, std::size_t>> alignSequences(
    const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);

}  // namespace bintool
