// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/xls/biff_globals.h"

#include <algorithm>

#include "workbook/xls/biff_records.h"
#include "workbook/xls/biff_strings.h"
#include "workbook/xls/little_endian.h"
#include "workbook/xls/xls_messages.h"

namespace bintool::biff {
namespace {

constexpr std::size_t kCodePageSize = 2;
constexpr std::size_t kSmallestSharedString = 3;  // count and flags of an empty string

bool readSheetEntry(const Record& record, const Globals& globals, SheetEntry& sheet) {
    PieceReader in(record.pieces);
    std::uint8_t visibility = 0;
    if (!in.readU32(sheet.offset) || !in.readU8(visibility) || !in.readU8(sheet.kind)) {
        return false;
    }
    return globals.version == Version::Biff8
               ? readUnicodeString(in, CountWidth::Byte, sheet.name)
               : readByteString(in, CountWidth::Byte, globals.codePage, sheet.name);
}

// Total and unique counts, then the unique strings. Some writers overstate the unique
// count, so the table may end early at a string boundary; a cell that refers past it is
// refused later.
bool readSharedStrings(const Record& record, std::vector<std::string>& strings) {
    PieceReader in(record.pieces);
    std::uint32_t total = 0;
    std::uint32_t unique = 0;
    if (!in.readU32(total) || !in.readU32(unique)) {
        return false;
    }
    std::size_t bytes = 0;
    for (const auto& piece : record.pieces) {
        bytes += piece.size();
    }
    strings.clear();
    strings.reserve(std::min<std::size_t>(unique, bytes / kSmallestSharedString));
    while (strings.size() < unique && !in.atEnd()) {
        std::string text;
        if (!readUnicodeString(in, CountWidth::Word, text)) {
            return false;
        }
        strings.push_back(std::move(text));
    }
    return true;
}

}  // namespace

bool readGlobals(std::span<const std::uint8_t> stream, Globals& globals, std::string& error) {
    RecordCursor cursor(stream, 0);
    Record record;
    Bof bof;
    if (cursor.next(record) != RecordCursor::Step::Record || !readBof(record, bof) ||
        bof.substream != kBofGlobals ||
        (bof.version != kBiff5Version && bof.version != kBiff8Version)) {
        error = xls_messages::kNotXls;
        return false;
    }
    globals = Globals{};
    globals.version = bof.version == kBiff8Version ? Version::Biff8 : Version::Biff5;
    for (;;) {
        switch (cursor.next(record)) {
            case RecordCursor::Step::Record:
                break;
            case RecordCursor::Step::EndOfStream:
                error = xls_messages::damaged("the workbook stream ends inside its globals");
                return false;
            case RecordCursor::Step::Truncated:
                error = xls_messages::damaged("a record runs past the end of the workbook stream");
                return false;
        }
        switch (record.type) {
            case kEof:
                return true;
            case kFilePass:
                error = xls_messages::kEncrypted;
                return false;
            case kCodePage:
                if (record.payload.size() >= kCodePageSize) {
                    globals.codePage = readU16LE(record.payload.first<kCodePageSize>());
                }
                break;
            case kBoundSheet: {
                SheetEntry sheet;
                if (!readSheetEntry(record, globals, sheet)) {
                    error = xls_messages::damaged("a sheet entry is cut short");
                    return false;
                }
                globals.sheets.push_back(std::move(sheet));
                break;
            }
            case kSst:
                if (!readSharedStrings(record, globals.sharedStrings)) {
                    error = xls_messages::damaged("a shared string is cut short");
                    return false;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace bintool::biff
