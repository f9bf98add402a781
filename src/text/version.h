// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

namespace bintool {

using VersionQuad = std::array<unsigned, 4>;

// "V%d.%d%d%d Build %02d%02d%02d%02d" from the product and the file quadruples.
std::string formatVersionText(const VersionQuad& product, const VersionQuad& file);

// The version text of this build, from the quadruples fixed at build time.
std::string GetVersionText();

}  // namespace bintool
