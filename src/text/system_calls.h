// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every system call of the file layer that can fail goes through one table, so that tests can
// make any of them fail. Production uses the real calls; the table is read once per call.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace bintool::sys {

struct Calls {
    int (*open)(const char* path, int flags, mode_t mode);
    int (*mkostemp)(char* pattern, int flags);
    ssize_t (*pread)(int fd, void* buffer, std::size_t count, off_t offset);
    ssize_t (*write)(int fd, const void* buffer, std::size_t count);
    int (*fsync)(int fd);
    int (*fchmod)(int fd, mode_t mode);
    int (*setFlags)(int fd, int flags);  // fcntl(F_SETFL)
    int (*fstat)(int fd, struct stat* st);
    int (*stat)(const char* path, struct stat* st);
    int (*lstat)(const char* path, struct stat* st);
    ssize_t (*readlink)(const char* path, char* buffer, std::size_t size);
    int (*linkat)(int fromDir, const char* from, int toDir, const char* to, int flags);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*close)(int fd);
};

// The calls of the C library.
const Calls& real();
// Puts `calls` in place for the whole process and returns the table it replaces.
const Calls* install(const Calls* calls);

// The calls as the file layer makes them. An interrupted call is made again, except close(),
// which has released the descriptor by then: its EINTR counts as done.
int open(const char* path, int flags, mode_t mode = 0);
int mkostemp(char* pattern, int flags);
ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset);
ssize_t write(int fd, const void* buffer, std::size_t count);
int fsync(int fd);
int fchmod(int fd, mode_t mode);
int setFlags(int fd, int flags);
int fstat(int fd, struct stat* st);
int stat(const char* path, struct stat* st);
int lstat(const char* path, struct stat* st);
ssize_t readlink(const char* path, char* buffer, std::size_t size);
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags);
int rename(const char* from, const char* to);
int unlink(const char* path);
int close(int fd);

}  // namespace bintool::sys
