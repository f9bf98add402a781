// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

#include "text/remove_on_signal.h"

namespace bintool {

// A file being written in a folder that is put in place whole, or not at all. It has no name
// (O_TMPFILE) where the file system allows, and gets one only between its link and its rename;
// elsewhere it has a short name of its own from the start. Every name is given and held for
// SIGTERM, SIGINT and SIGHUP in one step (see RemoveOnSignal); SIGKILL cannot be caught, so a
// killed process may leave a hidden ".bintool-XXXXXX" file beside the output. Its name never
// depends on the final name's length. Dropped unless committed.
class TempFile {
public:
    enum class Kind { Unnamed, Named };

    // Kind::Unnamed falls back to a named file where the folder's file system lacks O_TMPFILE.
    explicit TempFile(const std::string& folder, Kind kind = Kind::Unnamed);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // errno of the first failure, 0 while there was none.
    int error() const { return error_; }
    bool write(std::span<const std::uint8_t> bytes);
    // Sets the permissions, flushes to the disk and renames the file to `path`, which lies in
    // the folder given. False with error() when any step failed; `path` is then untouched.
    bool commit(const std::string& path, mode_t mode);

private:
    bool openUnnamed();
    bool openNamed();
    bool linkName();
    bool fail();
    std::string freshName() const;

    std::string folder_;
    std::string name_;  // empty while the file has none
    int fd_ = -1;
    int error_ = 0;
    RemoveOnSignal guard_;
};

// The folder a path's file lies in: "." for a bare name.
std::string folderOf(const std::string& path);
// 0666 less the process's umask: the permissions of a newly created file.
mode_t newFileMode();

}  // namespace bintool
