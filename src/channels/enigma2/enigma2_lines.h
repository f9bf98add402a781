// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lines and separated lists of a settings file walked in place: however many there are, they
// take no memory of their own.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace bintool {

// The pieces of a separated list, one at a time (an empty list is one empty piece), for lists of
// any length.
class Pieces {
public:
    Pieces(std::string_view text, char separator) : rest_(text), separator_(separator) {}
    bool next(std::string_view& piece) {
        if (done_) {
            return false;
        }
        const std::size_t at = rest_.find(separator_);
        piece = rest_.substr(0, at);
        done_ = at == std::string_view::npos;
        rest_.remove_prefix(done_ ? rest_.size() : at + 1);
        return true;
    }

private:
    std::string_view rest_;
    char separator_;
    bool done_ = false;
};

// The text's lines by number, found as the parser walks forward through them: a list of every
// line would take many times the size of a file of empty lines.
class Lines {
public:
    explicit Lines(std::string_view text)
        : text_(text),
          count_(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1) {}
    std::size_t size() const { return count_; }
    bool empty() const { return false; }
    std::string_view operator[](std::size_t index) {
        if (index < index_) {  // the parser never looks back; this keeps it right if it did
            index_ = 0;
            start_ = 0;
        }
        for (; index_ < index && index_ + 1 < count_; ++index_) {
            start_ = text_.find('\n', start_) + 1;
        }
        return text_.substr(start_, text_.find('\n', start_) - start_);
    }

private:
    std::string_view text_;
    std::size_t count_;
    std::size_t index_ = 0;  // the line starting at start_
    std::size_t start_ = 0;
};

}  // namespace bintool
