// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One encoder per workbook format behind encodeWorkbook().

#include <cstdint>
#include <string>
#include <vector>

#include "workbook/sheet_writer.h"

namespace bintool {

std::vector<std::uint8_t> encodeCsv(const WrittenSheet& sheet);
bool encodeXlsx(const WrittenSheet& sheet, std::vector<std::uint8_t>& bytes, std::string& error);
bool encodeOds(const WrittenSheet& sheet, std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace bintool
