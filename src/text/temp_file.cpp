// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/temp_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "text/system_calls.h"

namespace bintool {
namespace {

// Writes a file under a temporary identity and moves it into place once complete. The constructor
// opens an unnamed file if asked, and falls back to a named one; write() adds bytes, then commit()
// syncs, names the file if needed, closes and renames it. The first error stays in error_ and
// makes later writes and commits return false. Names are given inside guard_.name(), and the
// destructor removes a name that was not committed.
constexpr const char* kNamePrefix = "/.bintool-";

// umask() can only be read by setting it, which would leave other threads' files with the
// wrong mode for a moment: read the kernel's record instead, or the mask the process started
// with where /proc has none.
const mode_t startUpMask = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}();

std::optional<mode_t> currentMask() {
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (!status) {
        return std::nullopt;
    }
    std::optional<mode_t> mask;
    char line[256];
    while (!mask && std::fgets(line, sizeof line, status)) {
        unsigned value = 0;
        if (std::sscanf(line, "Umask: %o", &value) == 1) {
            mask = static_cast<mode_t>(value);
        }
    }
    std::fclose(status);
    return mask;
}

}  // namespace

// "a.bin" gives ".", "/a.bin" gives "/" and "/x/a.bin" gives "/x".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The mask is taken off here because commit() sets the mode with fchmod, which ignores it: 022
// leaves 0644.
mode_t newFileMode() {
    return 0666 & ~currentMask().value_or(startUpMask);
}

TempFile::TempFile(const std::string& folder, Kind kind) : folder_(folder) {
    if (kind == Kind::Unnamed && openUnnamed()) {
        return;
    }
    openNamed();
}

// guard_ is released only after this body, so a signal before the unlink still finds the name
// held.
TempFile::~TempFile() {
    if (fd_ >= 0) {
        sys::close(fd_);
    }
    if (!name_.empty()) {
        sys::unlink(name_.c_str());
    }
}

// Keeps the first error, and uses EIO when errno is 0 so that error_ marks the failure.
bool TempFile::fail() {
    if (error_ == 0) {
        error_ = errno != 0 ? errno : EIO;
    }
    return false;
}

bool TempFile::openUnnamed() {
    fd_ = sys::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    return fd_ >= 0;
}

bool TempFile::openNamed() {
    // Made and held in one step: a signal finds either no file or its name.
    std::string pattern = folder_ + kNamePrefix + "XXXXXX";
    const bool named = guard_.name([&] {
        fd_ = sys::mkostemp(pattern.data(), O_CLOEXEC);
        return fd_ >= 0 ? pattern : std::string();
    });
    if (!named) {
        const int error = errno;
        // The guard can fail after the file was made, when its path is too long: it has unlinked
        // the file, but the descriptor is still open. errno is kept across the close, which may
        // change it.
        if (fd_ >= 0) {
            sys::close(fd_);
            fd_ = -1;
        }
        errno = error;
        return fail();
    }
    name_ = pattern;
    return true;
}

bool TempFile::write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0 || error_ != 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = sys::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            return fail();
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string TempFile::freshName() const {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        ::arc4random_buf(random, sizeof random);
    }
    std::string name = folder_ + kNamePrefix;
    for (const unsigned char r : random) {
        name += kLetters[r % (sizeof kLetters - 1)];
    }
    return name;
}

// An unnamed file needs a name before rename can put it in place; it is linked and held in
// one step, as a named file is made.
bool TempFile::linkName() {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = freshName();
        const bool linked = guard_.name([&] {
            // Links through /proc first, then from the descriptor itself if that fails.
            const bool made = sys::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(),
                                          AT_SYMLINK_FOLLOW) == 0 ||
                              sys::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
            return made ? name : std::string();
        });
        if (linked) {
            name_ = name;
            return true;
        }
        // Only a name already taken is worth another try.
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool TempFile::commit(const std::string& path, mode_t mode) {
    if (fd_ < 0 || error_ != 0) {
        return false;
    }
    // Synced before the rename, so that a crash does not leave `path` naming data that never
    // reached the disk.
    if (sys::fchmod(fd_, mode) != 0 || sys::fsync(fd_) != 0) {
        return fail();
    }
    if (name_.empty() && !linkName()) {
        return fail();
    }
    const int closed = sys::close(fd_);
    // Cleared even when the close fails, so the destructor does not close the number again.
    fd_ = -1;
    if (closed != 0 || sys::rename(name_.c_str(), path.c_str()) != 0) {
        return fail();
    }
    // The hold ends after the rename; a signal in between finds the temporary name already gone.
    name_.clear();
    guard_.release();
    return true;
}

}  // namespace bintool
