// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "workbook/cell_text.h"
#include "workbook/sheet_encoders.h"
#include "workbook/xml_part.h"
#include "workbook/zip/zip_package.h"
#include "workbook/zipxml/cell_sink.h"

namespace bintool {
namespace {

// Builds an OpenDocument spreadsheet in memory. encodeOds has the sheet written into one XML part
// and the list of members into another, then packs both behind the type marker. Control goes down
// from sheet to row to cell to paragraph, and the XmlPart passed along holds the nesting: each
// start is matched by an end, and attributes are written before any content of their element. A
// cell the format cannot hold stops the work before anything is packed.
constexpr const char* kMimeType = "application/vnd.oasis.opendocument.spreadsheet";
constexpr const char* kOdfVersion = "1.2";

// A run of spaces: paragraph text collapses white space, so all but a lone inner space go
// as text:s, and a space at either end of the paragraph too.
void writeSpaces(XmlPart& part, std::size_t count, bool atEdge) {
    // An inner run of 3 becomes one plain space and a text:s with text:c 2. Callers pass a count
    // of at least 1, so the decrement cannot wrap.
    if (!atEdge) {
        part.text(" ");
        --count;
    }
    if (count > 0) {
        part.start("text:s");
        // text:s without text:c stands for one space, so the count is written only from 2 up.
        if (count > 1) {
            part.attribute("text:c", std::to_string(count).c_str());
        }
        part.end();
    }
}

// Writes the ordinary characters between spaces and tabs in one piece each. For "ab", two spaces
// and "c" it writes "ab", hands the run from 2 to 4 to writeSpaces, and leaves "c" to the last
// call.
void writeParagraph(XmlPart& part, std::string_view line) {
    part.start("text:p");
    std::size_t plain = 0;  // start of the characters not yet written
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] != ' ' && line[i] != '\t') {
            ++i;
            continue;
        }
        part.text(line.substr(plain, i - plain));
        if (line[i] == '\t') {
            part.emptyElement("text:tab");
            // Both positions step over the tab, or it would go out again as plain white space.
            plain = ++i;
            continue;
        }
        const std::size_t run = line.find_first_not_of(' ', i);
        const std::size_t end = run == std::string_view::npos ? line.size() : run;
        // A run that touches either end of the line is at the edge, a line of nothing but spaces
        // included.
        writeSpaces(part, end - i, i == 0 || end == line.size());
        plain = i = end;
    }
    part.text(line.substr(plain));
    part.end();
}

// Without the cast, bytes from 0x80 up would be negative where char is signed, and every non-ASCII
// letter would count as a control.
bool isXmlControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// One paragraph per line, as spreadsheet applications store a cell with line breaks. The
// format has no carriage return: CR LF and a lone CR both end a line.
void writeTextCell(XmlPart& part, std::string_view text) {
    part.start("table:table-cell");
    part.attribute("office:value-type", "string");
    // Each pass writes the text up to the next break and cuts it off. "a\n" gives two paragraphs,
    // the second one empty, so a closing line break is kept.
    while (true) {
        const std::size_t lineEnd = text.find_first_of("\r\n");
        writeParagraph(part, text.substr(0, lineEnd));
        if (lineEnd == std::string_view::npos) {
            break;
        }
        // For a CR as the last character the comparison sees that one character only and fails, so
        // no more is removed than is there.
        const bool crLf = text.compare(lineEnd, 2, "\r\n") == 0;
        text.remove_prefix(lineEnd + (crLf ? 2 : 1));
    }
    part.end();
}

void writeNumberCell(XmlPart& part, double number) {
    char value[32];
    // Gives the shortest digits that read back as the same double, with a point in any locale.
    // They take at most 24 characters, and the last byte is held back for the terminator.
    const auto result = std::to_chars(value, value + sizeof value - 1, number);
    *result.ptr = '\0';
    part.start("table:table-cell");
    part.attribute("office:value-type", "float");
    part.attribute("office:value", value);
    part.start("text:p");
    // The paragraph is what is shown; the exact value stands in office:value.
    part.text(numberCellText(number));
    part.end();
    part.end();
}

