// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text the user sees, once. The GUI and the CLI show these; tests compare against them.

#include <string>
#include <string_view>
#include <vector>

#include "text/outcome.h"

namespace bintool::messages {

inline constexpr std::string_view kApplicationName = "velmor-bintool";
inline constexpr std::string_view kWarningCaption = "Warning";
inline constexpr std::string_view kSuccessCaption = "Success";

inline constexpr std::string_view kNotFlashmapBin =
    "The open file is not a flashmap bin file!\n\nPlease choose the right flashmap bin file and "
    "try "
    "again!";
inline constexpr std::string_view kImageTooLarge = "The open file is too large\xEF\xBC\x81";
inline constexpr std::string_view kNotLogoFile =
    "The open file is not a logo file!\n\nPlease choose the right logo file and try again!";
inline constexpr std::string_view kLogoTooLarge = "The logo file is too large\xEF\xBC\x81";
inline constexpr std::string_view kNotFontFile =
    "The open file is not a font file!\n\nPlease choose the right font file and try again!";
inline constexpr std::string_view kFontTooLarge = "The font file is too large\xEF\xBC\x81";
inline constexpr std::string_view kBuildSuccess = "New FlashMap build success!";
inline constexpr std::string_view kDefaultProgramBuildSuccess = "Default program build success!";
inline constexpr std::string_view kDefaultProgramTooLarge =
    "Default program's number is too large!";
inline constexpr std::string_view kSelectFileFirst = "Please select a file(*.bin) first!";
inline constexpr std::string_view kDatabaseErrorPrefix = "数据库错误: ";

// Our own, for states the original never guarded.
Message regionOutsideImage(ImageRegion region);
inline constexpr std::string_view kNoSettingsBlock =
    "This image has no settings block that settings can be written to: the marker \"T7QMEJRV\" "
    "is missing, or the block runs into the image's trailer.\n\nNothing was written; compose "
    "without settings options or choose another image.";
std::string cannotRead(std::string_view path, std::string_view reason);
std::string cannotWrite(std::string_view path, std::string_view reason);
// A write that failed after other files of the same command were written: it names them.
std::string cannotWriteAfter(std::string_view path, std::string_view reason,
                             const std::vector<std::string>& written);
// The same two as file errors the window words in its own language.
Message readFailure(std::string_view path, const FileReason& reason);
Message writeFailure(std::string_view path, const FileReason& reason);

}  // namespace bintool::messages
