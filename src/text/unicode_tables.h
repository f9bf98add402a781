// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Canonical composition and case folding as lookup tables, made from the build machine's ICU
// when the program is built (generate_unicode_tables): names are then composed and folded
// with neither ICU nor its data at run time.

#include <cstddef>
#include <cstdint>
#include <span>

namespace bintool {

// A number for each code point, in two steps: blocks[index[c >> shift] << shift | low bits
// of c]; 0 past the index's end.
struct CodePointMap {
    unsigned shift;
    std::span<const std::uint16_t> index;
    const std::uint16_t* blocks;

    std::uint16_t operator()(char32_t c) const {
        const std::size_t block = c >> shift;
        if (block >= index.size()) {
            return 0;
        }
        const std::size_t low = c & ((char32_t{1} << shift) - 1);
        return blocks[(std::size_t{index[block]} << shift) | low];
    }
};

struct UnicodeTables {
    // What canonical composition needs to know of a code point. The Hangul syllables are not
    // here (text/hangul.h); the CJK compatibility ideographs are kept as they are.
    struct Canonical {
        std::uint8_t combiningClass;
        // Whether the code point, whatever stands before it, is composed as it is.
        bool composedAlone;
        std::uint8_t decompositionLength;  // 0: it stands for itself
        std::uint8_t compositionCount;     // of those it is the first of
        std::uint16_t decompositionAt;     // full decomposition, in decompositions
        std::uint16_t compositionsAt;      // in compositions, sorted by second
    };
    struct Composition {
        char32_t second;
        char32_t composite;
    };
    // Full case folding: c + delta, or the fullLength code points at fullAt.
    struct Folding {
        std::int32_t delta;
        std::uint16_t fullAt;
        std::uint8_t fullLength;
    };

    CodePointMap canonicalOf;  // into canonical; 0 is a starter that composes with nothing
    const Canonical* canonical;
    const char32_t* decompositions;
    const Composition* compositions;
    CodePointMap foldingOf;  // into foldings; 0 folds to itself
    const Folding* foldings;
    const char32_t* fullFoldings;
};

extern const UnicodeTables kUnicodeTables;

}  // namespace bintool
