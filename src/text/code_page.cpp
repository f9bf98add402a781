// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/code_page.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <span>

#include "text/code_page_table.h"
#include "text/legacy_code_pages.h"
#include "text/unicode_text.h"

namespace bintool {

struct CodePage::Info {
    unsigned number = 0;
    std::string_view description;
    const CodePageTable* table = nullptr;
};

namespace {

constexpr std::size_t kCount = CodePage::kAccepted.size();

// In the order of CodePage::kAccepted.
constexpr std::array<std::string_view, kCount> kDescriptions{"Simplified Chinese",
                                                             "Traditional Chinese",
                                                             "Japanese",
                                                             "Korean",
                                                             "Thai",
                                                             "Central European",
                                                             "Cyrillic",
                                                             "Western",
                                                             "Greek",
                                                             "Turkish",
                                                             "Hebrew",
                                                             "Arabic",
                                                             "Baltic",
                                                             "Vietnamese"};

unsigned parseNumber(std::string_view text) {
    unsigned number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

const std::array<CodePage::Info, kCount>& infos() {
    static const std::array<CodePage::Info, kCount> table = [] {
        std::array<CodePage::Info, kCount> t;
        for (std::size_t i = 0; i < kCount; ++i) {
            t[i].number = parseNumber(CodePage::kAccepted[i]);
            t[i].description = kDescriptions[i];
            t[i].table = &kCodePageTables[i];
        }
        return t;
    }();
    return table;
}

// Past Unicode: no code page holds it, so it becomes a replacement like any other.
constexpr char32_t kBrokenSequence = 0x110000;

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Bytes of the (possibly broken) UTF-8 sequence at p: its lead byte and the continuation
// bytes that follow it, at most as many as the lead byte announces.
std::size_t utf8SequenceLength(const unsigned char* p, std::size_t left) {
    const unsigned char lead = p[0];
    const std::size_t announced = lead >= 0xF8   ? 1
                                  : lead >= 0xF0 ? 4
                                  : lead >= 0xE0 ? 3
                                  : lead >= 0xC0 ? 2
                                                 : 1;
    std::size_t n = 1;
    while (n < announced && n < left && (p[n] & 0xC0) == 0x80) {
        ++n;
    }
    return n;
}

// The code point of the well-formed UTF-8 sequence of n bytes at p, or kBrokenSequence:
// overlong forms, surrogates and values past U+10FFFF are broken, as iconv takes them.
char32_t decodeSequence(const unsigned char* p, std::size_t n) {
    const unsigned char lead = p[0];
    const std::size_t wanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || n != wanted) {
        return kBrokenSequence;
    }
    char32_t c = lead & (0x7F >> wanted);
    for (std::size_t i = 1; i < n; ++i) {
        c = c << 6 | (p[i] & 0x3F);
    }
    constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        return kBrokenSequence;
    }
    return c;
}

// The code points of `utf8`, written to `out`, which has room for one a byte; returns how many.
// Each broken sequence, as many bytes as utf8SequenceLength takes, becomes one
// kBrokenSequence, just as converting the UTF-8 replaces it once.
std::size_t decodeUtf8(std::string_view utf8, char32_t* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    char32_t* written = out;
    while (p < end) {
        if (*p < 0x80) {
            *written++ = *p++;
            continue;
        }
        const std::size_t n = utf8SequenceLength(p, static_cast<std::size_t>(end - p));
        *written++ = decodeSequence(p, n);
        p += n;
    }
    return static_cast<std::size_t>(written - out);
}

// The letter that `letter` and `mark` compose, or kUndefined.
char16_t composedOf(const CodePageTable& table, char16_t letter, char16_t mark) {
    const CodePageTable::Composition key{letter, mark, 0};
    const auto order = [](const CodePageTable::Composition& a,
                          const CodePageTable::Composition& b) {
        return a.letter != b.letter ? a.letter < b.letter : a.mark < b.mark;
    };
    const auto found =
        std::lower_bound(table.compositions.begin(), table.compositions.end(), key, order);
    return found != table.compositions.end() && !order(key, *found) ? found->composed
                                                                    : CodePageTable::kUndefined;
}

// As the code page's own decoder reads `bytes`: each undefined byte, and each lead byte with
// the byte after it when they make no character, shows as U+FFFD. Where the code page
// composes, each letter is held back until the byte after it shows whether a mark joins it.
std::string decodeByTable(const CodePageTable& table, std::string_view bytes, bool* invalid) {
    std::string out;
    out.reserve(bytes.size() * 3 / 2 + 4);
    const bool composes = !table.compositions.empty();
    bool holds = false;
    char16_t held = 0;
    const auto giveHeld = [&] {
        if (holds) {
            appendUtf8(out, held);
            holds = false;
        }
    };
    const auto hold = [&](char16_t c) {
        held = c;
        holds = true;
    };
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const unsigned char byte = *p++;
        char16_t c = table.bytes[byte];
        if (c == CodePageTable::kLeadByte) {
            c = p < end ? table.pairs[table.pairRow[byte] * 256u + *p++]
                        : CodePageTable::kUndefined;
        }
        if (c == CodePageTable::kUndefined) {
            giveHeld();
            out += "\xEF\xBF\xBD";
            if (invalid != nullptr) {
                *invalid = true;
            }
            continue;
        }
        if (!composes) {
            appendUtf8(out, c);
            continue;
        }
        const char16_t composed = holds ? composedOf(table, held, c) : CodePageTable::kUndefined;
        if (composed == CodePageTable::kUndefined) {
            giveHeld();
            hold(c);
        } else {
            hold(composed);
            if (!table.composedJoinsAgain) {
                giveHeld();
            }
        }
    }
    giveHeld();
    return out;
}

