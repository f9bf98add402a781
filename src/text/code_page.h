// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver's 8-bit texts (software version, channel names) are in the code page of the
// market it is sold in; its firmware reads them byte for byte.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bintool {

class CodePage {
public:
    struct Info;

    static constexpr unsigned kDefaultNumber = 936;
    // The accepted code pages, in the order a choice lists them.
    static constexpr std::array<std::string_view, 14> kAccepted{
        "936",  "950",  "932",  "949",  "874",  "1250", "1251",
        "1252", "1253", "1254", "1255", "1256", "1257", "1258"};

    CodePage();  // the default, kDefaultNumber

    // Empty unless `number` is one of kAccepted.
    static std::optional<CodePage> fromNumber(unsigned number);
    // Empty unless `text` is one of kAccepted.
    static std::optional<CodePage> fromText(std::string_view text);
    // "936, 950, 932, …": for messages that list what is accepted.
    static std::string acceptedList();

    unsigned number() const;
    std::string_view description() const;  // "Cyrillic"
    bool isDoubleByte() const;
    // The first byte of a double-byte character; the byte after it is never a character itself.
    bool isLeadByte(unsigned char byte) const;

    // Bytes the code page does not define come out as U+FFFD, so any field can be shown;
    // `invalid`, when given, tells whether that happened.
    std::string toUtf8(std::string_view bytes, bool* invalid = nullptr) const;
    // A character the code page cannot hold, and each broken UTF-8 sequence, becomes "?";
    // `lossy`, when given, tells whether that happened.
    std::string fromUtf8(std::string_view utf8, bool* lossy = nullptr) const;
    // The longest prefix of at most maxBytes bytes that does not split a double-byte character.
    std::string_view cut(std::string_view bytes, std::size_t maxBytes) const;

    friend bool operator==(const CodePage& a, const CodePage& b) { return a.info_ == b.info_; }

private:
    explicit CodePage(const Info* info) : info_(info) {}
    const Info* info_;
};

}  // namespace bintool
