// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the lookup tables of text/unicode_tables.h, asking the system's ICU about every code
// point: its combining class, its canonical decomposition, which pairs compose and how it is
// case folded. It refuses to write them (and so fails the build) where ICU does something the
// tables cannot say.
// Usage: generate_unicode_tables OUTPUT.cpp

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "text/generated_source.h"
#include "text/hangul.h"

namespace {

namespace hangul = bintool::hangul;

constexpr char32_t kLastCodePoint = 0x10FFFF;

[[noreturn]] void refuse(const std::string& what) {
    throw std::runtime_error(what);
}

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// NFC keeps these as typed: code pages hold many of them as characters of their own, where
// NFC would replace them by their unified twins.
bool isCompatibilityIdeograph(char32_t c) {
    return (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x2F800 && c <= 0x2FA1F);
}

std::u32string codePointsOf(const icu::UnicodeString& text) {
    std::u32string out;
    for (std::int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        out += static_cast<char32_t>(c);
        i += U16_LENGTH(c);
    }
    return out;
}

icu::UnicodeString stringOf(char32_t c) {
    return icu::UnicodeString(static_cast<UChar32>(c));
}

const icu::Normalizer2& normalizer(const icu::Normalizer2* (*instance)(UErrorCode&)) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = instance(status);
    if (U_FAILURE(status) || n == nullptr) {
        refuse("ICU has no normaliser data");
    }
    return *n;
}

// Distinct records, numbered in the order first seen; record 0 is the default.
template <typename Record>
class Records {
public:
    explicit Records(const Record& standard) { numberOf(standard); }
    std::uint16_t numberOf(const Record& r) {
        const auto [it, added] = numbers_.emplace(r, static_cast<std::uint16_t>(list_.size()));
        if (added) {
            if (list_.size() > 0xFFFF) {
                refuse("more kinds of code point than a table entry can number");
            }
            list_.push_back(r);
        }
        return it->second;
    }
    const std::vector<Record>& list() const { return list_; }

private:
    std::map<Record, std::uint16_t> numbers_;
    std::vector<Record> list_;
};

// Offsets into a pool of code points must fit 16 bits.
std::uint16_t append(std::u32string& pool, const std::u32string& more) {
    const std::size_t at = pool.size();
    pool += more;
    if (pool.size() > 0xFFFF) {
        refuse("more code points in a pool than an offset can reach");
    }
    return static_cast<std::uint16_t>(at);
}

// A CodePointMap's arrays, with the block size that makes them smallest.
struct TwoStage {
    unsigned shift = 0;
    std::vector<std::uint16_t> index;
    std::vector<std::uint16_t> blocks;
};

TwoStage twoStage(std::vector<std::uint16_t> values) {
    while (!values.empty() && values.back() == 0) {
        values.pop_back();
    }
    TwoStage best;
    for (unsigned shift = 3; shift <= 10; ++shift) {
        const std::size_t size = std::size_t{1} << shift;
        values.resize((values.size() + size - 1) / size * size, 0);
        TwoStage t;
        t.shift = shift;
        std::map<std::vector<std::uint16_t>, std::uint16_t> known;
        for (std::size_t at = 0; at < values.size(); at += size) {
            const std::vector<std::uint16_t> block(values.begin() + at, values.begin() + at + size);
            const auto [it, added] = known.emplace(block, known.size());
            if (added) {
                t.blocks.insert(t.blocks.end(), block.begin(), block.end());
            }
            t.index.push_back(it->second);
        }
        if (t.blocks.size() >> shift > 0xFFFF) {
            continue;
        }
        if (best.blocks.empty() ||
            t.index.size() + t.blocks.size() < best.index.size() + best.blocks.size()) {
            best = std::move(t);
        }
    }
    return best;
}

using Canonical = std::tuple<int, bool, std::u32string, std::vector<std::pair<char32_t, char32_t>>>;

struct CanonicalData {
    std::vector<std::uint16_t> numbers;  // per code point
    Records<Canonical> records{Canonical{0, true, {}, {}}};
    std::map<std::pair<char32_t, char32_t>, char32_t> pairs;  // (first, second): composite
};

// The pairs that compose: those a code point's one-step decomposition names, where ICU
// composes them back; Hangul comes by arithmetic.
void findPairs(const icu::Normalizer2& nfc, CanonicalData& data) {
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        icu::UnicodeString raw;
        if (isSurrogate(c) || hangul::isSyllable(c) || !nfc.getRawDecomposition(c, raw)) {
            continue;
        }
        const std::u32string parts = codePointsOf(raw);
        if (parts.size() == 2 && nfc.composePair(parts[0], parts[1]) == static_cast<UChar32>(c)) {
            if (isCompatibilityIdeograph(c)) {
                refuse("compatibility ideograph " + hex(c) + " composes");
            }
            data.pairs.emplace(std::pair{parts[0], parts[1]}, c);
        }
    }
}

