// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/sheet_cells.h"

#include <limits>
#include <new>

#include "workbook/cell_text.h"

namespace bintool {
namespace {

constexpr std::size_t kMaxTextBytes = std::numeric_limits<std::uint32_t>::max();
// A file may write one cell many times; the texts it replaced go once they are the larger part.
constexpr std::size_t kCompactAfter = 1u << 16;

}  // namespace

std::string SheetCells::storedText(std::string_view utf8) const {
    return request_.form == SheetRequest::TextForm::ValidUtf8 ? validUtf8CellText(utf8)
                                                              : std::string(utf8);
}

void SheetCells::set(std::uint64_t row, unsigned column, std::string_view text) {
    if (!wants(row, column)) {
        return;
    }
    if (!keeps(row, column)) {
        if (!text.empty()) {
            firstRowPast_ = row;  // below any row noted before, as wants() held
        }
        return;
    }
    const std::size_t needed = static_cast<std::size_t>(row) * request_.columns;
    if (slots_.size() < needed) {
        slots_.resize(needed);
    }
    Slot& slot = slots_[(row - 1) * std::size_t{request_.columns} + column];
    overwritten_ += slot.size;
    slot = Slot{};
    if (overwritten_ > kCompactAfter && overwritten_ > texts_.size() / 2) {
        compact();
    }
    if (texts_.size() + text.size() > kMaxTextBytes) {
        throw std::bad_alloc();  // beyond any memory a sheet could be given
    }
    slot = Slot{static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(text.size())};
    texts_.append(text);
}

std::string_view SheetCells::text(std::uint32_t row, unsigned column) const {
    if (row == 0 || row > rowCount() || column >= request_.columns) {
        return {};
    }
    const Slot& slot = slots_[(row - 1) * std::size_t{request_.columns} + column];
    return std::string_view(texts_).substr(slot.offset, slot.size);
}

void SheetCells::compact() {
    std::string kept;
    kept.reserve(texts_.size() - overwritten_);
    for (Slot& slot : slots_) {
        const std::size_t offset = kept.size();
        kept.append(texts_, slot.offset, slot.size);
        slot.offset = static_cast<std::uint32_t>(offset);
    }
    texts_ = std::move(kept);
    overwritten_ = 0;
}

}  // namespace bintool
