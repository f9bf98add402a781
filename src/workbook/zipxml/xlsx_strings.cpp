// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/zipxml/xlsx_strings.h"

#include <algorithm>
#include <charconv>

#include "text/unicode_text.h"
#include "workbook/capped_text.h"
#include "workbook/zipxml/xml_reader.h"

namespace bintool {
namespace {

// Extracts text from rich-text elements and looks up shared strings by their index.
// parseXlsxSharedStrings counts the <si> elements as they pass and hands the wanted ones to
// readXlsxRichText, which joins the runs, decodes the escapes and then cuts the result to cell
// length. Surrogate codes are not decoded, because half a pair has no valid UTF-8 form.
bool isSurrogate(std::uint32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

}  // namespace

std::string decodeXlsxEscapes(std::string_view text) {
    if (text.find("_x") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::uint32_t code = 0;
        // The length is tested first, so that text[i + 6] stays inside the view.
        if (text.size() - i >= kXlsxEscapeLength && text[i] == '_' && text[i + 1] == 'x' &&
            text[i + 6] == '_') {
            const char* first = text.data() + i + 2;
            const auto [end, ec] = std::from_chars(first, first + 4, code, 16);
            // from_chars stops at the first character that is no hex digit, so the end is compared
            // too: "_x00G0_" stays as it is.
            if (ec == std::errc() && end == first + 4 && !isSurrogate(code)) {
                appendUtf8(out, code);
                // Jumping over the whole escape keeps its result from being decoded again:
                // "_x005F_x000D_" becomes the literal text "_x000D_".
                i += kXlsxEscapeLength;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

bool readXlsxRichText(XmlReader& reader, std::string& text) {
    text.clear();
    if (reader.isEmptyElement()) {
        return true;
    }
    const int start = reader.depth();
    int textDepth = -1;
    CappedText raw(kXlsxRawTextLimit);
    while (reader.read()) {
        if (reader.isStartElement()) {
            if (reader.localName() == "rPh" || reader.localName() == "phoneticPr" ||
                reader.localName() == "rPr") {
                // A phonetic run has a <t> of its own, which would otherwise be joined to the
                // visible text.
                reader.skipSubtree();
            } else if (reader.localName() == "t" && !reader.isEmptyElement()) {
                textDepth = reader.depth();
            }
        } else if (reader.isText() && textDepth >= 0) {
            raw.append(reader.value());
        } else if (reader.isEndElement()) {
            if (reader.depth() == textDepth) {
                textDepth = -1;
            } else if (reader.depth() == start) {
                text = capCellText(decodeXlsxEscapes(raw.str()));
                return true;
            }
        }
    }
    // Covers input that ran out without a parser error, so that false always comes with a message.
    if (!reader.failed()) {
        reader.fail("the workbook is damaged: a text ends before its element does");
    }
    return false;
}

bool parseXlsxSharedStrings(std::string_view xml, const std::string& part,
                            const std::vector<std::uint32_t>& wanted,
                            std::map<std::uint32_t, std::string>& found, std::string& error) {
    XmlReader reader(xml, part);
    return parseXlsxSharedStrings(reader, wanted, found, error);
}

bool parseXlsxSharedStrings(XmlReader& reader, const std::vector<std::uint32_t>& wanted,
                            std::map<std::uint32_t, std::string>& found, std::string& error) {
    std::uint64_t index = 0;
    auto next = wanted.begin();
    // Reading stops once no wanted index is left, and an empty list reads nothing.
    while (next != wanted.end() && reader.read()) {
        if (!reader.isStartElement() || reader.localName() != "si") {
            continue;
        }
        // Needs `wanted` in ascending order, because the search only moves forward. With {2, 5},
        // item 2 is read, item 3 moves `next` on to 5, and items 3 and 4 are skipped.
        next = std::lower_bound(next, wanted.end(), index);
        if (next != wanted.end() && *next == index) {
            std::string text;
            if (!readXlsxRichText(reader, text)) {
                break;
            }
            found[*next] = std::move(text);
        } else {
            reader.skipSubtree();
        }
        ++index;
    }
    if (reader.failed()) {
        error = reader.error();
        return false;
    }
    return true;
}

}  // namespace bintool
