// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ZIP package of in-memory members, as the .xlsx and .ods writers produce it.

#include <cstdint>
#include <string_view>
#include <vector>

namespace bintool {

struct ZipMember {
    const char* name;  // path inside the package, "/" between folders
    std::string_view bytes;
    bool stored = false;  // uncompressed, where a reader looks at the bytes directly
};

// The package's bytes, members in the order given, each with the same fixed time so that the
// same members always give the same bytes. False when a member cannot be packed;
// `bytes` is then unchanged.
bool zipPackage(const std::vector<ZipMember>& members, std::vector<std::uint8_t>& bytes);

}  // namespace bintool
