// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/sheet_writer.h"

#include <algorithm>

#include "workbook/cell_text.h"
#include "workbook/sheet_encoders.h"
#include "workbook/zipxml/cell_sink.h"

namespace bintool {
namespace {

// Every format stores UTF-8; a broken sequence would make a file no reader opens.
bool textsAreUtf8(const WrittenSheet& sheet, std::string& error) {
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        for (std::size_t column = 0; column < sheet.rows[row].size(); ++column) {
            // Empty and number cells give a null pointer here and need no check.
            const auto* text = std::get_if<std::string>(&sheet.rows[row][column]);
            if (text && !isValidUtf8(*text)) {
                error = "cell " + cellName(row + 1, column) + " holds text that is not valid UTF-8";
                return false;
            }
        }
    }
    // Stricter than for cells: a tab or line break in the name is refused too, while control
    // characters in a cell are left to the format's encoder. The cast keeps bytes from 0x80 up
    // from counting as controls.
    const bool control = std::any_of(sheet.name.begin(), sheet.name.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (control || !isValidUtf8(sheet.name)) {
        error = "the sheet name is not valid UTF-8 text";
        return false;
    }
    return true;
}

}  // namespace

bool encodeWorkbook(WorkbookFormat format, const WrittenSheet& sheet,
                    std::vector<std::uint8_t>& bytes, std::string& error) {
    // Runs before the format is looked at, so the encoders can rely on valid UTF-8, and a refused
    // sheet leaves bytes untouched.
    if (!textsAreUtf8(sheet, error)) {
        return false;
    }
    switch (format) {
        case WorkbookFormat::Csv:
            // This encoder has no way to report an error; once the texts have passed, a .csv
            // succeeds.
            bytes = encodeCsv(sheet);
            return true;
        case WorkbookFormat::Xlsx:
            return encodeXlsx(sheet, bytes, error);
        case WorkbookFormat::Ods:
            return encodeOds(sheet, bytes, error);
        // Both leave the switch for the shared message below: .xls can be read but not written.
        case WorkbookFormat::Xls:
        case WorkbookFormat::Unknown:
            break;
    }
    error = "this workbook format cannot be written; choose .xlsx, .ods or .csv";
    return false;
}

}  // namespace bintool
