// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/edit/program_search.h"

#include <algorithm>
#include <array>

namespace bintool {
namespace {

// One code point from the front of `text`; a byte that starts no valid sequence is taken as
// it is, so a broken name still finds itself.
char32_t takeCodePoint(std::string_view& text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // The lead byte's top bits give the sequence length: 0xE5 >> 4 is 0xE, so three bytes. A
    // continuation byte such as 0x85 fits none of the patterns and gets 0.
    const std::size_t length = lead < 0x80         ? 1
                               : lead >> 5 == 0x6  ? 2
                               : lead >> 4 == 0xE  ? 3
                               : lead >> 3 == 0x1E ? 4
                                                   : 0;
    // The length is held against what is left before a further byte is read, so a name cut in
    // mid-character is not read past its end.
    bool valid = length != 0 && length <= text.size();
    for (std::size_t i = 1; valid && i < length; ++i) {
        valid = (byte(i) & 0xC0) == 0x80;
    }
    if (!valid) {
        // Only the one byte is dropped, so the next call can find a valid character right behind
        // it. ASCII leads are valid by themselves, so the lead here is 0x80 or more and the result
        // lies in 0xDC80 to 0xDCFF, the range appendCodePoint turns back into a byte.
        text.remove_prefix(1);
        return 0xDC00 + lead;  // a lone surrogate: never a character of a real name
    }
    // The shift leaves just the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        c = c << 6 | (byte(i) & 0x3F);
    }
    text.remove_prefix(length);
    return c;
}

void appendCodePoint(std::string& out, char32_t c) {
    if (c >= 0xDC80 && c <= 0xDCFF) {
        out += static_cast<char>(c - 0xDC00);  // the byte as it came
    } else if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Full-width forms as their ASCII letters; the ideographic space as a space.
char32_t narrow(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) {
        // The two blocks run in the same order, so one offset serves: 0xFF21 - 0xFEE0 is 0x41,
        // "A". The result can still be a capital, which is why searchFolded calls lower
        // afterwards.
        return c - 0xFEE0;
    }
    return c == 0x3000 ? U' ' : c;
}

// Small letters of the scripts the receiver's code pages hold: Latin, Greek, Cyrillic.
char32_t lower(char32_t c) {
    // In these blocks the small letter stands 0x20 behind its capital. 0xD7 is the multiplication
    // sign and 0x3A2 is unassigned, so both are left out.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    // These Cyrillic capitals come before the main alphabet and their small letters after it,
    // hence the wider step: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    // Here capital and small letter alternate. Single letters between the ranges shift the parity,
    // so some capitals are even (0x100 to 0x101) and others odd (0x139 to 0x13A).
    const bool evenPairs = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) ||
                           (c >= 0x1A0 && c <= 0x1A5) || (c >= 0x460 && c <= 0x4BF);
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenPairs && c % 2 == 0) || (oddPairs && c % 2 == 1)) {
        return c + 1;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    if (c == 0x1AF) {
        return 0x1B0;  // Vietnamese ư
    }
    return c;
}

