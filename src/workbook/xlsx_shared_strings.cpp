// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/xlsx_shared_strings.h"

#include <cstdio>

namespace bintool {
namespace {

bool isXmlControl(unsigned char c) {
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

void appendEscape(std::string& out, unsigned code) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "_x%04X_", code);
    out += escape;
}

// Readers take "_xHHHH_" for an escaped character, so the underscore of every "_x" is escaped
// itself; characters XML 1.0 cannot hold (controls, U+FFFE, U+FFFF) go the same way.
std::string escapedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '_' && i + 1 < text.size() && text[i + 1] == 'x') {
            appendEscape(out, '_');
        } else if (isXmlControl(c)) {
            appendEscape(out, c);
        } else if (c == 0xEF && text.compare(i + 1, 2, "\xBF\xBE") == 0) {
            appendEscape(out, 0xFFFE);
            i += 2;
        } else if (c == 0xEF && text.compare(i + 1, 2, "\xBF\xBF") == 0) {
            appendEscape(out, 0xFFFF);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::size_t SharedStrings::index(std::string_view text) {
    ++uses_;
    const auto [slot, added] = indexes_.try_emplace(std::string(text), texts_.size());
    if (added) {
        texts_.push_back(&slot->first);
    }
    return slot->second;
}

void SharedStrings::write(XmlPart& part) const {
    part.start("sst");
    part.attribute("xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    part.attribute("count", std::to_string(uses_).c_str());
    part.attribute("uniqueCount", std::to_string(texts_.size()).c_str());
    for (const std::string* text : texts_) {
        part.start("si");
        part.start("t");
        // Readers drop white space at either end unless told to keep it.
        if (!text->empty() && (isXmlSpace(text->front()) || isXmlSpace(text->back()))) {
            part.attribute("xml:space", "preserve");
        }
        part.text(escapedText(*text));
        part.end();
        part.end();
    }
    part.end();
}

}  // namespace bintool
