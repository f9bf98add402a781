// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "text/outcome.h"

namespace bintool {

// Writes `bytes` to `path` so that the file holds either all of them or what it held before.
// A symbolic link is followed and its target replaced in the target's folder (the link stays);
// an existing character device or FIFO is written into directly; a folder, socket or other
// special file is refused. The new file keeps at most the permission bits 0777 of the file it
// replaces, or gets 0666 less the umask. A failure names `path` and the reason.
Outcome writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace bintool
