// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bytes that a read fills whole: sized without writing zeros first for the read to overwrite.

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace bintool {

template <typename T>
struct DefaultInitAllocator : std::allocator<T> {
    using std::allocator<T>::allocator;
    // resize(n) default-initialises: a byte is left as the memory holds it.
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using ReadBuffer = std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>>;

}  // namespace bintool
