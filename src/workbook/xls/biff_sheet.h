// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cell records of one worksheet substream.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "workbook/sheet_cells.h"
#include "workbook/xls/biff_globals.h"
#include "workbook/xls/biff_shared_strings.h"

namespace bintool::biff {

// The shared strings that the cells `cells` wants of the worksheet whose BOF lies at `offset`
// name, ascending, each once; a damaged sheet gives those before the damage.
std::vector<std::uint32_t> sharedStringsUsed(std::span<const std::uint8_t> stream,
                                             std::size_t offset, const SheetCells& cells);

// Reads that worksheet into `cells`, its text cells from `strings`; false with a message for
// the user when its records are damaged.
bool readSheet(std::span<const std::uint8_t> stream, std::size_t offset, const Globals& globals,
               const SharedStrings& strings, SheetCells& cells, std::string& error);

}  // namespace bintool::biff
