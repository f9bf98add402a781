// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <memory>
#include <mutex>

#include "text/unicode_text.h"

namespace bintool {

struct CodePage::Info {
    unsigned number = 0;
    std::string iconvName;
    std::string_view description;
};

namespace {

struct IconvCloser {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

Converter openConverter(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return Converter{};
    }
    return Converter{cd};
}

// The lead bytes are the code page's own: a byte that iconv finds incomplete on its own
// starts a double-byte character.
std::array<bool, 256> probeLeadBytes(const std::string& iconvName) {
    std::array<bool, 256> lead{};
    const Converter cd = openConverter("UTF-8", iconvName.c_str());
    if (!cd) {
        return lead;
    }
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        char in = static_cast<char>(byte);
        char out[8];
        char* src = &in;
        char* dst = out;
        std::size_t srcLeft = 1;
        std::size_t dstLeft = sizeof out;
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        const std::size_t rc = iconv(cd.get(), &src, &srcLeft, &dst, &dstLeft);
        lead[byte] = rc == static_cast<std::size_t>(-1) && errno == EINVAL;
    }
    return lead;
}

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
            t[i].iconvName = "CP" + std::string(CodePage::kAccepted[i]);
            t[i].description = kDescriptions[i];
        }
        return t;
    }();
    return table;
}

std::size_t indexOf(const CodePage::Info* info) {
    return static_cast<std::size_t>(info - infos().data());
}

// Probed when a code page is first asked about them: each probe loads that code page's
// converter, which a run that uses one code page should not pay for all of them.
const std::array<bool, 256>& leadBytesOf(const CodePage::Info* info) {
    static std::array<std::once_flag, kCount> probed;
    static std::array<std::array<bool, 256>, kCount> leadBytes;
    const std::size_t i = indexOf(info);
    std::call_once(probed[i], [&] { leadBytes[i] = probeLeadBytes(info->iconvName); });
    return leadBytes[i];
}

enum Direction : std::size_t { ToUtf8, FromUtf8, kDirections };

// iconv's own form of text, 32-bit code points in the machine's order: from UTF-8 it converts
// through this form in two steps, from it in one.
constexpr const char* kCodePointForm = "WCHAR_T";
// Past Unicode: no code page holds it, so it becomes a replacement like any other.
constexpr char32_t kBrokenSequence = 0x110000;

// Opening a converter costs more than converting a cell; keep one per code page, direction
// and thread. A decoder may hold a character back for a mark that follows, so it is reset for
// every text; encoders hold nothing.
iconv_t converter(const CodePage::Info* info, Direction direction) {
    thread_local std::array<std::array<Converter, kDirections>, kCount> slots;
    Converter& slot = slots[indexOf(info)][direction];
    if (!slot) {
        const char* name = info->iconvName.c_str();
        slot = direction == ToUtf8 ? openConverter("UTF-8", name)
                                   : openConverter(name, kCodePointForm);
    }
    if (slot && direction == ToUtf8) {
        iconv(slot.get(), nullptr, nullptr, nullptr, nullptr);
    }
    return slot.get();
}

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

// Converts `in` and replaces each input sequence iconv refuses by `replacement`; `skip` tells
// how many input bytes such a sequence takes. Decoders that hold a character back to join it
// with a following mark (1255, 1258) are flushed (`flushHeld`) before a replacement and at the
// end; encoders hold nothing back.
template <typename SkipFn>
std::string convert(iconv_t cd, std::string_view in, std::string_view replacement, SkipFn skip,
                    bool flushHeld, bool* replaced) {
    std::string out;
    out.reserve(in.size() * 2 + 4);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char chunk[256];
    const auto flush = [&] {
        if (!flushHeld) {
            return;
        }
        char* dst = chunk;
        std::size_t dstLeft = sizeof chunk;
        iconv(cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(chunk, static_cast<std::size_t>(dst - chunk));
    };
    while (srcLeft > 0) {
        char* dst = chunk;
        std::size_t dstLeft = sizeof chunk;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(chunk, static_cast<std::size_t>(dst - chunk));
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) {
            continue;
        }
        // EILSEQ or EINVAL: one unconvertible or truncated sequence.
        const std::size_t n =
            std::min(srcLeft, skip(reinterpret_cast<const unsigned char*>(src), srcLeft));
        src += n;
        srcLeft -= n;
        flush();
        out.append(replacement);
        if (replaced != nullptr) {
            *replaced = true;
        }
    }
    flush();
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
    const std::array<bool, 256>& lead = leadBytesOf(info_);
    return std::any_of(lead.begin(), lead.end(), [](bool b) { return b; });
}

bool CodePage::isLeadByte(unsigned char byte) const {
    return leadBytesOf(info_)[byte];
}

std::string CodePage::toUtf8(std::string_view bytes, bool* invalid) const {
    if (invalid != nullptr) {
        *invalid = false;
    }
    // ASCII is the same in every accepted code page and in UTF-8.
    if (isAscii(bytes)) {
        return std::string(bytes);
    }
    iconv_t cd = converter(info_, ToUtf8);
    if (cd == nullptr) {
        return std::string(bytes);
    }
    return convert(
        cd, bytes, "\xEF\xBF\xBD",
        [this](const unsigned char* p, std::size_t left) {
            return isLeadByte(p[0]) && left >= 2 ? std::size_t{2} : std::size_t{1};
        },
        true, invalid);
}

std::string CodePage::fromUtf8(std::string_view utf8, bool* lossy) const {
    if (lossy != nullptr) {
        *lossy = false;
    }
    if (isAscii(utf8)) {
        return std::string(utf8);
    }
    iconv_t cd = converter(info_, FromUtf8);
    if (cd == nullptr) {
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
    return convert(
        cd, std::string_view(reinterpret_cast<const char*>(codePoints), count * sizeof(char32_t)),
        "?", [](const unsigned char*, std::size_t) { return sizeof(char32_t); }, false, lossy);
}

std::string_view CodePage::cut(std::string_view bytes, std::size_t maxBytes) const {
    if (bytes.size() <= maxBytes) {
        return bytes;  // most names fit whole
    }
    const std::array<bool, 256>& lead = leadBytesOf(info_);
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t width =
            lead[static_cast<unsigned char>(bytes[end])] && end + 1 < bytes.size() ? 2 : 1;
        if (end + width > maxBytes) {
            break;
        }
        end += width;
    }
    return bytes.substr(0, end);
}

}  // namespace bintool