bool writeCell(XmlPart& part, const WrittenCell& cell, std::size_t row, std::size_t column,
               std::string& error) {
    if (const auto* text = std::get_if<std::string>(&cell)) {
        // Checked before the cell's element is started. CR, LF and tab pass, as writeTextCell and
        // writeParagraph turn them into markup.
        if (std::any_of(text->begin(), text->end(), isXmlControl)) {
            error = "cell " + cellName(row + 1, column) +
                    " holds a control character that an .ods file cannot store; use .xlsx or .csv";
            return false;
        }
        if (text->empty()) {
            part.emptyElement("table:table-cell");
        } else {
            writeTextCell(part, *text);
        }
    } else if (const auto* number = std::get_if<double>(&cell)) {
        // The file format has no infinity or NaN; write what a reader shows for them.
        if (std::isfinite(*number)) {
            writeNumberCell(part, *number);
        } else {
            writeTextCell(part, numberCellText(*number));
        }
    } else {
        // An empty cell still gets its element: a cell's column follows from its place in the row,
        // so leaving one out would shift the later ones left.
        part.emptyElement("table:table-cell");
    }
    return true;
}

bool writeContent(XmlPart& part, const WrittenSheet& sheet, std::string& error) {
    part.start("office:document-content");
    part.attribute("xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    part.attribute("xmlns:table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    part.attribute("xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    part.attribute("office:version", kOdfVersion);
    part.start("office:body");
    part.start("office:spreadsheet");
    part.start("table:table");
    part.attribute("table:name", sheet.name.c_str());
    std::size_t columns = 1;
    // The column count is that of the widest row: rows of 2 and 5 cells give 5. It starts at 1 to
    // match the single cell written for an empty sheet.
    for (const auto& row : sheet.rows) {
        columns = std::max(columns, row.size());
    }
    part.start("table:table-column");
    part.attribute("table:number-columns-repeated", std::to_string(columns).c_str());
    part.end();
    // A table holds at least one row.
    const std::size_t rows = std::max<std::size_t>(sheet.rows.size(), 1);
    for (std::size_t row = 0; row < rows; ++row) {
        part.start("table:table-row");
        // The size test comes first, as the row added for an empty sheet has no entry in
        // sheet.rows.
        const bool empty = row >= sheet.rows.size() || sheet.rows[row].empty();
        if (empty) {
            part.emptyElement("table:table-cell");
        } else {
            for (std::size_t column = 0; column < sheet.rows[row].size(); ++column) {
                if (!writeCell(part, sheet.rows[row][column], row, column, error)) {
                    return false;
                }
            }
        }
        part.end();
    }
    part.end();  // table:table
    part.end();  // office:spreadsheet
    part.end();  // office:body
    part.end();  // office:document-content
    return true;
}

void writeManifest(XmlPart& part) {
    part.start("manifest:manifest");
    part.attribute("xmlns:manifest", "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
    part.attribute("manifest:version", kOdfVersion);
    part.start("manifest:file-entry");
    part.attribute("manifest:full-path", "/");
    part.attribute("manifest:version", kOdfVersion);
    part.attribute("manifest:media-type", kMimeType);
    part.end();
    part.start("manifest:file-entry");
    part.attribute("manifest:full-path", "content.xml");
    part.attribute("manifest:media-type", "text/xml");
    part.end();
    part.end();
}

}  // namespace

bool encodeOds(const WrittenSheet& sheet, std::vector<std::uint8_t>& bytes, std::string& error) {
    XmlPart content;
    XmlPart manifest;
    // On failure the part is left with open elements, so it is dropped without finish() and bytes
    // stays as it was.
    if (!writeContent(content, sheet, error)) {
        return false;
    }
    writeManifest(manifest);
    std::string_view contentBytes;
    std::string_view manifestBytes;
    if (!content.finish(contentBytes) || !manifest.finish(manifestBytes)) {
        error = "the .ods file cannot be made: its XML could not be written";
        return false;
    }
    // Readers recognise the format by a "mimetype" member first, stored uncompressed.
    const std::vector<ZipMember> members = {
        {"mimetype", kMimeType, true},
        {"content.xml", contentBytes},
        {"META-INF/manifest.xml", manifestBytes},
    };
    if (!zipPackage(members, bytes)) {
        error = "the .ods file cannot be made: its ZIP container could not be written";
        return false;
    }
    return true;
}

}  // namespace bintool
