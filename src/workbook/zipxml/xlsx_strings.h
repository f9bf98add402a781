// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text in .xlsx parts: rich-text runs and the _xHHHH_ escapes of characters XML cannot carry.

#include <cstdint>
#include <map>
#include <string>

#include <string_view>
#include <vector>
#include "workbook/capped_text.h"

namespace bintool {

class XmlReader;

// An escape ("_x000D_") takes seven characters for one: raw text is kept up to this many
// characters, so that its decoded text can still fill a cell.
inline constexpr std::size_t kXlsxEscapeLength = 7;
inline constexpr std::size_t kXlsxRawTextLimit = kXlsxEscapeLength * kMaxCellCharacters;

// "_x000D_" → "\r", "_x005F_" → "_"; anything else stays as it is.
std::string decodeXlsxEscapes(std::string_view text);

// On the start of <si> or <is>: its text, the <t> of all runs joined, phonetic runs left out.
// The reader then stands on the element's end, the text cut at kMaxCellCharacters. False
// (reader.failed()) on a damaged part.
bool readXlsxRichText(XmlReader& reader, std::string& text);

// The shared strings with the given indexes (others are skipped unread). Indexes the part
// does not hold are simply absent from `found`.
bool parseXlsxSharedStrings(std::string_view xml, const std::string& part,
                            const std::vector<std::uint32_t>& wanted,
                            std::map<std::uint32_t, std::string>& found, std::string& error);
bool parseXlsxSharedStrings(XmlReader& reader, const std::vector<std::uint32_t>& wanted,
                            std::map<std::uint32_t, std::string>& found, std::string& error);

}  // namespace bintool
