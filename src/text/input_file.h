// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "text/outcome.h"

namespace bintool {

// A regular file opened for reading. Every failure leaves a message that names the file.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The file's length as the file system reports it.
    std::uint64_t length() const { return length_; }
    // Fills `out` from `offset`; false (with error()) on a failure or a short read.
    bool readAt(std::uint64_t offset, std::span<std::uint8_t> out);
    const std::string& error() const { return failure_.text; }
    // The same as a file error the window words in its own language.
    const Message& failure() const { return failure_; }

private:
    void fail(const FileReason& reason);

    std::string path_;
    int fd_ = -1;
    std::uint64_t length_ = 0;
    Message failure_;
};

}  // namespace bintool
