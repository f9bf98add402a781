// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/readback/sequence_alignment.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace bintool {
namespace {

using Items = std::vector<std::uint32_t>;
using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

// Both sides ascending, and every pair joins equal items.
void expectCommonSubsequence(const Items& a, const Items& b, const Pairs& pairs) {
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const auto [i, j] = pairs[k];
        ASSERT_LT(i, a.size());
        ASSERT_LT(j, b.size());
        EXPECT_EQ(a[i], b[j]);
        if (k > 0) {
            EXPECT_LT(pairs[k - 1].first, i);
            EXPECT_LT(pairs[k - 1].second, j);
        }
    }
}

TEST(SequenceAlignment, FindsALongestCommonSubsequence) {
    struct Case {
        Items a, b;
        Pairs expected;
    };
    const std::vector<Case> cases{
        {{}, {}, {}},
        {{1, 2, 3}, {}, {}},
        {{1, 2, 3}, {1, 2, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{1, 2, 3}, {1, 9, 2, 3}, {{0, 0}, {1, 2}, {2, 3}}},
        {{1, 2, 3, 4}, {2, 3, 4, 1}, {{1, 0}, {2, 1}, {3, 2}}},
        {{7, 7, 8}, {7, 8}, {{0, 0}, {2, 1}}},
        {{1, 2, 1, 2, 1}, {2, 1, 2}, {{1, 0}, {2, 1}, {3, 2}}},
    };
    for (const Case& c : cases) {
        const Pairs pairs = alignSequences(c.a, c.b);
        expectCommonSubsequence(c.a, c.b, pairs);
        EXPECT_EQ(pairs.size(), c.expected.size());
        EXPECT_EQ(pairs, c.expected);
    }
}

// Lists longer than the table allows still align, in order, without the table, and no item of
// either list is taken twice.
TEST(SequenceAlignment, ListsBeyondTheTableAlignGreedily) {
    Items ascending(3000);
    std::iota(ascending.begin(), ascending.end(), 0u);
    Items reversed(ascending.rbegin(), ascending.rend());  // one item at most stays in order
    reversed[1500] = ascending[10];
    reversed[2999] = ascending[20];
    // Different ends, so that no common head or tail brings the lists under the table.
    Items repeated{9000, 0, 0, 1, 1};
    repeated.insert(repeated.end(), ascending.begin() + 2, ascending.end());
    repeated.push_back(9001);
    Items once{9002};
    once.insert(once.end(), ascending.begin(), ascending.end());
    once.push_back(9003);
    const struct {
        const char* name;
        Items a, b;
        std::size_t atLeast;
    } cases[] = {
        {"reversed", ascending, reversed, 2},
        {"items repeated in a", repeated, once, 3000},
        {"items repeated in b", once, repeated, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Pairs pairs = alignSequences(c.a, c.b);
        expectCommonSubsequence(c.a, c.b, pairs);
        EXPECT_GE(pairs.size(), c.atLeast);
    }
}

}  // namespace
}  // namespace bintool
