// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole BIFF5/BIFF8 workbook stream (the "Workbook" or "Book" stream of a .xls file):
// finds sheet "Sheet1" and reads its cells.

#include <cstdint>
#include <span>
#include <string>

#include "workbook/sheet_cells.h"

namespace bintool {

// Fills `cells` from sheet "Sheet1"; false with a short reason for the user in `error` when
// the stream is not a workbook, is encrypted, has no such sheet or is damaged. Never reads
// outside `stream`.
bool readBiffWorkbook(std::span<const std::uint8_t> stream, SheetCells& cells, std::string& error);

}  // namespace bintool
