// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/unicode_text.h"

#include <algorithm>
#include <cstdint>

#include "text/ascii_case.h"
#include "text/hangul.h"
#include "text/unicode_tables.h"

namespace bintool {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One step through UTF-8: a well-formed sequence and its code point, or the longest start of
// one (at least a byte) that cannot be completed, which readers replace by one U+FFFD.
struct Utf8Step {
    char32_t c;
    std::size_t length;
    bool valid;
};

Utf8Step stepAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    // How many bytes the lead announces, and the range of the second: no overlong forms,
    // surrogates or code points past U+10FFFF.
    std::size_t wanted = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        wanted = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        wanted = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        wanted = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {kReplacement, 1, false};
    }
    char32_t c = lead & (0x7F >> wanted);
    for (std::size_t i = 1; i < wanted; ++i) {
        if (at + i >= text.size() || byte(i) < low || byte(i) > high) {
            return {kReplacement, i, false};
        }
        c = c << 6 | (byte(i) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {c, wanted, true};
}

// The code points of `utf8`, each ill-formed part one U+FFFD; whether it was well formed.
bool decode(std::string_view utf8, std::u32string& out) {
    out.reserve(utf8.size());
    bool valid = true;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Step step = stepAt(utf8, at);
        out += step.c;
        valid = valid && step.valid;
        at += step.length;
    }
    return valid;
}

std::string encode(const std::u32string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (const char32_t c : text) {
        appendUtf8(out, c);
    }
    return out;
}

const UnicodeTables::Canonical& canonical(char32_t c) {
    return kUnicodeTables.canonical[kUnicodeTables.canonicalOf(c)];
}

// The full canonical decomposition, in canonical order: each run of marks sorted by combining
// class, keeping the order of marks of one class.
std::u32string decomposed(const std::u32string& text) {
    std::u32string out;
    out.reserve(text.size() * 2);
    for (const char32_t c : text) {
        const UnicodeTables::Canonical& properties = canonical(c);
        if (hangul::isSyllable(c)) {
            hangul::decompose(c, [&](char32_t jamo) { out += jamo; });
        } else if (properties.decompositionLength == 0) {
            out += c;
        } else {
            out.append(kUnicodeTables.decompositions + properties.decompositionAt,
                       properties.decompositionLength);
        }
    }
    for (std::size_t start = 0; start < out.size();) {
        std::size_t end = start;
        while (end < out.size() && canonical(out[end]).combiningClass != 0) {
            ++end;
        }
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(start),
                         out.begin() + static_cast<std::ptrdiff_t>(end),
                         [](char32_t a, char32_t b) {
                             return canonical(a).combiningClass < canonical(b).combiningClass;
                         });
        start = end + 1;
    }
    return out;
}

// What `first` and `second` compose to, or 0.
char32_t composedPair(char32_t first, char32_t second) {
    if (const char32_t syllable = hangul::composePair(first, second); syllable != 0) {
        return syllable;
    }
    const UnicodeTables::Canonical& properties = canonical(first);
    const UnicodeTables::Composition* begin =
        kUnicodeTables.compositions + properties.compositionsAt;
    const UnicodeTables::Composition* end = begin + properties.compositionCount;
    const auto* found = std::lower_bound(
        begin, end, second,
        [](const UnicodeTables::Composition& pair, char32_t c) { return pair.second < c; });
    return found != end && found->second == second ? found->composite : 0;
}

// Canonical composition of decomposed, ordered text: each mark joins the last starter unless
// a mark of its class or a higher one, or a starter, stands between them.
std::u32string composed(std::u32string text) {
    constexpr std::size_t kNone = std::u32string::npos;
    std::size_t starter = kNone;  // a text may begin with marks, which join nothing
    int lastClass = 0;
    std::size_t kept = 0;
    for (const char32_t c : text) {
        const int combiningClass = canonical(c).combiningClass;
        if (starter != kNone && (lastClass < combiningClass || lastClass == 0)) {
            if (const char32_t joined = composedPair(text[starter], c); joined != 0) {
                text[starter] = joined;
                continue;
            }
        }
        if (combiningClass == 0) {
            starter = kept;
        }
        lastClass = combiningClass;
        text[kept++] = c;
    }
    text.resize(kept);
    return text;
}

bool isComposedAlone(char32_t c) {
    return isAlwaysComposed(c) || canonical(c).composedAlone;
}

// Such a text (most names are) is returned as it is without a copy of its code points.
bool isComposedAlready(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Step step = stepAt(utf8, at);
        if (!step.valid || !isComposedAlone(step.c)) {
            return false;
        }
        at += step.length;
    }
    return true;
}

void appendFolded(std::u32string& out, char32_t c) {
    const UnicodeTables::Folding& folding = kUnicodeTables.foldings[kUnicodeTables.foldingOf(c)];
    if (folding.fullLength == 0) {
        out += static_cast<char32_t>(static_cast<std::int32_t>(c) + folding.delta);
    } else {
        out.append(kUnicodeTables.fullFoldings + folding.fullAt, folding.fullLength);
    }
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string composedText(std::string_view utf8) {
    if (isComposedAlready(utf8)) {
        return std::string(utf8);
    }
    std::u32string text;
    if (!decode(utf8, text)) {
        return std::string(utf8);
    }
    return encode(composed(decomposed(text)));
}

std::string foldedCase(std::string_view utf8) {
    if (isAscii(utf8)) {  // as most bouquet names are
        std::string out(utf8);
        std::transform(out.begin(), out.end(), out.begin(), asciiLower);
        return out;
    }
    std::u32string folded;
    folded.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Step step = stepAt(utf8, at);
        appendFolded(folded, step.c);
        at += step.length;
    }
    // Folding can decompose (ǰ gives j + U+030C): compose again so both sides meet.
    if (std::all_of(folded.begin(), folded.end(), isComposedAlone)) {
        return encode(folded);
    }
    return encode(composed(decomposed(folded)));
}

std::string withoutControlCodes(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Step step = stepAt(utf8, at);
        const std::size_t length = step.valid ? step.length : 1;
        const bool control = step.valid && (step.c < 0x20 || (step.c >= 0x7F && step.c <= 0x9F));
        if (!control) {
            out.append(utf8.substr(at, length));
        }
        at += length;
    }
    return out;
}

std::string validUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Step step = stepAt(bytes, at);
        if (!step.valid) {
            out += "\xEF\xBF\xBD";
            ++at;
        } else {
            out.append(bytes.substr(at, step.length));
            at += step.length;
        }
    }
    return out;
}

}  // namespace bintool
