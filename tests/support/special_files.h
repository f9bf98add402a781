// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FIFOs, device nodes and links made inside a test's own folder: tests never point at the
// machine's /dev/null or /dev/full.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

namespace bintool::test {

inline bool runsAsRoot() {
    return ::geteuid() == 0;
}

inline void makeFifo(const std::string& path) {
    ::mkfifo(path.c_str(), 0644);
}

// Needs root; major 1 minor 3 is the null device, 1/7 the full one.
inline bool makeCharDevice(const std::string& path, unsigned major, unsigned minor) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

inline void makeLink(const std::string& target, const std::string& link) {
    std::filesystem::create_symlink(target, link);
}

inline std::set<std::string> namesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

inline mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode;
}

}  // namespace bintool::test
