// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts in a workbook stream: BIFF8 Unicode strings (which may run on into CONTINUE records)
// and BIFF5 8-bit strings in the workbook's code page. Both come out as UTF-8.

#include <cstdint>
#include <span>
#include <string>

#include "workbook/xls/biff_records.h"

namespace bintool::biff {

enum class CountWidth { Byte, Word };

// A BIFF8 string: character count, option flags, optional rich-text run count and
// phonetic data size, the characters, then the runs and phonetic data (skipped). Where the
// characters cross into the next piece, that piece starts with fresh option flags.
// False when the data runs out first.
bool readUnicodeString(PieceReader& in, CountWidth width, std::string& utf8);
// The same, the characters left unconverted: false where reading it would be.
bool skipUnicodeString(PieceReader& in, CountWidth width);

// A BIFF5 string: character count, then that many bytes in `codePage`.
bool readByteString(PieceReader& in, CountWidth width, std::uint16_t codePage, std::string& utf8);

// 8-bit text in a Windows code page (CODEPAGE record values); bytes the page does not define
// become "?".
std::string codePageToUtf8(std::span<const std::uint8_t> bytes, std::uint16_t codePage);

}  // namespace bintool::biff
