// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/xls/biff_sheet.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "workbook/cell_text.h"
#include "workbook/xls/biff_records.h"
#include "workbook/xls/biff_strings.h"
#include "workbook/xls/biff_values.h"
#include "workbook/xls/little_endian.h"
#include "workbook/xls/xls_messages.h"

namespace bintool::biff {
namespace {

// Every cell record starts with row, column and format index.
constexpr std::size_t kCellRow = 0;
constexpr std::size_t kCellColumn = 2;
constexpr std::size_t kCellHeaderSize = 6;
constexpr std::size_t kCellValue = kCellHeaderSize;

constexpr std::size_t kLabelSstSize = kCellHeaderSize + 4;  // shared string index
constexpr std::size_t kNumberSize = kCellHeaderSize + 8;    // double
constexpr std::size_t kRkSize = kCellHeaderSize + 4;        // RK value
constexpr std::size_t kBoolErrSize = kCellHeaderSize + 2;   // value, is-error flag
constexpr std::size_t kBoolErrIsError = kCellValue + 1;
constexpr std::size_t kFormulaMinSize = 20;  // header, result, flags, reserved, formula size

// MULRK: row, first column, (format index, RK) per cell, last column.
constexpr std::size_t kMulRkItems = 4;
constexpr std::size_t kMulRkItemSize = 6;
constexpr std::size_t kMulRkItemRk = 2;
constexpr std::size_t kMulRkTailSize = 2;

// The offset is not checked here: callers compare the payload size with the record's minimum
// first.
std::uint16_t u16At(std::span<const std::uint8_t> payload, std::size_t offset) {
    return readU16LE(payload.subspan(offset).first<2>());
}

std::uint32_t u32At(std::span<const std::uint8_t> payload, std::size_t offset) {
    return readU32LE(payload.subspan(offset).first<4>());
}

// Turns one worksheet's records into cells. Records must come in stream order, because a formula
// with a text result leaves its position in pendingString_ for a later STRING record to fill.
class SheetReader {
public:
    SheetReader(const Globals& globals, const SharedStrings& strings, SheetCells& cells)
        : globals_(globals), strings_(strings), cells_(cells) {}

    // False with `error` set when the record is damaged.
    bool read(const Record& record, std::string& error);

private:
    bool readCell(const Record& record, std::string& error);
    bool readText(const Record& record, std::size_t offset, std::string& utf8) const;
    bool readMulRk(std::span<const std::uint8_t> payload, std::string& error);
    void readFormula(std::uint16_t row, std::uint16_t column,
                     std::span<const std::uint8_t> payload);

    // Kept, or past the kept rows where set() notes the first row holding a text.
    bool wanted(std::uint16_t row, std::uint16_t column) const {
        // Rows count from 0 in the records and from 1 in SheetCells; columns are passed on as they
        // are.
        return cells_.wants(row + 1u, column);
    }
    // The strings of this reader are valid UTF-8 as made, in either text form.
    void store(std::uint16_t row, std::uint16_t column, std::string_view utf8) {
        // An empty text never reaches set(), so such a cell is treated like one that is absent.
        if (!utf8.empty()) {
            cells_.set(row + 1u, column, utf8);
        }
    }
    void storeNumber(std::uint16_t row, std::uint16_t column, double number) {
        cells_.setNumber(row + 1u, column, number);
    }

