// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/zipxml/opc_relationships.h"

#include "workbook/zipxml/xml_reader.h"

namespace bintool {
namespace {

// Reads OPC relationship parts and answers which part a relationship leads to. relationshipsPartOf
// gives the name of the part to load, parseRelationships turns its XML into a list with internal
// targets already resolved, and findByKind and findById search that list in file order. Both
// return pointers into the caller's vector, valid only until it changes. folderOf keeps the
// trailing slash and gives an empty view for a part at the root, so folder and name join without a
// special case.
std::string_view folderOf(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
}

// Joins and drops "." and ".." segments; a ".." above the root is dropped as well.
std::string resolveTarget(std::string_view sourcePart, std::string_view target) {
    std::string joined = target.starts_with('/')
                             ? std::string(target.substr(1))
                             : std::string(folderOf(sourcePart)) + std::string(target);
    std::vector<std::string> segments;
    std::size_t start = 0;
    // From "xl/workbook.xml", the target "../docs/./a.xml" joins to "xl/../docs/./a.xml"; "xl" is
    // popped again and the path is "docs/a.xml". Empty segments, as from a double slash, drop out
    // too.
    while (start <= joined.size()) {
        std::size_t slash = joined.find('/', start);
        if (slash == std::string::npos) {
            slash = joined.size();
        }
        const std::string segment = joined.substr(start, slash - start);
        if (segment == "..") {
            if (!segments.empty()) {
                segments.pop_back();
            }
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string path;
    for (const auto& segment : segments) {
        path += (path.empty() ? "" : "/") + segment;
    }
    return path;
}

}  // namespace

std::string relationshipsPartOf(std::string_view part) {
    const std::string_view folder = folderOf(part);
    return std::string(folder) + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
}

bool parseRelationships(std::string_view xml, const std::string& relsPart,
                        std::string_view sourcePart, std::vector<OpcRelationship>& out,
                        std::string& error) {
    out.clear();
    XmlReader reader(xml, relsPart);
    while (reader.read()) {
        if (!reader.isStartElement() || reader.localName() != "Relationship") {
            continue;
        }
        OpcRelationship relationship;
        relationship.id = reader.attribute("Id").value_or("");
        relationship.type = reader.attribute("Type").value_or("");
        relationship.external = reader.attribute("TargetMode").value_or("") == "External";
        const std::string target = reader.attribute("Target").value_or("");
        // An external target may be a web address, so it stays as written; joining it to the
        // folder would mangle it.
        relationship.target = relationship.external ? target : resolveTarget(sourcePart, target);
        out.push_back(std::move(relationship));
    }
    if (reader.failed()) {
        error = reader.error();
        return false;
    }
    return true;
}

const OpcRelationship* findByKind(const std::vector<OpcRelationship>& relationships,
                                  std::string_view kind) {
    for (const auto& relationship : relationships) {
        const std::string_view type = relationship.type;
        // The strict size test keeps the index from wrapping below zero, and the slash test makes
        // "worksheet" match as a whole last segment, not as the tail of a longer word.
        if (!relationship.external && type.size() > kind.size() && type.ends_with(kind) &&
            type[type.size() - kind.size() - 1] == '/') {
            return &relationship;
        }
    }
    return nullptr;
}

const OpcRelationship* findById(const std::vector<OpcRelationship>& relationships,
                                std::string_view id) {
    // External relationships are found here too, so the caller has to check for them.
    for (const auto& relationship : relationships) {
        if (relationship.id == id) {
            return &relationship;
        }
    }
    return nullptr;
}

}  // namespace bintool
