// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bintool {

// The channel sheet's shape: the import never reads past row 1501 (a filled row 1501 already
// refuses the sheet) nor right of column J.
inline constexpr unsigned kSheetColumns = 10;  // A … J
inline constexpr std::uint32_t kSheetRowsKept = 1501;

// Which cells a reader keeps and in which form it keeps their texts. The default is the
// channel sheet: valid UTF-8, which the importer converts to the receiver's code page. Paths in
// a manifest keep their bytes as read.
struct SheetRequest {
    enum class TextForm { ValidUtf8, AsRead };
    unsigned columns = kSheetColumns;
    std::uint32_t rows = kSheetRowsKept;
    TextForm form = TextForm::ValidUtf8;
};

// Cell texts of one sheet, within the request's rows and columns. Past the kept rows it notes
// only the first row that holds a text, so that a caller can refuse a sheet whose rows it
// would otherwise leave out unseen.
class SheetCells {
public:
    explicit SheetCells(SheetRequest request = {}) : request_(request) {}

    const SheetRequest& request() const { return request_; }
    bool keeps(std::uint64_t row, std::uint64_t column) const {
        return row >= 1 && row <= request_.rows && column < request_.columns;
    }
    // Whether a reader should hand the cell to set(): a kept cell, or one of the kept columns
    // in a row past the kept ones and before any such row found holding a text.
    bool wants(std::uint64_t row, std::uint64_t column) const {
        return row >= 1 && row < firstRowPast_ && column < request_.columns;
    }
    // Whether any cell of this row or a later one is still wanted, for readers whose rows
    // come in ascending order.
    bool wantsRowsFrom(std::uint64_t row) const { return row < firstRowPast_; }
    // The first row past the kept rows with a text in a kept column, if a reader met one.
    std::optional<std::uint64_t> firstRowPast() const {
        return firstRowPast_ == kNone ? std::nullopt : std::optional(firstRowPast_);
    }
    // A reader's UTF-8 cell text in the requested form (see validUtf8CellText).
    std::string storedText(std::string_view utf8) const;

    // column 0 is A. Cells outside the kept rows and columns are ignored, but for the note
    // of the first row past the kept ones that holds a text.
    void set(std::uint64_t row, unsigned column, std::string_view text);
    // A cell the file holds as a number: its text is the one numberCellText shows, and the
    // number stays for number() so that a numeric rule need not read it back from the text.
    void setNumber(std::uint64_t row, unsigned column, double value);
    // "" for an empty or missing cell. Valid until the next set() or setNumber().
    std::string_view text(std::uint32_t row, unsigned column) const;
    std::string_view text(std::uint32_t row, char columnLetter) const {
        return text(row, static_cast<unsigned>(columnLetter - 'A'));
    }
    // The number of a cell set by setNumber(); nullopt for a text, empty or missing cell.
    std::optional<double> number(std::uint32_t row, unsigned column) const;
    std::optional<double> number(std::uint32_t row, char columnLetter) const {
        return number(row, static_cast<unsigned>(columnLetter - 'A'));
    }
    std::uint32_t rowCount() const {
        return static_cast<std::uint32_t>(slots_.size() / request_.columns);
    }

private:
    // A number cell keeps its double in the bytes just before its text; the top bit of the
    // size says so. Its text is empty there: most number cells are only ever read as numbers,
    // so their texts are made the first time one is asked for and kept by slot, under a lock,
    // as threads may share one sheet. Map nodes stay put, so a text handed out stays valid.
    struct NumberTexts {
        std::mutex lock;
        std::unordered_map<std::size_t, std::string> bySlot;
    };
    static constexpr std::uint32_t kNumberFlag = 0x80000000u;
    struct Slot {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        bool isNumber() const { return (size & kNumberFlag) != 0; }
        std::uint32_t textSize() const { return size & ~kNumberFlag; }
        std::uint32_t storedSize() const {
            return textSize() + (isNumber() ? std::uint32_t{sizeof(double)} : 0);
        }
    };
    // The cell's slot for a new value, or nullptr when the cell is not kept.
    Slot* slotToSet(std::uint64_t row, unsigned column, bool holdsText);
    const Slot* slotOf(std::uint32_t row, unsigned column) const;
    double numberIn(const Slot& slot) const;
    std::string_view numberText(const Slot& slot) const;
    void compact();

    static constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();

    SheetRequest request_;
    std::uint64_t firstRowPast_ = kNone;
    // A sheet of 1,500 rows is 15,000 cells of a few bytes each: the slots, row by row and
    // request_.columns per row, and the texts back to back in one string. Each takes room for
    // the channel sheet at once, so neither is copied as it grows.
    std::vector<Slot> slots_;
    std::string texts_;
    std::size_t overwritten_ = 0;               // bytes in texts_ that no slot points at any more
    std::unique_ptr<NumberTexts> numberTexts_;  // made by the first setNumber()
};

}  // namespace bintool
