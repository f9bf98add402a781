// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The workbook globals substream at the start of the stream: BIFF version, code page,
// the sheet list and the shared strings.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bintool::biff {

enum class Version { Biff5, Biff8 };

inline constexpr std::uint16_t kDefaultCodePage = 1252;

struct SheetEntry {
    std::string name;          // UTF-8
    std::uint32_t offset = 0;  // of its BOF in the stream
    std::uint8_t kind = 0;     // 0 worksheet, 2 chart, 6 macro module
};
inline constexpr std::uint8_t kSheetKindWorksheet = 0;

struct Globals {
    Version version = Version::Biff8;
    std::uint16_t codePage = kDefaultCodePage;
    std::vector<SheetEntry> sheets;
    std::vector<std::string> sharedStrings;  // UTF-8
};

// False with a message for the user when the stream is not a BIFF5/BIFF8 workbook, is
// encrypted or its globals are damaged.
bool readGlobals(std::span<const std::uint8_t> stream, Globals& globals, std::string& error);

}  // namespace bintool::biff
