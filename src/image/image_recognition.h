// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Telling a flash image from other files by content: one of the two image lengths, and a
// trailer whose logo and font regions lie inside the image, short of its last 24 bytes. No
// tagged file or workbook can be mistaken for one by its name alone.

#include <cstdint>
#include <span>
#include <string>

#include "image/flash_image.h"

namespace bintool {

// Whether an image's trailer describes regions that parts can be taken from.
bool hasConsistentTrailer(std::uint64_t length, const ImageTrailer& trailer);
bool hasConsistentTrailer(const FlashImage& image);

// The whole file's bytes.
bool looksLikeFlashImage(std::span<const std::uint8_t> fileBytes);
// Reads the file's length and trailer only; false as well when it cannot be read.
bool isFlashImageFile(const std::string& path);

}  // namespace bintool
