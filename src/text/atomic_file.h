#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "text/outcome.h"

namespace bintool {

// Writes `bytes` to `path` through a temporary file in the same folder and a rename: the file
// either holds all of them afterwards or is as it was. A failure names the file and the reason.
Outcome writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace bintool