    const Globals& globals_;
    const SharedStrings& strings_;
    SheetCells& cells_;
    struct CellPosition {
        std::uint16_t row = 0;
        std::uint16_t column = 0;
    };
    // A formula whose text result comes in the STRING record behind it.
    std::optional<CellPosition> pendingString_;
};

bool SheetReader::read(const Record& record, std::string& error) {
    switch (record.type) {
        case kString:
            // A STRING with no formula waiting for it is passed over.
            if (pendingString_) {
                std::string text;
                if (!readText(record, 0, text)) {
                    error = xls_messages::damaged("a formula's text result is cut short");
                    return false;
                }
                // Copied out first: GCC 12 misreads the optional's payload as uninitialised.
                const CellPosition at = *pendingString_;
                // One STRING serves one formula; a second one behind it finds nothing pending.
                pendingString_.reset();
                store(at.row, at.column, text);
            }
            return true;
        case kSharedFormula:
        case kArray:
        case kTable:
            return true;  // may stand between a FORMULA and its STRING
        default:
            // Any other record ends the wait, so a later STRING cannot land in the wrong cell.
            pendingString_.reset();
            return readCell(record, error);
    }
}

bool SheetReader::readCell(const Record& record, std::string& error) {
    const auto payload = record.payload;
    std::size_t minSize = 0;
    switch (record.type) {
        case kLabelSst:
            minSize = kLabelSstSize;
            break;
        case kLabel:
        case kRString:
            minSize = kCellHeaderSize;
            break;
        case kNumber:
            minSize = kNumberSize;
            break;
        case kRk:
            minSize = kRkSize;
            break;
        case kBoolErr:
            minSize = kBoolErrSize;
            break;
        case kFormula:
            minSize = kFormulaMinSize;
            break;
        case kMulRk:
            // MULRK has no single cell and a variable length, so it does its own size and column
            // checks.
            return readMulRk(payload, error);
        default:
            return true;  // blanks and everything that is not a value
    }
    // Checked before the row and column are read, and before wanted(), so a short record is damage
    // even in a cell nobody wants.
    if (payload.size() < minSize) {
        error = xls_messages::damaged("a cell record is cut short");
        return false;
    }
    const std::uint16_t row = u16At(payload, kCellRow);
    const std::uint16_t column = u16At(payload, kCellColumn);
    // Tested before the value is decoded, which spares the text conversion for cells that are not
    // kept.
    if (!wanted(row, column)) {
        return true;
    }
    switch (record.type) {
        case kLabelSst: {
            const std::uint32_t index = u32At(payload, kCellValue);
            // size() counts the strings skipped as well as those kept. Without this test at()
            // would return "" and a bad index would pass as an empty cell.
            if (index >= strings_.size()) {
                error = xls_messages::damaged("a cell refers to a missing shared string");
                return false;
            }
            store(row, column, strings_.at(index));
            return true;
        }
        case kLabel:
        case kRString: {
            std::string text;
            // Reads from the record's pieces, not its payload, since a long text may go on in
            // CONTINUE records.
            if (!readText(record, kCellHeaderSize, text)) {
                error = xls_messages::damaged("a text cell is cut short");
                return false;
            }
            store(row, column, text);
            return true;
        }
        case kNumber:
            // The size check above guarantees 14 bytes, as the fixed-extent subspan requires.
            storeNumber(row, column, readF64LE(payload.subspan<kCellValue, 8>()));
            return true;
        case kRk:
            storeNumber(row, column, decodeRk(u32At(payload, kCellValue)));
            return true;
        case kBoolErr: {
            const std::uint8_t value = payload[kCellValue];
            // The second byte decides how the first is read: as an error code or as a boolean.
            store(
                row, column,
                payload[kBoolErrIsError] != 0 ? errorCellText(value) : booleanCellText(value != 0));
            return true;
        }
        // Only FORMULA gets here, as the first switch has returned for every type not handled
        // above.
        default:
            readFormula(row, column, payload);
            return true;
    }
}

bool SheetReader::readText(const Record& record, std::size_t offset, std::string& utf8) const {
    PieceReader in(record.pieces);
    // The offset is 0 for a STRING record and the cell header's 6 bytes for a text cell.
    if (!in.skip(offset)) {
        return false;
    }
    // The two versions store text differently: only the BIFF5 form depends on the workbook's code
    // page.
    return globals_.version == Version::Biff8
               ? readUnicodeString(in, CountWidth::Word, utf8)
               : readByteString(in, CountWidth::Word, globals_.codePage, utf8);
}

bool SheetReader::readMulRk(std::span<const std::uint8_t> payload, std::string& error) {
    const std::size_t fixed = kMulRkItems + kMulRkTailSize;
    // Three cells take 4 + 3 * 6 + 2 = 24 bytes; less the fixed 6 that leaves 18, a multiple of 6.
    // The first test demands at least one cell and keeps the subtraction from wrapping.
    if (payload.size() < fixed + kMulRkItemSize || (payload.size() - fixed) % kMulRkItemSize != 0) {
        error = xls_messages::damaged("a cell record is cut short");
        return false;
    }
    const std::size_t count = (payload.size() - fixed) / kMulRkItemSize;
    const std::uint16_t row = u16At(payload, kCellRow);
    const std::uint16_t first = u16At(payload, kCellColumn);
    const std::uint16_t last = u16At(payload, payload.size() - kMulRkTailSize);
    // The column range must agree with the count derived from the size: columns 2 to 4 need
    // exactly 3 items. This also keeps first + i within 16 bits in the loop below.
    if (last < first || last - first + 1u != count) {
        error = xls_messages::damaged("a row of numbers does not match its columns");
        return false;
    }
    // Stops at the first column that is not wanted; the ones to its right are not looked at.
    for (std::size_t i = 0; i < count && wanted(row, static_cast<std::uint16_t>(first + i)); ++i) {
        // Item 1 starts at 4 + 6 = 10, and its RK value lies at 12, behind the format index.
        const std::size_t item = kMulRkItems + i * kMulRkItemSize;
        storeNumber(row, static_cast<std::uint16_t>(first + i),
                    decodeRk(u32At(payload, item + kMulRkItemRk)));
    }
    return true;
}

void SheetReader::readFormula(std::uint16_t row, std::uint16_t column,
                              std::span<const std::uint8_t> payload) {
    const FormulaResult result =
        decodeFormulaResult(payload.subspan<kCellValue, kFormulaResultSize>());
    // Number, boolean and error results are stored at once; only a text result has to wait for
    // another record.
    switch (result.kind) {
        case FormulaResult::Kind::Number:
            storeNumber(row, column, result.number);
            break;
        case FormulaResult::Kind::Boolean:
            store(row, column, booleanCellText(result.code != 0));
            break;
        case FormulaResult::Kind::Error:
            store(row, column, errorCellText(result.code));
            break;
        case FormulaResult::Kind::String:
            // Overwrites nothing, since read() has cleared any earlier position before it gets to
            // a FORMULA.
            pendingString_ = CellPosition{row, column};
            break;
        case FormulaResult::Kind::EmptyText:
            // Stores nothing and leaves no position pending, so no STRING record is expected.
            break;
    }
}

// Calls `visit` with each record of the worksheet whose BOF lies at `offset`, those of the
// charts embedded in it left out, until it ends or `visit` returns false.
bool walkSheet(std::span<const std::uint8_t> stream, std::size_t offset,
               const std::function<bool(const Record&)>& visit, std::string& error) {
    RecordCursor cursor(stream, offset);
    Record record;
    Bof bof;
    // The tests run in this order so that readBof sees only a record that was read in full. A BOF
    // of another kind of substream, such as a chart, is refused too.
    if (offset >= stream.size() || cursor.next(record) != RecordCursor::Step::Record ||
        !readBof(record, bof) || bof.substream != kBofWorksheet) {
        error = xls_messages::damaged("sheet \"Sheet1\" is not where the sheet list says");
        return false;
    }
    // Embedded charts nest their own BOF … EOF inside the sheet.
    unsigned depth = 1;
    for (;;) {
        switch (cursor.next(record)) {
            case RecordCursor::Step::Record:
                break;
            case RecordCursor::Step::EndOfStream:
                // The sheet must close with its own EOF; running out of records before that is
                // damage, not a normal end.
                error = xls_messages::damaged("the workbook stream ends inside sheet \"Sheet1\"");
                return false;
            case RecordCursor::Step::Truncated:
                error = xls_messages::damaged("a record runs past the end of the workbook stream");
                return false;
        }
        // A chart's BOF raises the depth to 2, where records are not visited, and its EOF brings
        // it back to 1. The sheet's own EOF then gives 0 and ends the walk. BOF and EOF records
        // never reach `visit`.
        if (record.type == kBof) {
            ++depth;
        } else if (record.type == kEof) {
            if (--depth == 0) {
                return true;
            }
        } else if (depth == 1 && !visit(record)) {
            // No message is set here: a visitor that stops the walk has to fill in the error
            // itself.
            return false;
        }
    }
}

}  // namespace

// A first pass over the sheet that collects string indices only. Its result has the order
// SharedStrings::read needs, so it has to run before the table is read, and readSheet after that.
std::vector<std::uint32_t> sharedStringsUsed(std::span<const std::uint8_t> stream,
                                             std::size_t offset, const SheetCells& cells) {
    std::vector<std::uint32_t> used;
    std::string ignored;  // readSheet meets the same faults and tells them
    walkSheet(
        stream, offset,
        [&](const Record& record) {
            const auto payload = record.payload;
            // A record too short for its index is passed over here, since u16At and u32At do not
            // check; readCell reports it as damage.
            if (record.type == kLabelSst && payload.size() >= kLabelSstSize &&
                cells.wants(u16At(payload, kCellRow) + 1u, u16At(payload, kCellColumn))) {
                used.push_back(u32At(payload, kCellValue));
            }
            return true;
        },
        ignored);
    // Cells name strings in any order and repeatedly: 7, 2, 7 becomes 2, 7.
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    return used;
}

// The visitor and walkSheet write to the same `error`, so the message is there whichever of them
// fails. Cells stored before the damage stay in `cells`.
bool readSheet(std::span<const std::uint8_t> stream, std::size_t offset, const Globals& globals,
               const SharedStrings& strings, SheetCells& cells, std::string& error) {
    SheetReader reader(globals, strings, cells);
    return walkSheet(
        stream, offset, [&](const Record& record) { return reader.read(record, error); }, error);
}

}  // namespace bintool::biff
