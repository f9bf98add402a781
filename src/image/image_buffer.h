// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory behind a flash image: one zeroed 1 MiB buffer, offset = file offset.

#include <array>
#include <cstdint>
#include <memory>

namespace bintool {

inline constexpr std::uint32_t kImageBufferSize = 0x100000;

using ImageBytes = std::array<std::uint8_t, kImageBufferSize>;

struct ImageBufferRelease {
    void operator()(ImageBytes* bytes) const noexcept;
};
using ImageBuffer = std::unique_ptr<ImageBytes, ImageBufferRelease>;

// All zero. Throws std::bad_alloc when the system has no memory for it.
ImageBuffer makeImageBuffer();

}  // namespace bintool