// Nine digits at most keep the value at 999999999 or below, which fits a 32-bit unsigned. An empty
// or longer text, or one with a sign, is no number, and parseSearch then treats such a word as
// text.
std::optional<unsigned> digits(std::string_view text) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const char c : text) {
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

// Expects folded text, so capitals need no test. Horizontal is 0, so callers must test whether
// there is a value, not the value itself.
std::optional<std::uint8_t> polarisationOf(std::string_view word) {
    if (word == "h") {
        return 0;
    }
    return word == "v" ? std::optional<std::uint8_t>(1) : std::nullopt;
}

SearchTerm term(SearchTerm::Kind kind, std::string_view text, unsigned number = 0) {
    SearchTerm t;
    t.kind = kind;
    t.text = std::string(text);
    t.number = number;
    return t;
}

// `prefix` followed by a number, as in "pid:512".
std::optional<unsigned> prefixed(std::string_view word, std::string_view prefix) {
    return word.starts_with(prefix) ? digits(word.substr(prefix.size())) : std::nullopt;
}

// A word is compared whole with folded input, so an entry must be written in its folded form; one
// with a capital would never match.
struct FlagWord {
    std::string_view word;
    SearchTerm::Kind kind;
};
// The flag columns' headings in both window languages, and the sheet's column words.
constexpr std::array<FlagWord, 6> kFlagWords{{{"scrambled", SearchTerm::Kind::Scrambled},
                                              {"scramble", SearchTerm::Kind::Scrambled},
                                              {"加密", SearchTerm::Kind::Scrambled},
                                              {"hidden", SearchTerm::Kind::Hidden},
                                              {"hide", SearchTerm::Kind::Hidden},
                                              {"隐藏", SearchTerm::Kind::Hidden}}};

bool contains(const std::string& folded, const std::string& word) {
    return folded.find(word) != std::string::npos;
}

// Whether a program matches one word; `name` and `satellite` are the folded names.
bool matches(const SearchTerm& t, const ProgramFields& f, const std::string& name,
             const std::string& satellite) {
    const auto named = [&] { return contains(name, t.text) || contains(satellite, t.text); };
    switch (t.kind) {
        case SearchTerm::Kind::Text:
            return named();
        case SearchTerm::Kind::Number:
            // A number is tried in the names as well, so "5" also finds a program called "CCTV-5".
            return f.fre == t.number || f.symbolRate == t.number || named();
        case SearchTerm::Kind::Frequency:
            return f.fre == t.number && f.polarisation == t.polarisation;
        case SearchTerm::Kind::Pid:
            return f.videoPid == t.number || f.audioPid == t.number || f.pcrPid == t.number;
        case SearchTerm::Kind::SymbolRate:
            return f.symbolRate == t.number;
        case SearchTerm::Kind::Scrambled:
            return f.scramble != 0;
        case SearchTerm::Kind::Hidden:
            return f.hide != 0;
    }
    return false;
}

}  // namespace

// Narrowing comes before lowering so that full-width capitals become small ASCII letters. The loop
// ends because takeCodePoint removes at least one byte a call, even from broken text.
std::string searchFolded(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        appendCodePoint(out, lower(narrow(takeCodePoint(utf8))));
    }
    return out;
}

std::vector<SearchTerm> parseSearch(std::string_view utf8) {
    // The words are views into this string, so it has to live until the terms are built; each term
    // then keeps its own copy of the text.
    const std::string folded = searchFolded(utf8);
    std::vector<std::string_view> words;
    std::string_view rest = folded;
    while (!rest.empty()) {
        // Folding has already made the ideographic space a plain one, so these four separators
        // also split text typed with full-width spaces.
        const std::size_t start = rest.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(start);
        // The last word has no separator behind it; npos is the largest size, so the minimum makes
        // the word run to the end.
        const std::size_t end = std::min(rest.find_first_of(" \t\r\n"), rest.size());
        words.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    std::vector<SearchTerm> terms;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view w = words[i];
        const auto flag = std::find_if(kFlagWords.begin(), kFlagWords.end(),
                                       [&](const FlagWord& f) { return f.word == w; });
        const auto number = digits(w);
        // For "3760h" this is 3760. The last character is checked for a polarisation further down,
        // so "37601" also has a value here and still ends as a plain number.
        const auto glued = w.size() > 1 ? digits(w.substr(0, w.size() - 1)) : std::nullopt;
        const auto following = i + 1 < words.size() ? polarisationOf(words[i + 1]) : std::nullopt;
        // The order of the tests matters: a number followed by "h" or "v" must be caught before
        // the plain number, or "3760 h" would become a number and a separate name search for "h".
        if (flag != kFlagWords.end()) {
            terms.push_back(term(flag->kind, w));
        } else if (const auto pid = prefixed(w, "pid:")) {
            terms.push_back(term(SearchTerm::Kind::Pid, w, *pid));
        } else if (const auto rate = prefixed(w, "sr:")) {
            terms.push_back(term(SearchTerm::Kind::SymbolRate, w, *rate));
        } else if (number && following) {
            terms.push_back(term(SearchTerm::Kind::Frequency, w, *number));
            terms.back().polarisation = *following;
            // The polarisation word belongs to this term and must not become one of its own.
            ++i;
        } else if (glued && polarisationOf(w.substr(w.size() - 1))) {
            terms.push_back(term(SearchTerm::Kind::Frequency, w, *glued));
            terms.back().polarisation = *polarisationOf(w.substr(w.size() - 1));
        } else if (number) {
            terms.push_back(term(SearchTerm::Kind::Number, w, *number));
        } else {
            terms.push_back(term(SearchTerm::Kind::Text, w));
        }
    }
    return terms;
}

