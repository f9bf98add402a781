// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/read_buffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace bintool {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t mappedSize(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void* mapHugePages(std::size_t bytes) {
    const std::size_t size = mappedSize(bytes);
    if (size < bytes) {
        throw std::bad_alloc();
    }
    // One huge page more than needed, so that a start on a huge page boundary lies inside;
    // the rest goes back at once.
    void* mapped = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) {
        ::munmap(mapped, aligned - start);
    }
    if (const std::uintptr_t tail = start + kHugePage - aligned; tail > 0) {
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    }
    auto* memory = reinterpret_cast<void*>(aligned);
    // Only advice: without huge pages the memory works the same, page by page.
    ::madvise(memory, size, MADV_HUGEPAGE);
    return memory;
}

void unmapHugePages(void* memory, std::size_t bytes) noexcept {
    ::munmap(memory, mappedSize(bytes));
}

}  // namespace bintool
