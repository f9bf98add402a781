// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/unicode_text.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <memory>

namespace bintool {
namespace {

// Length of the well-formed UTF-8 sequence at `at`, 0 when the byte starts none.
std::size_t sequenceAt(std::string_view text, std::size_t at, UChar32& c) {
    std::int32_t next = static_cast<std::int32_t>(at);
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
    U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), next, length, c);
    return c < 0 ? 0 : static_cast<std::size_t>(next) - at;
}

bool isValid(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        UChar32 c = 0;
        const std::size_t length = sequenceAt(text, at, c);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// NFC but for the CJK compatibility ideographs, which NFC would replace by their unified
// twins: GBK, Big5 and the others hold many of them as characters of their own.
const icu::Normalizer2* composer() {
    static const std::unique_ptr<icu::Normalizer2> filtered = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
        if (U_FAILURE(status)) {
            return std::unique_ptr<icu::Normalizer2>();
        }
        static const icu::UnicodeSet kept(
            icu::UnicodeString(u"[^[\\uF900-\\uFAFF][\\U0002F800-\\U0002FA1F]]"), status);
        if (U_FAILURE(status)) {
            return std::unique_ptr<icu::Normalizer2>();
        }
        return std::unique_ptr<icu::Normalizer2>(
            std::make_unique<icu::FilteredNormalizer2>(*nfc, kept));
    }();
    return filtered.get();
}

// Such a text needs neither the normaliser nor its data.
bool isComposedAlready(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        UChar32 c = 0;
        const std::size_t length = sequenceAt(utf8, at, c);
        if (length == 0 || !isAlwaysComposed(static_cast<char32_t>(c))) {
            return false;
        }
        at += length;
    }
    return true;
}

}  // namespace

std::string composedText(std::string_view utf8) {
    if (isComposedAlready(utf8)) {
        return std::string(utf8);
    }
    const icu::Normalizer2* nfc = composer();
    if (nfc == nullptr || !isValid(utf8)) {
        return std::string(utf8);
    }
    const icu::StringPiece piece(utf8.data(), static_cast<std::int32_t>(utf8.size()));
    UErrorCode status = U_ZERO_ERROR;
    if (nfc->isNormalizedUTF8(piece, status) && U_SUCCESS(status)) {
        return std::string(utf8);
    }
    status = U_ZERO_ERROR;
    std::string out;
    icu::StringByteSink<std::string> sink(&out);
    nfc->normalizeUTF8(0, piece, sink, nullptr, status);
    return U_SUCCESS(status) ? out : std::string(utf8);
}

std::string foldedCase(std::string_view utf8) {
    std::string out;
    icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())))
        .foldCase(U_FOLD_CASE_DEFAULT)
        .toUTF8String(out);
    // Folding can decompose (ǰ gives j + U+030C): compose again so both sides meet.
    return composedText(out);
}

std::string withoutControlCodes(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        UChar32 c = 0;
        const std::size_t length = std::max<std::size_t>(sequenceAt(utf8, at, c), 1);
        const bool control = c >= 0 && (c < 0x20 || (c >= 0x7F && c <= 0x9F));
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
        UChar32 c = 0;
        const std::size_t length = sequenceAt(bytes, at, c);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++at;
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out;
}

}  // namespace bintool
