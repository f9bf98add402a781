// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace bintool {

// True when both paths name one file: the same device and inode when both exist (links
// followed), otherwise the same samePathKey.
bool sameFile(const std::string& a, const std::string& b);

// One spelling for every name of a file that may not exist yet: absolute, "." and ".."
// resolved, and links followed, a dangling link to the file it would create.
std::string samePathKey(const std::string& path);

// The file a chain of symbolic links ends at; nullopt with `error` for a loop or a link that
// cannot be read (guessing would replace the link itself).
std::optional<std::string> followLinks(std::string path, int& error);

}  // namespace bintool
