// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/enigma2/enigma2_satellites.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <climits>
#include <memory>
#include <optional>

#include "channels/enigma2/enigma2_lamedb.h"
#include "text/unicode_text.h"

namespace bintool {
namespace {

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
// An attribute's value with entity references left as written ("&name;"): expanding them is
// what lets a few kilobytes of declarations take minutes and gigabytes. Character references
// and the predefined entities are in the text already.
std::optional<std::string> attribute(xmlNode* node, const char* name) {
    for (xmlAttr* attr = node->properties; attr; attr = attr->next) {
        if (attr->ns != nullptr || xmlStrcmp(attr->name, BAD_CAST name) != 0) {
            continue;
        }
        std::string value;
        for (xmlNode* part = attr->children; part; part = part->next) {
            if (part->type == XML_ENTITY_REF_NODE) {
                value += "&" + std::string(reinterpret_cast<const char*>(part->name)) + ";";
            } else if (part->type == XML_TEXT_NODE && part->content) {
                value += reinterpret_cast<const char*>(part->content);
            }
        }
        return value;
    }
    return std::nullopt;
}

void collect(xmlNode* node, std::map<int, std::string>& names) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) {
            continue;
        }
        if (xmlStrcmp(node->name, BAD_CAST "sat") == 0) {
            const auto name = attribute(node, "name");
            const std::string position = attribute(node, "position").value_or("");
            long tenths = 0;
            const char* text = position.c_str();
            const char* end = text + position.size();
            const auto [stop, ec] = std::from_chars(text, end, tenths);
            if (name && ec == std::errc() && stop == end && stop != text) {
                // As program names: a receiver shows no control codes.
                names.try_emplace(eastPosition(tenths), withoutControlCodes(*name));
            }
            continue;
        }
        collect(node->children, names);
    }
}

}  // namespace

std::map<int, std::string> parseSatellitesXml(std::string_view xml,
                                              std::vector<Enigma2Note>& warnings) {
    std::map<int, std::string> names;
    if (xml.size() > static_cast<std::size_t>(INT_MAX)) {
        warnings.emplace_back(Enigma2NoteKind::SatellitesXmlTooLarge);
        return names;
    }
    // No entity expansion, no DTD loading, no network.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    const std::unique_ptr<xmlDoc, DocFree> doc(xmlReadMemory(
        xml.data(), static_cast<int>(xml.size()), "satellites.xml", nullptr, options));
    if (!doc) {
        warnings.emplace_back(Enigma2NoteKind::SatellitesXmlUnreadable);
        return names;
    }
    collect(xmlDocGetRootElement(doc.get()), names);
    return names;
}

}  // namespace bintool
