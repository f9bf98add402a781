// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cells of one .xlsx worksheet part, within the requested rows and columns.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/sheet_cells.h"

namespace bintool {

class XmlReader;

struct XlsxCell {
    std::uint32_t row = 0;  // 1-based
    unsigned column = 0;    // 0 is A
    std::string text;       // UTF-8, unless sharedIndex is set
    std::optional<std::uint32_t> sharedIndex;
    std::optional<double> number;  // a number cell's value; text shows it
};

// "C12" → row 12, column 2; false for anything else.
bool parseCellReference(std::string_view reference, std::uint64_t& row, std::uint64_t& column);

// Every kept cell that holds a value, at most one per position (a later one wins), and the
// first cell past the kept rows that holds one, where reading stops.
bool parseXlsxSheet(std::string_view xml, const std::string& part, std::vector<XlsxCell>& cells,
                    std::string& error, const SheetRequest& request = {});
bool parseXlsxSheet(XmlReader& reader, const std::string& part, std::vector<XlsxCell>& cells,
                    std::string& error, const SheetRequest& request = {});

}  // namespace bintool
