// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A workbook read from disk once, through the file layer: its format, and for the container
// formats the whole file.

#include <cstdint>
#include <string>
#include <vector>

#include "text/input_file.h"
#include "text/read_buffer.h"
#include "workbook/formats.h"

namespace bintool {

// Far beyond any channel list or manifest; keeps a stray file from costing unbounded memory.
inline constexpr std::uint64_t kMaxContainerFileBytes = std::uint64_t{256} << 20;

struct WorkbookFile {
    WorkbookFormat format = WorkbookFormat::Unknown;
    ReadBuffer bytes;  // the whole file of an .xls, .xlsx or .ods
};

// Tells the format by content (a .csv by its name) and reads a container whole. False, with
// `error` naming the file, when it cannot be read or is too large for a workbook.
bool readWorkbookFile(InputFile& file, const std::string& path, WorkbookFile& out,
                      std::string& error);

}  // namespace bintool
