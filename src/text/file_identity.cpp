// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/file_identity.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <vector>

#include "text/system_calls.h"
#include "text/temp_file.h"

namespace bintool {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own path walk

// A path with its links followed where they can be, for comparing names of files to be.
std::string resolvedOrAsGiven(const std::string& path) {
    int error = 0;
    return followLinks(path, error).value_or(path);
}

}  // namespace

std::optional<std::string> followLinks(std::string path, int& error) {
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        if (sys::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT) {
                return path;
            }
            error = errno;
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) {
            return path;
        }
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t n = sys::readlink(path.c_str(), target.data(), target.size() - 1);
        if (n < 0) {
            error = errno;
            return std::nullopt;
        }
        const std::filesystem::path link(std::string(target.data(), static_cast<std::size_t>(n)));
        path = link.is_absolute() ? link.string()
                                  : (std::filesystem::path(folderOf(path)) / link).string();
    }
    error = ELOOP;
    return std::nullopt;
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    const bool aExists = sys::stat(a.c_str(), &sa) == 0;
    const bool bExists = sys::stat(b.c_str(), &sb) == 0;
    if (aExists && bExists) {
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    }
    if (aExists != bExists) {
        return false;
    }
    return samePathKey(a) == samePathKey(b);
}

std::string samePathKey(const std::string& path) {
    const std::string resolved = resolvedOrAsGiven(path);
    std::error_code ec;
    const auto canonical = std::filesystem::weakly_canonical(resolved, ec);
    return ec ? std::filesystem::absolute(resolved).lexically_normal().string()
              : canonical.string();
}

}  // namespace bintool
