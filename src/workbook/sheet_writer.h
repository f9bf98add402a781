// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing one sheet of cells as a workbook: .xlsx, .ods or .csv. The bytes are built in
// memory; the caller writes them to disk (atomically) or to a stream.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "workbook/formats.h"

namespace bintool {

// A cell to write: empty, a UTF-8 text, or a number.
using WrittenCell = std::variant<std::monostate, std::string, double>;

struct WrittenSheet {
    std::string name = "Sheet1";
    std::vector<std::vector<WrittenCell>> rows;  // row 1 first; column A first
};

// The whole file for `format` (Xlsx, Ods or Csv: UTF-8, RFC 4180, CRLF line ends). False,
// with `error` set to a short reason for the user, when the format cannot be written.
bool encodeWorkbook(WorkbookFormat format, const WrittenSheet& sheet,
                    std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace bintool
