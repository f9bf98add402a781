// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/xls/biff_strings.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "text/code_page.h"
#include "text/legacy_code_pages.h"
#include "text/unicode_text.h"
#include "workbook/capped_text.h"

namespace bintool::biff {
namespace {

// Option flags of a BIFF8 string.
constexpr std::uint8_t kFlagHighByte = 0x01;  // two bytes per character
constexpr std::uint8_t kFlagPhonetic = 0x04;
constexpr std::uint8_t kFlagRichText = 0x08;
constexpr std::uint64_t kRichTextRunSize = 4;

constexpr std::uint16_t kCodePageUtf16 = 1200;

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// UTF-16 units to UTF-8 as they come, a pair of surrogates possibly split across pieces. A
// lone surrogate becomes U+FFFD, which the code page conversion turns into "?"; so the text is
// valid UTF-8 as made.
class Utf16ToUtf8 {
public:
    explicit Utf16ToUtf8(std::string& out) : out_(out) {}

    void push(char16_t u) {
        if (high_ != 0) {
            const char16_t high = std::exchange(high_, 0);
            if (isLowSurrogate(u)) {
                appendUtf8(out_, 0x10000 + ((char32_t{high} - 0xD800) << 10) + (u - 0xDC00));
                return;
            }
            appendUtf8(out_, 0xFFFD);
        }
        if (isHighSurrogate(u)) {
            high_ = u;
        } else {
            appendUtf8(out_, isLowSurrogate(u) ? 0xFFFD : char32_t{u});
        }
    }
    void finish() {
        if (std::exchange(high_, 0) != 0) {
            appendUtf8(out_, 0xFFFD);
        }
    }

private:
    std::string& out_;
    char16_t high_ = 0;
};

bool readCount(PieceReader& in, CountWidth width, std::uint16_t& count) {
    if (width == CountWidth::Word) {
        return in.readU16(count);
    }
    std::uint8_t byteCount = 0;
    if (!in.readU8(byteCount)) {
        return false;
    }
    count = byteCount;
    return true;
}

// The string's characters go to `utf8`, or nowhere when it is null: a string skipped is read
// through all the same, so that the one behind it is found.
bool readUnicodeStringTo(PieceReader& in, CountWidth width, std::string* utf8) {
    std::uint16_t count = 0;
    std::uint8_t flags = 0;
    if (!readCount(in, width, count) || !in.readU8(flags)) {
        return false;
    }
    std::uint16_t runs = 0;
    std::uint32_t phoneticSize = 0;
    if ((flags & kFlagRichText) != 0 && !in.readU16(runs)) {
        return false;
    }
    if ((flags & kFlagPhonetic) != 0 && !in.readU32(phoneticSize)) {
        return false;
    }
    // A string may hold up to 65535 characters; the cell keeps the first kMaxCellCharacters.
    std::optional<Utf16ToUtf8> text;
    if (utf8 != nullptr) {
        utf8->clear();
        utf8->reserve(std::min<std::size_t>(count, kMaxCellCharacters));
        text.emplace(*utf8);
    }
    std::size_t kept = 0;
    std::size_t read = 0;
    while (read < count) {
        if (in.pieceLeft() == 0) {
            if (!in.nextPiece() || !in.readU8(flags)) {
                return false;
            }
        }
        const std::size_t charSize = (flags & kFlagHighByte) != 0 ? 2 : 1;
        const std::size_t wanted = count - read;
        const auto bytes = in.take(std::min(wanted, in.pieceLeft() / charSize) * charSize);
        if (bytes.empty()) {
            return false;  // half a character before a piece ends
        }
        read += bytes.size() / charSize;
        for (std::size_t i = 0; text && i < bytes.size() && kept < kMaxCellCharacters;
             i += charSize, ++kept) {
            text->push(charSize == 2 ? static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8))
                                     : static_cast<char16_t>(bytes[i]));
        }
    }
    if (text) {
        text->finish();
    }
    return in.skip(runs * kRichTextRunSize) && in.skip(phoneticSize);
}

}  // namespace

bool readUnicodeString(PieceReader& in, CountWidth width, std::string& utf8) {
    return readUnicodeStringTo(in, width, &utf8);
}

bool skipUnicodeString(PieceReader& in, CountWidth width) {
    return readUnicodeStringTo(in, width, nullptr);
}

bool readByteString(PieceReader& in, CountWidth width, std::uint16_t codePage, std::string& utf8) {
    std::uint16_t count = 0;
    if (!readCount(in, width, count)) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(count);
    while (bytes.size() < count) {
        const auto chunk = in.take(count - bytes.size());
        if (chunk.empty() && !in.nextPiece()) {
            return false;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }
    bytes.resize(std::min<std::size_t>(bytes.size(), kMaxCellCharacters));
    utf8 = codePageToUtf8(bytes, codePage);
    return true;
}

std::string codePageToUtf8(std::span<const std::uint8_t> bytes, std::uint16_t codePage) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The receivers' code pages decode undefined bytes as U+FFFD, one by one.
    if (const std::optional<CodePage> page = CodePage::fromNumber(codePage)) {
        return page->toUtf8(text);
    }
    if (codePage == kCodePageUtf16) {
        std::string utf8;
        Utf16ToUtf8 decoded(utf8);
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            decoded.push(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
        }
        decoded.finish();
        return utf8;
    }
    if (auto converted = legacyCodePageToUtf8(codePage, text)) {
        return std::move(*converted);
    }
    // An unknown code page or an undefined byte: keep what is plain ASCII.
    std::string out;
    for (const std::uint8_t b : bytes) {
        out += b < 0x80 ? static_cast<char>(b) : '?';
    }
    return out;
}

}  // namespace bintool::biff
