// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When an Enigma2 selection gives more rows than an image takes: how many fit, and which
// --position and --bouquet choices would, with the rows each gives.

#include <optional>
#include <string>

#include "channels/enigma2/enigma2_rows.h"

namespace bintool {

// Nothing when `rows` fit the sheet's limits. Bouquets are offered when `files` holds them.
std::optional<std::string> enigma2FitHint(const Enigma2Files& files,
                                          const Enigma2Selection& selection,
                                          const Enigma2Rows& rows);

}  // namespace bintool
