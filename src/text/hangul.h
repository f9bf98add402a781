// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Hangul syllables and their jamo, which Unicode composes and decomposes by arithmetic
// rather than by its tables.

namespace bintool::hangul {

constexpr char32_t kSyllableBase = 0xAC00;
constexpr char32_t kLeadBase = 0x1100;
constexpr char32_t kVowelBase = 0x1161;
constexpr char32_t kTrailBase = 0x11A7;  // itself no trailing consonant
constexpr char32_t kLeadCount = 19;
constexpr char32_t kVowelCount = 21;
constexpr char32_t kTrailCount = 28;
constexpr char32_t kSyllableCount = kLeadCount * kVowelCount * kTrailCount;

constexpr bool isSyllable(char32_t c) {
    return c >= kSyllableBase && c < kSyllableBase + kSyllableCount;
}

// Appends the two or three jamo of syllable `s` through `append`.
template <typename Append>
void decompose(char32_t s, Append&& append) {
    const char32_t index = s - kSyllableBase;
    append(kLeadBase + index / (kVowelCount * kTrailCount));
    append(kVowelBase + index % (kVowelCount * kTrailCount) / kTrailCount);
    if (index % kTrailCount != 0) {
        append(kTrailBase + index % kTrailCount);
    }
}

// The syllable that `first` and `second` compose to (a leading consonant and a vowel, or a
// syllable without a trailing consonant and one), or 0.
constexpr char32_t composePair(char32_t first, char32_t second) {
    if (first >= kLeadBase && first < kLeadBase + kLeadCount && second >= kVowelBase &&
        second < kVowelBase + kVowelCount) {
        return kSyllableBase +
               ((first - kLeadBase) * kVowelCount + second - kVowelBase) * kTrailCount;
    }
    if (isSyllable(first) && (first - kSyllableBase) % kTrailCount == 0 && second > kTrailBase &&
        second < kTrailBase + kTrailCount) {
        return first + second - kTrailBase;
    }
    return 0;
}

}  // namespace bintool::hangul