// Each character the code page cannot hold becomes "?".
std::string encodeByTable(const CodePageTable& table, const char32_t* codePoints, std::size_t count,
                          bool* lossy) {
    std::string out;
    out.reserve(count * 2);
    for (const char32_t c : std::span(codePoints, count)) {
        std::uint16_t encoded = CodePageTable::kUnencodable;
        if (c < 0x10000) {
            encoded = table.encoded[table.blockOf[c >> 8] * 256u + (c & 0xFF)];
        } else if (c >= table.droppedFirst && c <= table.droppedLast) {
            encoded = CodePageTable::kDropped;
        }
        if (encoded == CodePageTable::kDropped) {
            continue;
        }
        if (encoded == CodePageTable::kLong) {
            const auto found = std::find_if(
                table.longEncodings.begin(), table.longEncodings.end(),
                [c](const CodePageTable::LongEncoding& e) { return e.character == c; });
            out.append(found->bytes.begin(), found->bytes.end());
            continue;
        }
        if (encoded == CodePageTable::kUnencodable) {
            out += '?';
            if (lossy != nullptr) {
                *lossy = true;
            }
        } else if (encoded < 0x100) {
            out += static_cast<char>(encoded);
        } else {
            out += static_cast<char>(encoded >> 8);
            out += static_cast<char>(encoded & 0xFF);
        }
    }
    return out;
}

}  // namespace

CodePage::CodePage() : CodePage(*fromNumber(kDefaultNumber)) {}

std::optional<CodePage> CodePage::fromNumber(unsigned number) {
    for (const Info& info : infos()) {
        if (info.number == number) {
            return CodePage(&info);
        }
    }
    return std::nullopt;
}

std::optional<CodePage> CodePage::fromText(std::string_view text) {
    for (std::size_t i = 0; i < kCount; ++i) {
        if (kAccepted[i] == text) {
            return CodePage(&infos()[i]);
        }
    }
    return std::nullopt;
}

std::string CodePage::acceptedList() {
    std::string list;
    for (const std::string_view text : kAccepted) {
        list += (list.empty() ? "" : ", ") + std::string(text);
    }
    return list;
}

unsigned CodePage::number() const {
    return info_->number;
}

std::string_view CodePage::description() const {
    return info_->description;
}

bool CodePage::isDoubleByte() const {
    return info_->table->pairRow != nullptr;
}

bool CodePage::isLeadByte(unsigned char byte) const {
    return info_->table->bytes[byte] == CodePageTable::kLeadByte;
}

std::string CodePage::toUtf8(std::string_view bytes, bool* invalid) const {
    if (invalid != nullptr) {
        *invalid = false;
    }
    // ASCII is the same in every accepted code page and in UTF-8.
    if (isAscii(bytes)) {
        return std::string(bytes);
    }
    return decodeByTable(*info_->table, bytes, invalid);
}

std::string CodePage::fromUtf8(std::string_view utf8, bool* lossy) const {
    if (lossy != nullptr) {
        *lossy = false;
    }
    if (isAscii(utf8)) {
        return std::string(utf8);
    }
    // Names are short: their code points fit on the stack.
    std::array<char32_t, 256> onStack;
    std::unique_ptr<char32_t[]> onHeap;
    const auto room = [&](std::size_t size) {
        if (size <= onStack.size()) {
            return onStack.data();
        }
        onHeap = std::make_unique_for_overwrite<char32_t[]>(size);
        return onHeap.get();
    };
    char32_t* codePoints = room(utf8.size());
    std::size_t count = decodeUtf8(utf8, codePoints);
    if (!std::all_of(codePoints, codePoints + count, isAlwaysComposed)) {
        // A letter typed decomposed is the same letter: the code page may hold it composed.
        const std::string composed = composedText(utf8);
        codePoints = room(composed.size());
        count = decodeUtf8(composed, codePoints);
    }
    return encodeByTable(*info_->table, codePoints, count, lossy);
}

std::optional<std::string> legacyCodePageToUtf8(unsigned number, std::string_view bytes) {
    for (std::size_t i = 0; i < kLegacyCodePages.size(); ++i) {
        if (kLegacyCodePages[i].number == number) {
            bool invalid = false;
            std::string utf8 = decodeByTable(kLegacyCodePageTables[i], bytes, &invalid);
            return invalid ? std::nullopt : std::optional(std::move(utf8));
        }
    }
    return std::nullopt;
}

std::string_view CodePage::cut(std::string_view bytes, std::size_t maxBytes) const {
    if (bytes.size() <= maxBytes) {
        return bytes;  // most names fit whole
    }
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t width =
            isLeadByte(static_cast<unsigned char>(bytes[end])) && end + 1 < bytes.size() ? 2 : 1;
        if (end + width > maxBytes) {
            break;
        }
        end += width;
    }
    return bytes.substr(0, end);
}

}  // namespace bintool
