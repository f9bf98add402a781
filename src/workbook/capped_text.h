// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A cell's text as the spreadsheet applications let a cell hold it: at most 32,767 characters.
// What lies past the cap is dropped as it arrives, so a huge cell costs no more than its kept
// part.

#include <cstddef>
#include <string>
#include <string_view>

namespace bintool {

inline constexpr std::size_t kMaxCellCharacters = 32767;

class CappedText {
public:
    // A larger limit serves a raw text whose escapes shrink once decoded.
    explicit CappedText(std::size_t limit = kMaxCellCharacters) : limit_(limit) {}

    // Appends the UTF-8 text's leading characters while there is room; never half a character.
    // Each piece holds whole characters.
    void append(std::string_view utf8);
    void append(std::size_t count, char c);

    bool full() const { return characters_ == limit_; }
    bool empty() const { return text_.empty(); }
    char back() const { return text_.back(); }
    std::size_t size() const { return text_.size(); }
    const std::string& str() const { return text_; }
    std::string take() { return std::move(text_); }

private:
    std::size_t limit_;
    std::string text_;
    std::size_t characters_ = 0;
};

// The text's first kMaxCellCharacters characters.
std::string capCellText(std::string_view utf8);

}  // namespace bintool
