// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/enigma2_satellites.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <climits>
#include <memory>

#include "channels/enigma2_lamedb.h"

namespace bintool {
namespace {

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct XmlFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};

// Null when the attribute is absent. libxml2 returns a copy that the caller has to free, which the
// pointer does.
std::unique_ptr<xmlChar, XmlFree> attribute(xmlNode* node, const char* name) {
    return std::unique_ptr<xmlChar, XmlFree>(xmlGetNoNsProp(node, BAD_CAST name));
}

// Walks the siblings in a loop and their children by recursion, so `sat` elements are found at any
// depth. A null node, as from an element without children, ends the walk at once.
void collect(xmlNode* node, std::map<int, std::string>& names) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) {
            continue;
        }
        if (xmlStrcmp(node->name, BAD_CAST "sat") == 0) {
            const auto name = attribute(node, "name");
            const auto position = attribute(node, "position");
            long tenths = 0;
            // A missing position becomes empty text, which from_chars rejects, so the satellite is
            // passed over without a separate check.
            const char* text = position ? reinterpret_cast<const char*>(position.get()) : "";
            const char* end = text + xmlStrlen(BAD_CAST text);
            const auto [stop, ec] = std::from_chars(text, end, tenths);
            // The whole attribute has to be an integer: "192" and "-130" pass, while "19.2" stops
            // at the dot and is passed over.
            if (name && ec == std::errc() && stop == end && stop != text) {
                // try_emplace keeps the first name when several satellites share a position.
                names.try_emplace(eastPosition(tenths), reinterpret_cast<const char*>(name.get()));
            }
            // The children of a `sat` element are not searched.
            continue;
        }
        collect(node->children, names);
    }
}

}  // namespace

std::map<int, std::string> parseSatellitesXml(std::string_view xml,
                                              std::vector<std::string>& warnings) {
    std::map<int, std::string> names;
    // xmlReadMemory takes the length as an int, so a larger size would not survive the cast. Here
    // and on a parse error the caller gets a warning and an empty map, not a failure.
    if (xml.size() > static_cast<std::size_t>(INT_MAX)) {
        warnings.push_back("satellites.xml is too large; positions are shown as numbers.");
        return names;
    }
    // No entity expansion, no DTD loading, no network.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    const std::unique_ptr<xmlDoc, DocFree> doc(xmlReadMemory(
        xml.data(), static_cast<int>(xml.size()), "satellites.xml", nullptr, options));
    if (!doc) {
        warnings.push_back("satellites.xml is no readable XML; positions are shown as numbers.");
        return names;
    }
    collect(xmlDocGetRootElement(doc.get()), names);
    return names;
}

}  // namespace bintool
