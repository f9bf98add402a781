// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reasons a .xls workbook is refused; the caller puts them behind its own prefix.

#include <string>
#include <string_view>

namespace bintool::xls_messages {

inline constexpr std::string_view kNotXls = "the file is not a readable .xls workbook";
inline constexpr std::string_view kEncrypted =
    "the workbook is password-protected; save it without a password and try again";
inline constexpr std::string_view kNoSheet1 = "the workbook has no sheet named \"Sheet1\"";

inline std::string damaged(std::string_view detail) {
    return "the .xls workbook is damaged (" + std::string(detail) + ")";
}

}  // namespace bintool::xls_messages
