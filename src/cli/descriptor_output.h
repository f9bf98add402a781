// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Standard output as a stream buffer that keeps why its first write failed: a stream writes
// nothing more once it has failed, so errno by the end of the run tells of some other call.

#include <streambuf>
#include <string>

namespace bintool::cli {

class DescriptorOutput final : public std::streambuf {
public:
    // Buffered as stdio buffers it: line by line on a terminal, in large blocks elsewhere.
    explicit DescriptorOutput(int fd);
    ~DescriptorOutput() override;
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // errno of the first write that failed; 0 while none has.
    int firstError() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool drain();

    int fd_;
    bool lineBuffered_;
    int error_ = 0;
    std::string pending_;
};

}  // namespace bintool::cli
