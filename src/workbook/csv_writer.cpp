// SPDX-License-Identifier: GPL-3.0-or-later
#include <string_view>

#include "workbook/cell_text.h"
#include "workbook/sheet_encoders.h"

namespace bintool {
namespace {

void appendText(std::vector<std::uint8_t>& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles each quote
// inside: a"b is written as "a""b".
void appendField(std::vector<std::uint8_t>& bytes, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        appendText(bytes, text);
        return;
    }
    bytes.push_back('"');
    for (const char c : text) {
        if (c == '"') {
            bytes.push_back('"');
        }
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    bytes.push_back('"');
}

// Visitor for one cell, appending to the caller's bytes. An empty cell writes nothing, so only its
// commas show. Numbers skip the quoting, as their text holds neither commas nor quotes.
struct FieldWriter {
    std::vector<std::uint8_t>& bytes;
    void operator()(std::monostate) const {}
    void operator()(const std::string& text) const { appendField(bytes, text); }
    // The same digits our reader shows for a number cell of the other formats.
    void operator()(double number) const { appendText(bytes, numberCellText(number)); }
};

}  // namespace

// The comma goes before every cell but the first, so a row of "x", an empty cell and 2.5 becomes
// x,,2.5 and a row without cells is just a line end.
std::vector<std::uint8_t> encodeCsv(const WrittenSheet& sheet) {
    std::vector<std::uint8_t> bytes;
    for (const auto& row : sheet.rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column > 0) {
                bytes.push_back(',');
            }
            std::visit(FieldWriter{bytes}, row[column]);
        }
        appendText(bytes, "\r\n");
    }
    return bytes;
}

}  // namespace bintool
