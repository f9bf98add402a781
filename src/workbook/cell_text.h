// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cell values as the spreadsheet application shows them as text; one rule for every format.

#include <string>
#include <string_view>

namespace bintool {

// A whole number as its digits ("9750", also for 9750.0); otherwise up to 15 significant
// digits with a decimal point ("11778.5", "19.2").
std::string numberCellText(double value);
std::string booleanCellText(bool value);  // "TRUE" / "FALSE"
// BIFF error codes: 0x00 "#NULL!", 0x07 "#DIV/0!", 0x0F "#VALUE!", 0x17 "#REF!",
// 0x1D "#NAME?", 0x24 "#NUM!", 0x2A "#N/A"; anything else "#N/A".
std::string errorCellText(unsigned biffErrorCode);

bool isValidUtf8(std::string_view text);

// A cell's text as valid UTF-8: each byte that is not part of valid UTF-8 becomes U+FFFD.
std::string validUtf8CellText(std::string_view utf8);

}  // namespace bintool
