// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The workbook globals substream at the start of the stream: BIFF version, code page,
// the sheet list and where the shared strings lie.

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
    // The shared-string table's record and CONTINUE records; none when the workbook has no
    // table. Read once the sheet tells which of its strings it uses.
    std::vector<std::span<const std::uint8_t>> sharedStringPieces;
};

// False with a message for the user when the stream is not a BIFF5/BIFF8 workbook, is
// encrypted or its globals are damaged.
bool readGlobals(std::span<const std::uint8_t> stream, Globals& globals, std::string& error);

}  // namespace bintool::biff
