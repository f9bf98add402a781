// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Older code pages a file may name by number (a .xls's CODEPAGE record): DOS, Mac and the
// aliases Excel writes. The receivers' own are CodePage's.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace bintool {

struct LegacyCodePage {
    unsigned number;
    std::string_view iconvName;  // what the build asks iconv for its table
};

inline constexpr std::array kLegacyCodePages{
    LegacyCodePage{367, "ASCII"},       LegacyCodePage{437, "CP437"},
    LegacyCodePage{737, "CP737"},       LegacyCodePage{775, "CP775"},
    LegacyCodePage{850, "CP850"},       LegacyCodePage{852, "CP852"},
    LegacyCodePage{855, "CP855"},       LegacyCodePage{857, "CP857"},
    LegacyCodePage{858, "CP858"},       LegacyCodePage{860, "CP860"},
    LegacyCodePage{861, "CP861"},       LegacyCodePage{862, "CP862"},
    LegacyCodePage{863, "CP863"},       LegacyCodePage{864, "CP864"},
    LegacyCodePage{865, "CP865"},       LegacyCodePage{866, "CP866"},
    LegacyCodePage{869, "CP869"},       LegacyCodePage{1361, "CP1361"},
    LegacyCodePage{10000, "MACINTOSH"}, LegacyCodePage{10007, "CP10007"},
    LegacyCodePage{32768, "MACINTOSH"}, LegacyCodePage{32769, "CP1252"},
};

// Text in one of them as UTF-8: nullopt when the number is none of them or a byte is undefined
// in it.
std::optional<std::string> legacyCodePageToUtf8(unsigned number, std::string_view bytes);

}  // namespace bintool
