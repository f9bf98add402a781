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

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;  // as the kernel's own path walk

// A name no file has yet, as the kernel would make it: absolute first, so that "out.bin" and
// "./out.bin" meet even where nothing of either exists; then a dangling link's target and the
// folders that exist resolved, and "." and ".." taken away.
std::string pathOfFileToBe(const std::string& spelling) {
    std::error_code ec;
    fs::path absolute = fs::absolute(spelling, ec);
    if (ec) {
        absolute = spelling;  // the working folder is gone: the spelling is all there is
    }
    int error = 0;
    const fs::path followed = followLinks(absolute.string(), error).value_or(absolute.string());
    const fs::path resolved = fs::weakly_canonical(followed, ec);
    return (ec ? followed : resolved).lexically_normal().string();
}

}  // namespace

FileIdentity::FileIdentity(const std::string& spelling) {
    struct stat st {};
    if (sys::stat(spelling.c_str(), &st) == 0) {
        device_ = st.st_dev;
        inode_ = st.st_ino;
    } else {
        pathWhileMissing_ = pathOfFileToBe(spelling);
    }
}

bool sameFile(const std::string& a, const std::string& b) {
    return FileIdentity(a) == FileIdentity(b);
}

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
        const fs::path link(std::string(target.data(), static_cast<std::size_t>(n)));
        path = link.is_absolute() ? link.string() : (fs::path(folderOf(path)) / link).string();
    }
    error = ELOOP;
    return std::nullopt;
}

}  // namespace bintool
