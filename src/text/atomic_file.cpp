// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <optional>
#include <vector>

#include "text/file_identity.h"
#include "text/messages.h"
#include "text/system_calls.h"
#include "text/temp_file.h"

namespace bintool {
namespace {

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = sys::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A device or FIFO cannot be replaced, only written to, as cp does.
Outcome writeInto(const std::string& path, std::span<const std::uint8_t> bytes) {
    const int fd = sys::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return Outcome::failure(messages::writeFailure(path, systemReason(errno)));
    }
    int error = writeAll(fd, bytes) ? 0 : errno;
    if (sys::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        return Outcome::failure(messages::writeFailure(path, systemReason(error)));
    }
    return Outcome::success();
}

// What stands at a path to be written, and whether it may be written at all.
struct WriteTarget {
    bool exists = false;
    struct stat st {};
    std::optional<Message> refusal;
};

WriteTarget lookAt(const std::string& path) {
    WriteTarget t;
    // The kernel follows every link here, also those of /proc ("/dev/stdout" to a pipe).
    t.exists = sys::stat(path.c_str(), &t.st) == 0;
    if (!t.exists && errno != ENOENT) {
        // Unknown, not missing: a new file's mode would drop the permissions it has.
        t.refusal = messages::writeFailure(path, systemReason(errno));
    } else if (t.exists && S_ISDIR(t.st.st_mode)) {
        t.refusal = messages::writeFailure(path, ourReason(FileReasonCode::Folder));
    } else if (t.exists && !S_ISREG(t.st.st_mode) && !S_ISCHR(t.st.st_mode) &&
               !S_ISFIFO(t.st.st_mode)) {
        t.refusal = messages::writeFailure(path, ourReason(FileReasonCode::SpecialFile));
    }
    return t;
}

}  // namespace

std::optional<Message> writeTargetRefusal(const std::string& path) {
    const WriteTarget t = lookAt(path);
    if (t.refusal || t.exists) {
        return t.refusal;
    }
    // A file to be made: the folder the write makes it in, links followed, must be there.
    int linkError = 0;
    const std::optional<std::string> target = followLinks(path, linkError);
    if (!target) {
        return messages::writeFailure(path, systemReason(linkError));
    }
    struct stat folder {};
    if (sys::stat(folderOf(*target).c_str(), &folder) != 0) {
        return messages::writeFailure(path, systemReason(errno));
    }
    if (!S_ISDIR(folder.st_mode)) {
        return messages::writeFailure(path, systemReason(ENOTDIR));
    }
    return std::nullopt;
}

Outcome writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const WriteTarget t = lookAt(path);
    if (t.refusal) {
        return Outcome::failure(*t.refusal);
    }
    const bool exists = t.exists;
    const struct stat& st = t.st;
    if (exists && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
        return writeInto(path, bytes);
    }
    int linkError = 0;
    const std::optional<std::string> target = followLinks(path, linkError);
    if (!target) {
        return Outcome::failure(messages::writeFailure(path, systemReason(linkError)));
    }
    const mode_t mode = exists ? (st.st_mode & 0777) : newFileMode();
    TempFile temp(folderOf(*target));
    if (!temp.write(bytes) || !temp.commit(*target, mode)) {
        return Outcome::failure(messages::writeFailure(path, systemReason(temp.error())));
    }
    return Outcome::success();
}

}  // namespace bintool
