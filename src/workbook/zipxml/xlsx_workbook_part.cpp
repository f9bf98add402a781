// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/zipxml/xlsx_workbook_part.h"

#include "text/display_path.h"
#include "workbook/wanted_sheet.h"
#include "workbook/zipxml/xml_reader.h"

namespace bintool {
namespace {

// Reads a workbook part only as far as needed to recognize its root element or to find the
// relationship id of the wanted sheet. That id is a namespaced attribute, and the two namespaces
// here are those of the transitional and the strict form of Office Open XML, so both are tried.
constexpr std::string_view kRelationshipsNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kStrictRelationshipsNs =
    "http://purl.oclc.org/ooxml/officeDocument/relationships";

}  // namespace

bool isXlsxWorkbookPart(std::string_view xml) {
    XmlReader reader(xml, "workbook");
    while (reader.read()) {
        if (reader.isStartElement()) {
            // The first start element is the root, so the beginning of a part is enough to decide.
            return reader.localName() == "workbook";
        }
    }
    return false;
}

bool findXlsxSheetRelationship(std::string_view workbookXml, const std::string& part,
                               std::string& relationshipId, std::string& error) {
    XmlReader reader(workbookXml, part);
    while (reader.read()) {
        if (!reader.isStartElement() || reader.localName() != "sheet" ||
            !isWantedSheet(reader.attribute("name").value_or(""))) {
            continue;
        }
        // The namespace is needed: a plain lookup of "id" would not match a prefixed attribute
        // such as r:id.
        auto id = reader.attribute("id", kRelationshipsNs);
        if (!id) {
            id = reader.attribute("id", kStrictRelationshipsNs);
        }
        if (!id || id->empty()) {
            error = "the workbook is damaged: " + displayPath(part) +
                    " names no part for the sheet \"Sheet1\"";
            return false;
        }
        relationshipId = *id;
        return true;
    }
    // The loop also ends on broken XML, and that reason goes before a missing sheet.
    error = reader.failed() ? reader.error() : "the workbook has no sheet named \"Sheet1\"";
    return false;
}

}  // namespace bintool