// Binary search needs ascending indices, which searchPrograms provides by adding hits in list
// order.
bool SearchHits::isHit(std::size_t program) const {
    return std::binary_search(programs.begin(), programs.end(), program);
}

SearchHits searchPrograms(const ChannelList& list, const std::vector<SearchTerm>& terms) {
    SearchHits hits;
    // Sized before the early return, so both can be indexed by satellite even when the search is
    // empty.
    hits.perSatellite.assign(list.satellites.size(), 0);
    hits.satellitesNamed.assign(list.satellites.size(), 0);
    hits.active = !terms.empty();
    // Without this return an empty search would hit everything, since all_of is true for no terms.
    if (!hits.active) {
        return hits;
    }
    std::vector<std::string> satelliteNames;
    for (std::size_t s = 0; s < list.satellites.size(); ++s) {
        satelliteNames.push_back(searchFolded(list.satellites[s].name));
        // A single PID, symbol rate, frequency or flag term leaves every satellite unnamed, as
        // such a term says nothing about a satellite's name.
        hits.satellitesNamed[s] = std::all_of(terms.begin(), terms.end(), [&](const SearchTerm& t) {
            const bool nameWord =
                t.kind == SearchTerm::Kind::Text || t.kind == SearchTerm::Kind::Number;
            return nameWord && contains(satelliteNames.back(), t.text);
        });
    }
    // Declared outside the loop because the reference below binds to it for programs without a
    // usable owner.
    const std::string noSatellite;
    for (std::size_t p = 0; p < list.programs.size(); ++p) {
        const ChannelProgram& program = list.programs[p];
        // An owner index beyond the satellites is treated as no owner, which keeps the lookups
        // below in bounds.
        const bool owned = program.satellite && *program.satellite < satelliteNames.size();
        const std::string& satellite = owned ? satelliteNames[*program.satellite] : noSatellite;
        const std::string name = searchFolded(program.name);
        if (std::all_of(terms.begin(), terms.end(), [&](const SearchTerm& t) {
                return matches(t, program.fields, name, satellite);
            })) {
            hits.programs.push_back(p);
            // Each hit raises exactly one counter, so the satellites' counts and uncounted add up
            // to the number of hits.
            ++(owned ? hits.perSatellite[*program.satellite] : hits.uncounted);
        }
    }
    return hits;
}

SearchHits searchPrograms(const ChannelList& list, std::string_view utf8) {
    return searchPrograms(list, parseSearch(utf8));
}

std::optional<std::size_t> nextHit(const SearchHits& hits, std::optional<std::size_t> from,
                                   bool forward) {
    const std::vector<std::size_t>& p = hits.programs;
    if (p.empty()) {
        return std::nullopt;
    }
    if (forward) {
        // The first hit strictly behind `from`, which need not be a hit itself: with hits 2, 5 and
        // 9, both 5 and 6 lead to 9, and 9 wraps round to 2.
        const auto after = from ? std::upper_bound(p.begin(), p.end(), *from) : p.begin();
        return after == p.end() ? p.front() : *after;
    }
    // lower_bound finds the first hit not before `from`, so the one in front of it is strictly
    // earlier: from 5 to 2, and from 2 round to 9. Without `from` the end is used, which gives the
    // last hit.
    const auto at = from ? std::lower_bound(p.begin(), p.end(), *from) : p.end();
    return at == p.begin() ? p.back() : *std::prev(at);
}

}  // namespace bintool
