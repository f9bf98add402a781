// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/messages.h"
#include "text/system_calls.h"

namespace bintool {

// Opens a path once and serves positioned reads from that descriptor until something fails. The
// constructor accepts regular files only. A failure there or during a read goes through fail(),
// which records the message and closes the descriptor, so an fd_ of -1 means a message is waiting.
// From then on readAt() returns false at once and the first message stands.
InputFile::InputFile(const std::string& path) : path_(path) {
    // Without O_NONBLOCK a FIFO would wait for a writer forever; a regular file ignores it.
    fd_ = sys::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) {
        // A socket cannot be opened at all; say what it is rather than "No such device".
        const int reason = errno;
        struct stat st {};
        const bool special =
            sys::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
        fail(special ? ourReason(FileReasonCode::NotRegular) : systemReason(reason));
        return;
    }
    struct stat st {};
    // fstat() asks about the opened descriptor, since the path may name another file by now.
    if (sys::fstat(fd_, &st) != 0 || sys::setFlags(fd_, O_RDONLY) != 0) {
        fail(systemReason(errno));
    } else if (S_ISDIR(st.st_mode)) {
        fail(ourReason(FileReasonCode::FolderNotFile));
    } else if (!S_ISREG(st.st_mode)) {
        fail(ourReason(FileReasonCode::NotRegular));
    } else {
        length_ = static_cast<std::uint64_t>(st.st_size);
    }
}

InputFile::~InputFile() {
    if (fd_ >= 0) {
        sys::close(fd_);
    }
}

// Callers build `reason` first, so closing cannot disturb the errno it came from.
void InputFile::fail(const FileReason& reason) {
    failure_ = messages::readFailure(path_, reason);
    if (fd_ >= 0) {
        sys::close(fd_);
        fd_ = -1;
    }
}

bool InputFile::readAt(std::uint64_t offset, std::span<std::uint8_t> out) {
    if (fd_ < 0) {
        return false;
    }
    // pread() may return less than asked: if 10 bytes arrive as 4 and 6, the second call starts at
    // offset + 4.
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = sys::pread(fd_, out.data() + done, out.size() - done,
                                     static_cast<off_t>(offset + done));
        if (n < 0) {
            fail(systemReason(errno));
            return false;
        }
        if (n == 0) {
            fail(ourReason(FileReasonCode::BecameShorter));
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace bintool
