// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/xls/biff_globals.h"

#include "workbook/xls/biff_records.h"
#include "workbook/xls/biff_strings.h"
#include "workbook/xls/little_endian.h"
#include "workbook/xls/xls_messages.h"

namespace bintool::biff {
namespace {

// Reads the globals at the start of an .xls workbook stream: the version, code page, sheet list
// and the place of the shared strings. readGlobals walks the records in one forward pass, and the
// version and code page found so far decide how readSheetEntry decodes each later sheet name.
constexpr std::size_t kCodePageSize = 2;

bool readSheetEntry(const Record& record, const Globals& globals, SheetEntry& sheet) {
    PieceReader in(record.pieces);
    // The fields are read in file order. The visibility is read only to step over it, so hidden
    // sheets are listed as well.
    std::uint8_t visibility = 0;
    if (!in.readU32(sheet.offset) || !in.readU8(visibility) || !in.readU8(sheet.kind)) {
        return false;
    }
    return globals.version == Version::Biff8
               ? readUnicodeString(in, CountWidth::Byte, sheet.name)
               : readByteString(in, CountWidth::Byte, globals.codePage, sheet.name);
}

}  // namespace

bool readGlobals(std::span<const std::uint8_t> stream, Globals& globals, std::string& error) {
    RecordCursor cursor(stream, 0);
    Record record;
    Bof bof;
    // The stream must open with a globals BOF of a known version. Until that holds, the caller's
    // globals are left unchanged.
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
                // Leaves only this switch; the record goes on to the one below.
                break;
            case RecordCursor::Step::EndOfStream:
                error = xls_messages::damaged("the workbook stream ends inside its globals");
                return false;
            case RecordCursor::Step::Truncated:
                error = xls_messages::damaged("a record runs past the end of the workbook stream");
                return false;
        }
        switch (record.type) {
            // The only way out with success: a stream that stops before this record is reported as
            // damaged.
            case kEof:
                return true;
            case kFilePass:
                error = xls_messages::kEncrypted;
                return false;
            case kCodePage:
                // A payload too short for the number is passed over, and the code page stays as it
                // was.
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
                // Only the pieces are noted here; no string is decoded.
                globals.sharedStringPieces = record.pieces;
                break;
            default:
                break;
        }
    }
}

}  // namespace bintool::biff
