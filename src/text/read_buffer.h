// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bytes that a read fills whole: sized without writing zeros first for the read to overwrite,
// and a large one on transparent huge pages.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "text/heap_pages.h"

namespace bintool {

// Every first touch of a 4 KiB page costs a fault, which in a virtual machine costs more than
// the work done on the page; a huge page takes one fault for 2 MiB. Only a block this large
// is worth the 2 MiB it then occupies, and only where the heap is not on huge pages already.
inline constexpr std::size_t kHugePageBlock = std::size_t{128} << 10;
inline bool takesHugePagesOfItsOwn(std::size_t bytes) {
    return bytes >= kHugePageBlock && !heapOnHugePages();
}

// Memory for at least `bytes` bytes from a mapping of its own, advised to use huge pages.
// Throws std::bad_alloc.
void* mapHugePages(std::size_t bytes);
void unmapHugePages(void* memory, std::size_t bytes) noexcept;

template <typename T>
struct ReadAllocator {
    using value_type = T;
    ReadAllocator() = default;
    template <typename U>
    ReadAllocator(const ReadAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        return takesHugePagesOfItsOwn(n * sizeof(T)) ? static_cast<T*>(mapHugePages(n * sizeof(T)))
                                                     : std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (takesHugePagesOfItsOwn(n * sizeof(T))) {
            unmapHugePages(p, n * sizeof(T));
        } else {
            std::allocator<T>().deallocate(p, n);
        }
    }
    // resize(n) default-initialises: a byte is left as the memory holds it.
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const ReadAllocator&, const ReadAllocator&) { return true; }
};

using ReadBuffer = std::vector<std::uint8_t, ReadAllocator<std::uint8_t>>;

}  // namespace bintool
