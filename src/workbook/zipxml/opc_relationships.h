// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The package relationships of an .xlsx: which part is the workbook, which part each sheet
// is in, where the shared strings are.

#include <string>
#include <string_view>
#include <vector>

namespace bintool {

struct OpcRelationship {
    std::string id;
    std::string type;
    std::string target;  // resolved to a member path, e.g. "xl/worksheets/sheet1.xml"
    bool external = false;
};

// The relationships part that belongs to `part`: "xl/workbook.xml" → "xl/_rels/workbook.xml.rels";
// "" (the package itself) → "_rels/.rels".
std::string relationshipsPartOf(std::string_view part);

// Targets are resolved against `sourcePart`, the part the relationships belong to.
bool parseRelationships(std::string_view xml, const std::string& relsPart,
                        std::string_view sourcePart, std::vector<OpcRelationship>& out,
                        std::string& error);

// The first internal relationship whose type ends with "/" + kind ("officeDocument",
// "worksheet", "sharedStrings"); nullptr when none.
const OpcRelationship* findByKind(const std::vector<OpcRelationship>& relationships,
                                  std::string_view kind);
const OpcRelationship* findById(const std::vector<OpcRelationship>& relationships,
                                std::string_view id);

}  // namespace bintool
