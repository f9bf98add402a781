// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/xls/biff_shared_strings.h"

#include <algorithm>

#include "workbook/xls/biff_records.h"
#include "workbook/xls/biff_strings.h"

namespace bintool::biff {

// Goes through the table once, in step with the ascending `used` list, converting a string only
// when its index is next in that list. Kept texts are joined in one buffer beside their end
// offsets; at() finds the index by binary search and cuts its text out.
bool SharedStrings::read(std::span<const std::span<const std::uint8_t>> pieces,
                         const std::vector<std::uint32_t>& used) {
    *this = SharedStrings{};
    if (pieces.empty()) {
        return true;
    }
    PieceReader in(pieces);
    std::uint32_t total = 0;
    std::uint32_t unique = 0;
    if (!in.readU32(total) || !in.readU32(unique)) {
        return false;
    }
    auto next = used.begin();
    std::string text;
    for (; size_ < unique && !in.atEnd(); ++size_) {
        // A repeated or descending entry in `used` would never equal size_ again, and all strings
        // after it would be skipped.
        if (next == used.end() || *next != size_) {
            if (!skipUnicodeString(in, CountWidth::Word)) {
                return false;
            }
            continue;
        }
        if (!readUnicodeString(in, CountWidth::Word, text)) {
            return false;
        }
        texts_ += text;
        indices_.push_back(*next++);
        ends_.push_back(texts_.size());
    }
    return true;
}

std::string_view SharedStrings::at(std::uint32_t index) const {
    const auto found = std::lower_bound(indices_.begin(), indices_.end(), index);
    if (found == indices_.end() || *found != index) {
        return {};
    }
    const auto kept = static_cast<std::size_t>(found - indices_.begin());
    // With kept texts "ab" and "cde" the ends are 2 and 5, so the second spans 2 to 5.
    const std::size_t start = kept == 0 ? 0 : ends_[kept - 1];
    return std::string_view(texts_).substr(start, ends_[kept] - start);
}

}  // namespace bintool::biff
