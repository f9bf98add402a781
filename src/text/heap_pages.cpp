// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/heap_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <memory>

namespace bintool {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

std::uintptr_t heapEnd() {
    return reinterpret_cast<std::uintptr_t>(::sbrk(0));
}

}  // namespace

void placeHeapOnHugePages() {
    // The heap grows by two huge pages at a time, and neither larger blocks nor freed ones
    // leave it.
    ::mallopt(M_MMAP_THRESHOLD, 4 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
    ::mallopt(M_TOP_PAD, 2 * kHugePage);
    // A huge page has to start on a 2 MiB boundary: a block up to the next one, never touched
    // and so never in memory, makes every later block lie past it.
    const std::uintptr_t end = heapEnd();
    const std::uintptr_t boundary = (end + kHugePage - 1) / kHugePage * kHugePage;
    static const auto below = std::make_unique_for_overwrite<char[]>(boundary - end);
    if (const std::uintptr_t grown = heapEnd(); grown > boundary) {
        ::madvise(reinterpret_cast<void*>(boundary), (grown - boundary) / kHugePage * kHugePage,
                  MADV_HUGEPAGE);
    }
}

}  // namespace bintool
