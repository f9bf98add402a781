// SPDX-License-Identifier: GPL-3.0-or-later
// Names composed and folded by the tables made at build time, compared with ICU itself: every
// code point, Hangul, the composition exclusions and random text dense in combining marks.
#include <gtest/gtest.h>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "text/unicode_text.h"

namespace bintool {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// ICU's NFC, but for the CJK compatibility ideographs, which names keep as typed.
const icu::Normalizer2& icuComposer() {
    static const std::unique_ptr<icu::Normalizer2> filtered = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
        static const icu::UnicodeSet kept(
            icu::UnicodeString(u"[^[\\uF900-\\uFAFF][\\U0002F800-\\U0002FA1F]]"), status);
        EXPECT_TRUE(U_SUCCESS(status));
        return std::make_unique<icu::FilteredNormalizer2>(*nfc, kept);
    }();
    return *filtered;
}

std::string icuComposed(const std::string& utf8) {
    std::string out;
    icu::StringByteSink<std::string> sink(&out);
    UErrorCode status = U_ZERO_ERROR;
    icuComposer().normalizeUTF8(0, icu::StringPiece(utf8), sink, nullptr, status);
    EXPECT_TRUE(U_SUCCESS(status)) << utf8;
    return out;
}

// Any bytes: ICU reads each ill-formed part as U+FFFD, folds and composes.
std::string icuFolded(const std::string& bytes) {
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(bytes))
        .foldCase(U_FOLD_CASE_DEFAULT)
        .toUTF8String(out);
    return icuComposed(out);
}

bool icuSaysComposed(const std::string& utf8) {
    UErrorCode status = U_ZERO_ERROR;
    return icuComposer().quickCheck(icu::UnicodeString::fromUTF8(utf8), status) == UNORM_YES;
}

std::string utf8Of(std::initializer_list<char32_t> codePoints) {
    std::string out;
    for (const char32_t c : codePoints) {
        appendUtf8(out, c);
    }
    return out;
}

void expectAsIcu(const std::string& utf8) {
    ASSERT_EQ(composedText(utf8), icuComposed(utf8)) << utf8;
    ASSERT_EQ(foldedCase(utf8), icuFolded(utf8)) << utf8;
}

// Alone, before two marks that reorder and compose, and after a letter that composes with many.
TEST(UnicodeTables, EveryCodePointComposesAndFoldsAsIcu) {
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        if (!isSurrogate(c)) {
            expectAsIcu(utf8Of({c}));
            expectAsIcu(utf8Of({c, 0x0301, 0x0327}));
            expectAsIcu(utf8Of({0x0041, c, 0x0300}));
        }
    }
}

// Every syllable from its jamo, and from a syllable without a trailing consonant and one.
TEST(UnicodeTables, HangulComposesAsIcu) {
    const icu::Normalizer2* nfd = nullptr;
    UErrorCode status = U_ZERO_ERROR;
    nfd = icu::Normalizer2::getNFDInstance(status);
    ASSERT_TRUE(U_SUCCESS(status));
    for (char32_t s = 0xAC00; s <= 0xD7A3; ++s) {
        std::string jamo;
        nfd->normalize(icu::UnicodeString(static_cast<UChar32>(s)), status).toUTF8String(jamo);
        ASSERT_EQ(composedText(jamo), utf8Of({s}));
        expectAsIcu(jamo + "\xE1\x86\xA8");  // U+11A8, a trailing consonant
        expectAsIcu(utf8Of({s, 0x11A7, s, 0x11C2, 0x11C3}));
    }
    expectAsIcu(utf8Of({0x1100, 0x1100, 0x1161, 0x1161, 0x11A8, 0x11A8, 0x1112, 0x1175, 0x11C2}));
}

// A character that must not be composed again composes from its decomposition as ICU does.
TEST(UnicodeTables, CompositionExclusionsStayDecomposed) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    ASSERT_TRUE(U_SUCCESS(status));
    int excluded = 0;
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        if (!u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_FULL_COMPOSITION_EXCLUSION)) {
            continue;
        }
        ++excluded;
        std::string decomposition;
        nfd->normalize(icu::UnicodeString(static_cast<UChar32>(c)), status)
            .toUTF8String(decomposition);
        expectAsIcu(decomposition);
        expectAsIcu("a" + decomposition + "\xCC\x81");
    }
    EXPECT_GT(excluded, 1000);
    EXPECT_EQ(composedText("\xE0\xA4\x95\xE0\xA4\xBC"), "\xE0\xA4\x95\xE0\xA4\xBC");  // क़ stays
}

// Characters that decompose, compose, take marks or are marks, and their neighbours.
std::vector<char32_t> denseAlphabet() {
    std::vector<char32_t> alphabet;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        if (isSurrogate(c)) {
            continue;
        }
        const UChar32 u = static_cast<UChar32>(c);
        const bool interacts = u_getCombiningClass(u) != 0 || !nfc->hasBoundaryBefore(u) ||
                               !nfc->hasBoundaryAfter(u) || !nfc->isInert(u);
        if (interacts && (c < 0xAC00 || c > 0xD7A3 || c % 97 == 0)) {
            alphabet.push_back(c);
        }
    }
    for (const char32_t c : {U'a', U'E', U'\u00DF', U'\u0130', U'\uF900', U'\U0002F800'}) {
        alphabet.push_back(c);
    }
    return alphabet;
}

std::string randomText(std::mt19937& random, const std::vector<char32_t>& alphabet) {
    std::string text;
    for (std::size_t n = 1 + random() % 12; n > 0; --n) {
        appendUtf8(text, alphabet[random() % alphabet.size()]);
    }
    return text;
}

TEST(UnicodeTables, RandomTextDenseInMarksComposesAndFoldsAsIcu) {
    std::mt19937 random(15);
    const std::vector<char32_t> alphabet = denseAlphabet();
    ASSERT_GT(alphabet.size(), 2000u);
    int composedAlready = 0;
    for (int i = 0; i < 300000; ++i) {
        const std::string text = randomText(random, alphabet);
        expectAsIcu(text);
        if (icuSaysComposed(text)) {
            ++composedAlready;
            ASSERT_EQ(composedText(text), text);
        }
    }
    EXPECT_GT(composedAlready, 10000);
}

// Broken UTF-8 is folded as ICU reads it, each ill-formed part one U+FFFD; composing leaves
// it as it is.
TEST(UnicodeTables, BrokenUtf8FoldsAsIcuReadsIt) {
    std::mt19937 random(8);
    const std::string pieces[] = {
        "A",        "\xC3\x89",    "\xCC\x81",     "\xE2\x84\xAA", "\xF0\x90\x90\x80", "\x80",
        "\xC3",     "\xE0\xA0",    "\xED\xA0\x80", "\xF4\x90",     "\xF0\x90\x90",     "\xFF",
        "\xC0\xAF", "\xE0\x80\xAF"};
    for (int i = 0; i < 20000; ++i) {
        std::string bytes;
        for (std::size_t n = 1 + random() % 6; n > 0; --n) {
            bytes += random() % 4 == 0 ? std::string(1, static_cast<char>(random()))
                                       : pieces[random() % std::size(pieces)];
        }
        ASSERT_EQ(foldedCase(bytes), icuFolded(bytes)) << bytes;
        std::string readBack;
        icu::UnicodeString::fromUTF8(bytes).toUTF8String(readBack);
        if (readBack != bytes) {
            ASSERT_EQ(composedText(bytes), bytes);
        }
    }
}

}  // namespace
}  // namespace bintool
