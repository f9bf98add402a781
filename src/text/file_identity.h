#pragma once

#include <string>

namespace bintool {

// True when both paths name one file: the same device and inode when both exist (links
// followed), otherwise the same absolute path once "." and ".." and links are resolved.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace bintool
