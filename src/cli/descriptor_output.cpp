// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/descriptor_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/system_calls.h"

namespace bintool::cli {
namespace {

// Collects output in pending_ and writes it to a descriptor once 64 KiB have gathered, or at a
// newline on a terminal. Text enters through xsputn, which overflow also uses, and leaves through
// drain, which sync and the destructor call as well. After a failed write error_ stays set and
// further output is refused.
constexpr std::size_t kBlockBytes = 64u << 10;

}  // namespace

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd), lineBuffered_(::isatty(fd) == 1) {
    pending_.reserve(kBlockBytes);
}

DescriptorOutput::~DescriptorOutput() {
    drain();
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    }
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize DescriptorOutput::xsputn(const char* text, std::streamsize count) {
    if (error_ != 0) {
        return 0;
    }
    const auto length = static_cast<std::size_t>(count);
    pending_.append(text, length);
    const bool lineEnded = lineBuffered_ && std::memchr(text, '\n', length) != nullptr;
    if ((pending_.size() >= kBlockBytes || lineEnded) && !drain()) {
        return 0;
    }
    return count;
}

int DescriptorOutput::sync() {
    return drain() ? 0 : -1;
}

bool DescriptorOutput::drain() {
    if (error_ != 0) {
        return false;
    }
    for (std::size_t done = 0; done < pending_.size();) {
        // A write may take only part: if 60 of 100 bytes went out, the next one starts at byte 60.
        const ssize_t written = sys::write(fd_, pending_.data() + done, pending_.size() - done);
        if (written <= 0) {
            // A write of zero bytes sets no errno, so EIO stands in; 0 would mean no failure.
            error_ = written < 0 ? errno : EIO;
            pending_.clear();
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    pending_.clear();
    return true;
}

}  // namespace bintool::cli
