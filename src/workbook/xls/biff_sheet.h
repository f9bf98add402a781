// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cell records of one worksheet substream.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "workbook/sheet_cells.h"
#include "workbook/xls/biff_globals.h"

namespace bintool::biff {

// Reads the worksheet whose BOF lies at `offset` into `cells`; false with a message for the
// user when its records are damaged.
bool readSheet(std::span<const std::uint8_t> stream, std::size_t offset, const Globals& globals,
               SheetCells& cells, std::string& error);

}  // namespace bintool::biff
