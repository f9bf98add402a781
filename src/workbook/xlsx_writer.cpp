// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "workbook/cell_text.h"
#include "workbook/sheet_encoders.h"
#include "workbook/xlsx_shared_strings.h"
#include "workbook/xml_part.h"
#include "workbook/zip/zip_package.h"
#include "workbook/zipxml/cell_sink.h"

namespace bintool {
namespace {

constexpr std::size_t kMaxRows = 1048576;
constexpr std::size_t kMaxColumns = 16384;
// Lengths in UTF-16 units, as Excel counts them.
constexpr std::size_t kMaxSheetNameLength = 31;
constexpr std::size_t kMaxCellTextLength = 32767;

constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationshipsNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The parts that are the same in every file.
constexpr std::string_view kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";

constexpr std::string_view kPackageRelationships =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

constexpr std::string_view kWorkbookRelationships =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// The default style alone: without it openpyxl warns and Excel falls back to its own.
constexpr std::string_view kStyles =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/><family val="2"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
    R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
    R"(</styleSheet>)";

// The length of valid UTF-8 text in UTF-16 units.
std::size_t utf16Length(std::string_view text) {
    std::size_t length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) {
            length += byte >= 0xF0 ? 2 : 1;  // past U+FFFF: a surrogate pair
        }
    }
    return length;
}

// Excel's rules; the name is valid UTF-8 without control characters by now.
bool usableSheetName(std::string_view name) {
    const std::size_t length = utf16Length(name);
    return length >= 1 && length <= kMaxSheetNameLength &&
           name.find_first_of("[]:*?/\\") == std::string_view::npos && name.front() != '\'' &&
           name.back() != '\'';
}

bool isWritten(const WrittenCell& cell) {
    const auto* text = std::get_if<std::string>(&cell);
    return text ? !text->empty() : std::holds_alternative<double>(cell);
}

// The range of the written cells ("A1" for none), or false with `error` naming the first cell
// past the sheet's last row or column, or with a text longer than a cell holds.
bool checkedRange(const WrittenSheet& sheet, std::string& range, std::string& error) {
    std::size_t firstRow = kMaxRows, lastRow = 0, firstColumn = kMaxColumns, lastColumn = 0;
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        const auto& cells = sheet.rows[row];
        if (!cells.empty() && (row >= kMaxRows || cells.size() > kMaxColumns)) {
            error = "cell " + cellName(row + 1, row >= kMaxRows ? 0 : kMaxColumns) +
                    " cannot be written to .xlsx: a sheet holds 1,048,576 rows of 16,384 columns";
            return false;
        }
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const auto* text = std::get_if<std::string>(&cells[column]);
            if (text && utf16Length(*text) > kMaxCellTextLength) {
                error = "cell " + cellName(row + 1, column) +
                        " cannot be written to .xlsx: its text is longer than the 32,767 "
                        "characters a cell holds";
                return false;
            }
            if (isWritten(cells[column])) {
                firstRow = std::min(firstRow, row);
                lastRow = std::max(lastRow, row);
                firstColumn = std::min(firstColumn, column);
                lastColumn = std::max(lastColumn, column);
            }
        }
    }
    if (firstRow > lastRow) {
        range = "A1";
    } else {
        range = cellName(firstRow + 1, firstColumn);
        if (firstRow != lastRow || firstColumn != lastColumn) {
            range += ":" + cellName(lastRow + 1, lastColumn);
        }
    }
    return true;
}

void writeCell(XmlPart& part, const WrittenCell& cell, const std::string& reference,
               SharedStrings& strings) {
    part.start("c");
    part.attribute("r", reference.c_str());
    const auto* number = std::get_if<double>(&cell);
    char value[32];
    // The file format has no infinity or NaN; write what a reader shows for them.
    if (number && std::isfinite(*number)) {
        // Shortest form that reads back as the same double; no negative zero in a sheet.
        const auto result =
            std::to_chars(value, value + sizeof value - 1, *number == 0 ? 0.0 : *number);
        *result.ptr = '\0';
    } else {
        const auto index =
            strings.index(number ? numberCellText(*number) : std::get<std::string>(cell));
        *std::to_chars(value, value + sizeof value - 1, index).ptr = '\0';
        part.attribute("t", "s");
    }
    part.start("v");
    part.text(value);
    part.end();
    part.end();
}

void writeWorksheet(XmlPart& part, const WrittenSheet& sheet, const std::string& range,
                    SharedStrings& strings) {
    part.start("worksheet");
    part.attribute("xmlns", kMainNs);
    part.start("dimension");
    part.attribute("ref", range.c_str());
    part.end();
    part.start("sheetData");
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        const auto& cells = sheet.rows[row];
        if (std::none_of(cells.begin(), cells.end(), isWritten)) {
            continue;
        }
        part.start("row");
        part.attribute("r", std::to_string(row + 1).c_str());
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (isWritten(cells[column])) {
                writeCell(part, cells[column], cellName(row + 1, column), strings);
            }
        }
        part.end();
    }
    part.end();  // sheetData
    part.end();  // worksheet
}

void writeWorkbook(XmlPart& part, const std::string& sheetName) {
    part.start("workbook");
    part.attribute("xmlns", kMainNs);
    part.attribute("xmlns:r", kRelationshipsNs);
    part.start("sheets");
    part.start("sheet");
    part.attribute("name", sheetName.c_str());
    part.attribute("sheetId", "1");
    part.attribute("r:id", "rId1");
    part.end();
    part.end();
    part.end();
}

}  // namespace

bool encodeXlsx(const WrittenSheet& sheet, std::vector<std::uint8_t>& bytes, std::string& error) {
    if (!usableSheetName(sheet.name)) {
        error = "the sheet name \"" + sheet.name + "\" cannot be used in an .xlsx file";
        return false;
    }
    std::string range;
    if (!checkedRange(sheet, range, error)) {
        return false;
    }
    SharedStrings strings;
    XmlPart worksheet;
    XmlPart workbook;
    XmlPart sharedStrings;
    writeWorksheet(worksheet, sheet, range, strings);
    writeWorkbook(workbook, sheet.name);
    strings.write(sharedStrings);
    std::string_view worksheetBytes;
    std::string_view workbookBytes;
    std::string_view sharedStringsBytes;
    if (!worksheet.finish(worksheetBytes) || !workbook.finish(workbookBytes) ||
        !sharedStrings.finish(sharedStringsBytes)) {
        error = "the .xlsx file cannot be made: its XML could not be written";
        return false;
    }
    const std::vector<ZipMember> members = {
        {"[Content_Types].xml", kContentTypes},
        {"_rels/.rels", kPackageRelationships},
        {"xl/workbook.xml", workbookBytes},
        {"xl/_rels/workbook.xml.rels", kWorkbookRelationships},
        {"xl/styles.xml", kStyles},
        {"xl/sharedStrings.xml", sharedStringsBytes},
        {"xl/worksheets/sheet1.xml", worksheetBytes},
    };
    if (!zipPackage(members, bytes)) {
        error = "the .xlsx file cannot be made: its ZIP container could not be written";
        return false;
    }
    return true;
}

}  // namespace bintool
