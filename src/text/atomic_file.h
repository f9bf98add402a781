// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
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

// The refusal writeFileAtomically gives `path` before it writes anything (a folder, a socket or
// other special file, a path that cannot be looked at), or the one it would give a new file
// whose folder is missing; none otherwise: a command writing several files asks first for each.
std::optional<Message> writeTargetRefusal(const std::string& path);

}  // namespace bintool
