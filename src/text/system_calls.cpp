// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/system_calls.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace bintool::sys {
namespace {

// Passes file system calls through a replaceable table of function pointers. Each wrapper finds
// its entry through `current`, which starts at this table of C library calls, and all but close()
// hand the call to again(), which repeats it while it is interrupted. Other failures reach the
// caller as the call's own result, with the reason in errno. Entries match the fields of Calls by
// position, so keep their order: stat and lstat, or fsync and close, share a signature and would
// swap without a compile error.
const Calls kReal{
    [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    [](char* pattern, int flags) { return ::mkostemp(pattern, flags); },
    [](int fd, void* buffer, std::size_t count, off_t offset) {
        return ::pread(fd, buffer, count, offset);
    },
    [](int fd, const void* buffer, std::size_t count) { return ::write(fd, buffer, count); },
    [](int fd) { return ::fsync(fd); },
    [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
    [](int fd, int flags) { return ::fcntl(fd, F_SETFL, flags); },
    [](int fd, struct stat* st) { return ::fstat(fd, st); },
    [](const char* path, struct stat* st) { return ::stat(path, st); },
    [](const char* path, struct stat* st) { return ::lstat(path, st); },
    [](const char* path, char* buffer, std::size_t size) { return ::readlink(path, buffer, size); },
    [](int fromDir, const char* from, int toDir, const char* to, int flags) {
        return ::linkat(fromDir, from, toDir, to, flags);
    },
    [](const char* from, const char* to) { return ::rename(from, to); },
    [](const char* path) { return ::unlink(path); },
    [](int fd) { return ::close(fd); },
};

const Calls* current = &kReal;

// Returns whatever type the call gives, int or ssize_t, so one loop serves both.
template <typename Call>
auto again(Call call) {
    for (;;) {
        const auto result = call();
        // errno counts only after a negative result; on success it may still hold an old EINTR.
        if (result >= 0 || errno != EINTR) {
            return result;
        }
    }
}

}  // namespace

const Calls& real() {
    return kReal;
}

// Keeps the pointer, not a copy, so the table must outlive its use. Passing the returned pointer
// back restores the earlier table. Nothing synchronises the swap, so no other thread may be making
// these calls meanwhile.
const Calls* install(const Calls* calls) {
    const Calls* earlier = current;
    current = calls;
    return earlier;
}

int open(const char* path, int flags, mode_t mode) {
    return again([&] { return current->open(path, flags, mode); });
}
int mkostemp(char* pattern, int flags) {
    return again([&] { return current->mkostemp(pattern, flags); });
}
ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset) {
    return again([&] { return current->pread(fd, buffer, count, offset); });
}
ssize_t write(int fd, const void* buffer, std::size_t count) {
    return again([&] { return current->write(fd, buffer, count); });
}
int fsync(int fd) {
    return again([&] { return current->fsync(fd); });
}
int fchmod(int fd, mode_t mode) {
    return again([&] { return current->fchmod(fd, mode); });
}
int setFlags(int fd, int flags) {
    return again([&] { return current->setFlags(fd, flags); });
}
int fstat(int fd, struct stat* st) {
    return again([&] { return current->fstat(fd, st); });
}
int stat(const char* path, struct stat* st) {
    return again([&] { return current->stat(path, st); });
}
int lstat(const char* path, struct stat* st) {
    return again([&] { return current->lstat(path, st); });
}
ssize_t readlink(const char* path, char* buffer, std::size_t size) {
    return again([&] { return current->readlink(path, buffer, size); });
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    return again([&] { return current->linkat(fromDir, from, toDir, to, flags); });
}
int rename(const char* from, const char* to) {
    return again([&] { return current->rename(from, to); });
}
int unlink(const char* path) {
    return again([&] { return current->unlink(path); });
}
int close(int fd) {
    const int result = current->close(fd);
    // Closing again could hit a descriptor that another thread has since been given under the same
    // number.
    return result != 0 && errno == EINTR ? 0 : result;
}

}  // namespace bintool::sys