char32_t composedByTables(const CanonicalData& data, char32_t first, char32_t second) {
    if (const char32_t syllable = hangul::composePair(first, second); syllable != 0) {
        return syllable;
    }
    const auto found = data.pairs.find({first, second});
    return found == data.pairs.end() ? 0 : found->second;
}

bool isJamoOrSyllable(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || hangul::isSyllable(c);
}

// Whatever composes must follow a code point that may interact with what comes after it and
// precede one that may interact with what comes before; among those, and among the jamo and
// syllables the arithmetic takes, every pair composes as ICU composes it.
void checkPairs(const icu::Normalizer2& nfc, const CanonicalData& data) {
    std::vector<char32_t> firsts;
    std::vector<char32_t> seconds;
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        if (isSurrogate(c)) {
            continue;
        }
        if (!nfc.hasBoundaryAfter(c) || isJamoOrSyllable(c)) {
            firsts.push_back(c);
        }
        if (!nfc.hasBoundaryBefore(c) || (c >= 0x1100 && c <= 0x11FF)) {
            seconds.push_back(c);
        }
    }
    for (const auto& [pair, composite] : data.pairs) {
        if (!std::binary_search(firsts.begin(), firsts.end(), pair.first) ||
            !std::binary_search(seconds.begin(), seconds.end(), pair.second)) {
            refuse("the pair composing to " + hex(composite) + " lies beyond the boundaries");
        }
    }
    for (const char32_t first : firsts) {
        for (const char32_t second : seconds) {
            const UChar32 icu = nfc.composePair(first, second);
            const char32_t ours = composedByTables(data, first, second);
            if (icu != (ours == 0 ? U_SENTINEL : static_cast<UChar32>(ours))) {
                refuse(hex(first) + " and " + hex(second) + " compose otherwise in ICU");
            }
        }
    }
}

void checkHangul(const icu::Normalizer2& nfd, char32_t s) {
    std::u32string jamo;
    hangul::decompose(s, [&](char32_t c) { jamo += c; });
    UErrorCode status = U_ZERO_ERROR;
    if (codePointsOf(nfd.normalize(stringOf(s), status)) != jamo || U_FAILURE(status)) {
        refuse("Hangul syllable " + hex(s) + " decomposes otherwise in ICU");
    }
}

CanonicalData canonicalData() {
    const icu::Normalizer2& nfc = normalizer(icu::Normalizer2::getNFCInstance);
    const icu::Normalizer2& nfd = normalizer(icu::Normalizer2::getNFDInstance);
    CanonicalData data;
    findPairs(nfc, data);
    checkPairs(nfc, data);
    std::map<char32_t, std::vector<std::pair<char32_t, char32_t>>> compositionsOf;
    for (const auto& [pair, composite] : data.pairs) {
        compositionsOf[pair.first].emplace_back(pair.second, composite);
    }
    data.numbers.assign(kLastCodePoint + 1, 0);
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        if (isSurrogate(c)) {
            continue;
        }
        const int combiningClass = nfc.getCombiningClass(c);
        UErrorCode status = U_ZERO_ERROR;
        const bool composedAlone =
            nfc.hasBoundaryBefore(c) && nfc.isNormalized(stringOf(c), status);
        std::u32string decomposition = codePointsOf(nfd.normalize(stringOf(c), status));
        if (U_FAILURE(status)) {
            refuse("ICU cannot normalise " + hex(c));
        }
        if (hangul::isSyllable(c)) {
            checkHangul(nfd, c);
            decomposition.clear();
        } else if (isCompatibilityIdeograph(c)) {
            if (combiningClass != 0 || !nfc.hasBoundaryBefore(c) || !nfc.hasBoundaryAfter(c)) {
                refuse("compatibility ideograph " + hex(c) + " interacts with its neighbours");
            }
            decomposition.clear();
        } else if (decomposition == std::u32string(1, c)) {
            decomposition.clear();
        }
        const auto composes = compositionsOf.find(c);
        Canonical record{
            combiningClass, composedAlone || isCompatibilityIdeograph(c), decomposition, {}};
        if (composes != compositionsOf.end()) {
            std::get<3>(record) = composes->second;
        }
        if (decomposition.size() > 0xFF || std::get<3>(record).size() > 0xFF) {
            refuse(hex(c) + " decomposes or composes in more ways than the tables count");
        }
        data.numbers[c] = data.records.numberOf(record);
    }
    return data;
}

using Folding = std::tuple<std::int32_t, std::u32string>;

struct FoldingData {
    std::vector<std::uint16_t> numbers;
    Records<Folding> records{Folding{0, {}}};
};

icu::UnicodeString folded(icu::UnicodeString text) {
    return text.foldCase(U_FOLD_CASE_DEFAULT);
}

