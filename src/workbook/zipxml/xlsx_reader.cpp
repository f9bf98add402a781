// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <map>
#include <vector>

#include "workbook/formats.h"
#include "workbook/zipxml/cell_sink.h"
#include "workbook/zipxml/opc_relationships.h"
#include "workbook/zipxml/xlsx_sheet_part.h"
#include "workbook/zipxml/xlsx_strings.h"
#include "workbook/zipxml/xlsx_workbook_part.h"
#include "workbook/zipxml/xml_reader.h"
#include "workbook/zipxml/zip_archive.h"
#include "workbook/zipxml/zip_workbook_reader.h"

namespace bintool {
namespace {

// Loads Sheet1 of an .xlsx by following the package's links: the root relationships name the
// workbook part, the workbook gives the sheet's relationship id, and the workbook's own
// relationships turn that id into the sheet part. The sheet is parsed into a list of XlsxCell
// first, since only then is it known which shared strings are needed. Those are fetched together,
// and a CellSink then takes each cell as a number or a text. Once the workbook part is settled, a
// failing step ends the read.
constexpr const char* kDefaultWorkbookPart = "xl/workbook.xml";

bool readRelationships(const ZipArchive& archive, const std::string& sourcePart,
                       std::vector<OpcRelationship>& relationships, std::string& error) {
    const std::string relsPart = relationshipsPartOf(sourcePart);
    std::string xml;
    return archive.read(relsPart, xml, error) &&
           parseRelationships(xml, relsPart, sourcePart, relationships, error);
}

// The part the package names as its main document; the usual name when it names none.
std::string workbookPart(const ZipArchive& archive) {
    std::vector<OpcRelationship> relationships;
    std::string ignored;
    // Not fatal: when these relationships are missing, damaged or name no main document, the
    // default part is tried, and an error from reading that is the one reported.
    if (archive.has("_rels/.rels") && readRelationships(archive, "", relationships, ignored)) {
        if (const auto* main = findByKind(relationships, "officeDocument")) {
            return main->target;
        }
    }
    return kDefaultWorkbookPart;
}

// The shared strings the kept cells refer to; valid UTF-8 as read, in either text form.
bool readSharedStrings(const ZipArchive& archive, const std::vector<OpcRelationship>& links,
                       const std::vector<XlsxCell>& cells,
                       std::map<std::uint32_t, std::string>& found, std::string& error) {
    std::vector<std::uint32_t> wanted;
    for (const auto& cell : cells) {
        if (cell.sharedIndex) {
            wanted.push_back(*cell.sharedIndex);
        }
    }
    // A sheet that refers to no shared strings needs no such part, so its absence is no damage
    // here.
    if (wanted.empty()) {
        return true;
    }
    // Turns 7, 2, 7 into 2, 7; unique drops only equal neighbours, hence the sort before it.
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    const auto* link = findByKind(links, "sharedStrings");
    if (!link) {
        error = "the workbook is damaged: Sheet1 refers to shared strings, but it has none";
        return false;
    }
    auto pull = archive.pull(link->target, error);
    if (!pull) {
        return false;
    }
    XmlReader reader(std::move(pull), link->target);
    return parseXlsxSharedStrings(reader, wanted, found, error);
}

}  // namespace

bool readXlsxArchive(const ZipArchive& archive, SheetCells& cells, std::string& error) {
    const std::string workbook = workbookPart(archive);
    std::string xml;
    std::string sheetId;
    std::vector<OpcRelationship> links;
    if (!archive.read(workbook, xml, error) ||
        !findXlsxSheetRelationship(xml, workbook, sheetId, error) ||
        !readRelationships(archive, workbook, links, error)) {
        return false;
    }
    const auto* sheet = findById(links, sheetId);
    if (!sheet || sheet->external) {
        error = "the workbook is damaged: the part of its sheet \"Sheet1\" is not named";
        return false;
    }
    // The pointer found here goes into a temporary vector that ends with the condition, so it
    // serves as a yes or no only. A chart sheet has a relationship type of another kind and stops
    // here.
    if (!findByKind({*sheet}, "worksheet")) {
        error = "the sheet \"Sheet1\" is not a worksheet with cells";
        return false;
    }
    std::vector<XlsxCell> sheetCells;
    auto pull = archive.pull(sheet->target, error);
    if (!pull) {
        return false;
    }
    XmlReader reader(std::move(pull), sheet->target);
    if (!parseXlsxSheet(reader, sheet->target, sheetCells, error, cells.request())) {
        return false;
    }
    std::map<std::uint32_t, std::string> shared;
    if (!readSharedStrings(archive, links, sheetCells, shared, error)) {
        return false;
    }
    CellSink sink(cells);
    for (const auto& cell : sheetCells) {
        if (cell.number) {
            if (!sink.putNumber(cell.row, cell.column, *cell.number, error)) {
                return false;
            }
            continue;
        }
        // Points at the cell's own text or at the shared one; sheetCells and shared both outlive
        // the loop, so no text is copied here.
        const std::string* text = &cell.text;
        if (cell.sharedIndex) {
            const auto found = shared.find(*cell.sharedIndex);
            // An index that brought back no string is reported as damage; an empty cell in its
            // place would hide the loss.
            if (found == shared.end()) {
                error = "the workbook is damaged: cell " + cellName(cell.row, cell.column) +
                        " refers to a shared string the workbook does not hold";
                return false;
            }
            text = &found->second;
        }
        if (!sink.put(cell.row, cell.column, *text, error)) {
            return false;
        }
    }
    return true;
}

bool readXlsxSheet(std::span<const std::uint8_t> file, SheetCells& cells, std::string& error) {
    const auto archive = ZipArchive::openMemory(file, error);
    return archive && readXlsxArchive(*archive, cells, error);
}

}  // namespace bintool
