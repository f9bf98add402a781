// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/version.h"

#include <cstdio>

#include "build_version.h"

namespace bintool {

// Writes the product quadruple as a version number and the file quadruple as zero-padded pairs:
// {1, 2, 3, 4} and {20, 24, 1, 5} give "V1.234 Build 20240105".
std::string formatVersionText(const VersionQuad& p, const VersionQuad& f) {
    // Eight ten-digit numbers, nine fixed characters and the terminator still fit.
    char text[96];
    std::snprintf(text, sizeof text, "V%u.%u%u%u Build %02u%02u%02u%02u", p[0], p[1], p[2], p[3],
                  f[0], f[1], f[2], f[3]);
    return text;
}

std::string GetVersionText() {
    return formatVersionText(VersionQuad BINTOOL_PRODUCT_VERSION_QUAD,
                             VersionQuad BINTOOL_FILE_VERSION_QUAD);
}

}  // namespace bintool
