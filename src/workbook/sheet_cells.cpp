// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/sheet_cells.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "workbook/cell_text.h"

namespace bintool {
namespace {

constexpr std::size_t kMaxTextBytes = std::numeric_limits<std::uint32_t>::max();
// A file may write one cell many times; the texts it replaced go once they are the larger part.
constexpr std::size_t kCompactAfter = 1u << 16;
// Room for the texts of the largest channel sheet, taken at the first text: the memory is
// touched only as texts fill it, and they are never copied to a larger block on the way.
constexpr std::size_t kTextRoom = 1u << 20;
// Room for the slots of this many rows is taken at the first kept cell: the channel sheet's
// all, and a start for a larger request.
constexpr std::uint32_t kRowRoom = kSheetRowsKept;

}  // namespace

std::string SheetCells::storedText(std::string_view utf8) const {
    return request_.form == SheetRequest::TextForm::ValidUtf8 ? validUtf8CellText(utf8)
                                                              : std::string(utf8);
}

SheetCells::Slot* SheetCells::slotToSet(std::uint64_t row, unsigned column, bool holdsText) {
    if (!wants(row, column)) {
        return nullptr;
    }
    if (!keeps(row, column)) {
        if (holdsText) {
            firstRowPast_ = row;  // below any row noted before, as wants() held
        }
        return nullptr;
    }
    const std::size_t needed = static_cast<std::size_t>(row) * request_.columns;
    if (slots_.size() < needed) {
        if (slots_.capacity() == 0) {
            slots_.reserve(std::size_t{std::min(request_.rows, kRowRoom)} * request_.columns);
        }
        slots_.resize(needed);
    }
    const std::size_t index = (row - 1) * std::size_t{request_.columns} + column;
    Slot& slot = slots_[index];
    if (slot.isNumber() && numberTexts_) {
        numberTexts_->bySlot.erase(index);
    }
    overwritten_ += slot.storedSize();
    slot = Slot{};
    if (overwritten_ > kCompactAfter && overwritten_ > texts_.size() / 2) {
        compact();  // moves texts, never slots
    }
    if (texts_.capacity() < kTextRoom) {
        texts_.reserve(kTextRoom);
    }
    return &slot;
}

void SheetCells::set(std::uint64_t row, unsigned column, std::string_view text) {
    Slot* slot = slotToSet(row, column, !text.empty());
    if (slot == nullptr) {
        return;
    }
    if (text.size() >= kNumberFlag || texts_.size() + text.size() > kMaxTextBytes) {
        throw std::bad_alloc();  // beyond any memory a sheet could be given
    }
    *slot =
        Slot{static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(text.size())};
    texts_.append(text);
}

void SheetCells::setNumber(std::uint64_t row, unsigned column, double value) {
    Slot* slot = slotToSet(row, column, true);
    if (slot == nullptr) {
        return;
    }
    if (texts_.size() + sizeof value > kMaxTextBytes) {
        throw std::bad_alloc();
    }
    if (!numberTexts_) {
        numberTexts_ = std::make_unique<NumberTexts>();
    }
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    texts_.append(bytes, sizeof value);
    *slot = Slot{static_cast<std::uint32_t>(texts_.size()), kNumberFlag};
}

const SheetCells::Slot* SheetCells::slotOf(std::uint32_t row, unsigned column) const {
    if (row == 0 || row > rowCount() || column >= request_.columns) {
        return nullptr;
    }
    return &slots_[(row - 1) * std::size_t{request_.columns} + column];
}

std::string_view SheetCells::text(std::uint32_t row, unsigned column) const {
    const Slot* slot = slotOf(row, column);
    if (slot == nullptr) {
        return {};
    }
    return slot->isNumber() ? numberText(*slot)
                            : std::string_view(texts_).substr(slot->offset, slot->textSize());
}

std::optional<double> SheetCells::number(std::uint32_t row, unsigned column) const {
    const Slot* slot = slotOf(row, column);
    if (slot == nullptr || !slot->isNumber()) {
        return std::nullopt;
    }
    return numberIn(*slot);
}

double SheetCells::numberIn(const Slot& slot) const {
    double value = 0;
    std::memcpy(&value, texts_.data() + slot.offset - sizeof value, sizeof value);
    return value;
}

std::string_view SheetCells::numberText(const Slot& slot) const {
    const std::size_t index = static_cast<std::size_t>(&slot - slots_.data());
    const std::lock_guard hold(numberTexts_->lock);
    const auto [made, isNew] = numberTexts_->bySlot.try_emplace(index);
    if (isNew) {
        made->second = numberCellText(numberIn(slot));
    }
    return made->second;
}

void SheetCells::compact() {
    std::string kept;
    kept.reserve(std::max(kTextRoom, texts_.size() - overwritten_));
    for (Slot& slot : slots_) {
        kept.append(texts_, slot.offset + slot.textSize() - slot.storedSize(), slot.storedSize());
        slot.offset = static_cast<std::uint32_t>(kept.size() - slot.textSize());
    }
    texts_ = std::move(kept);
    overwritten_ = 0;
}

}  // namespace bintool
