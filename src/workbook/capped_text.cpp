// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/capped_text.h"

#include <algorithm>

namespace bintool {
namespace {

bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

}  // namespace

// Pieces never split a character: a full text takes no continuation bytes of a new piece.
void CappedText::append(std::string_view utf8) {
    if (full()) {
        return;
    }
    for (const char c : utf8) {
        if (startsCharacter(c)) {
            if (full()) {
                return;
            }
            ++characters_;
        }
        text_ += c;
    }
}

void CappedText::append(std::size_t count, char c) {
    const std::size_t kept = std::min(count, limit_ - characters_);
    text_.append(kept, c);
    characters_ += kept;
}

std::string capCellText(std::string_view utf8) {
    CappedText text;
    text.append(utf8);
    return text.take();
}

}  // namespace bintool