// Each code point folds by itself: folding all of them in one text gives what folding each
// alone gives.
FoldingData foldingData() {
    FoldingData data;
    data.numbers.assign(kLastCodePoint + 1, 0);
    icu::UnicodeString all;
    std::u32string eachAlone;
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        if (isSurrogate(c)) {
            continue;
        }
        const std::u32string f = codePointsOf(folded(stringOf(c)));
        if (f.empty() || f.size() > 0xFF || std::any_of(f.begin(), f.end(), isSurrogate)) {
            refuse(hex(c) + " folds to what the tables cannot hold");
        }
        all.append(static_cast<UChar32>(c));
        eachAlone += f;
        const Folding record =
            f.size() == 1 ? Folding{static_cast<std::int32_t>(f[0] - c), {}} : Folding{0, f};
        data.numbers[c] = data.records.numberOf(record);
    }
    if (codePointsOf(folded(all)) != eachAlone) {
        refuse("ICU folds a code point otherwise beside others");
    }
    return data;
}

template <typename Range, typename Value>
void writeArray(std::ostream& out, const char* type, const std::string& name, const Range& values,
                Value value) {
    out << "constexpr " << type << ' ' << name << "[] = {";
    std::size_t i = 0;
    for (const auto& v : values) {
        out << (i++ % 12 == 0 ? "\n    " : " ") << value(v) << ',';
    }
    out << "\n};\n";
}

std::string number(std::uint32_t v) {
    return std::to_string(v);
}

// Writes the arrays of a CodePointMap and returns its initializer.
std::string writeMap(std::ostream& out, const std::string& prefix,
                     const std::vector<std::uint16_t>& numbers) {
    const TwoStage t = twoStage(numbers);
    writeArray(out, "std::uint16_t", prefix + "Index", t.index, number);
    writeArray(out, "std::uint16_t", prefix + "Blocks", t.blocks, number);
    return "CodePointMap{" + std::to_string(t.shift) + ", " + prefix + "Index, " + prefix +
           "Blocks}";
}

void writeTables(std::ostream& out) {
    const CanonicalData canonical = canonicalData();
    const FoldingData folding = foldingData();
    out << "// Generated by generate_unicode_tables from ICU " U_ICU_VERSION
           " (Unicode " U_UNICODE_VERSION
           "). Do not edit.\n"
           "#include \"text/unicode_tables.h\"\n\n"
           "namespace bintool {\nnamespace {\n\n";
    const std::string canonicalMap = writeMap(out, "kCanonical", canonical.numbers);
    std::u32string decompositions;
    std::vector<std::pair<char32_t, char32_t>> compositions;
    std::vector<std::string> canonicalRecords;
    for (const auto& [combiningClass, composedAlone, decomposition, composes] :
         canonical.records.list()) {
        const std::uint16_t decompositionAt = append(decompositions, decomposition);
        const std::size_t compositionsAt = compositions.size();
        compositions.insert(compositions.end(), composes.begin(), composes.end());
        if (compositions.size() > 0xFFFF) {
            refuse("more compositions than an offset can reach");
        }
        canonicalRecords.push_back(
            "{" + number(combiningClass) + ", " + (composedAlone ? "true" : "false") + ", " +
            number(decomposition.size()) + ", " + number(composes.size()) + ", " +
            number(decompositionAt) + ", " + number(compositionsAt) + "}");
    }
    writeArray(out, "UnicodeTables::Canonical", "kCanonicalRecords", canonicalRecords,
               [](const std::string& s) { return s; });
    writeArray(out, "char32_t", "kDecompositions", decompositions + U'\0', hex);
    writeArray(out, "UnicodeTables::Composition", "kCompositions", compositions,
               [](const auto& p) { return "{" + hex(p.first) + ", " + hex(p.second) + "}"; });

    const std::string foldingMap = writeMap(out, "kFolding", folding.numbers);
    std::u32string fullFoldings;
    std::vector<std::string> foldingRecords;
    for (const auto& [delta, full] : folding.records.list()) {
        foldingRecords.push_back("{" + std::to_string(delta) + ", " +
                                 number(append(fullFoldings, full)) + ", " + number(full.size()) +
                                 "}");
    }
    writeArray(out, "UnicodeTables::Folding", "kFoldingRecords", foldingRecords,
               [](const std::string& s) { return s; });
    writeArray(out, "char32_t", "kFullFoldings", fullFoldings + U'\0', hex);

    out << "\n}  // namespace\n\nconst UnicodeTables kUnicodeTables{\n    " << canonicalMap
        << ",\n    kCanonicalRecords,\n    kDecompositions,\n    kCompositions,\n    " << foldingMap
        << ",\n    kFoldingRecords,\n    kFullFoldings,\n};\n\n"
        << "}  // namespace bintool\n";
}

}  // namespace

int main(int argc, char** argv) {
    return bintool::writeGeneratedSource(argc, argv, "generate_unicode_tables", writeTables);
}
