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
// glibc's heap: blocks aligned to 16 bytes, each after a header of 16 (its neighbour's size
// and its own).
constexpr std::uintptr_t kChunkAlignment = 16;
constexpr std::uintptr_t kChunkHeader = 16;

bool placed = false;

std::uintptr_t heapEnd() {
    return reinterpret_cast<std::uintptr_t>(::sbrk(0));
}

}  // namespace

bool heapOnHugePages() {
    return placed;
}

void placeHeapOnHugePages() {
    placed = true;
    // The heap grows by two huge pages at a time, and neither larger blocks nor freed ones
    // leave it.
    ::mallopt(M_MMAP_THRESHOLD, 4 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
    ::mallopt(M_TOP_PAD, 2 * kHugePage);
    // A huge page has to start on a 2 MiB boundary: a block up to the next one, never touched
    // and so never in memory, makes every later block lie past it. The block is cut from the
    // free top of the heap, which blocks made before main have already moved up from the heap's
    // start. It ends just short of the boundary, where the allocator notes the rest of the top,
    // so that nothing touches a page past the boundary before it is advised.
    const std::uintptr_t end = heapEnd();
    const std::uintptr_t top = end - mallinfo2().keepcost;
    const std::uintptr_t boundary = (end + kHugePage - 1) / kHugePage * kHugePage;
    if (top % kChunkAlignment == 0 && boundary - top >= 2 * kChunkHeader + kChunkAlignment) {
        static const auto below =
            std::make_unique_for_overwrite<char[]>(boundary - top - 2 * kChunkHeader);
    }
    if (const std::uintptr_t grown = heapEnd(); grown > boundary) {
        ::madvise(reinterpret_cast<void*>(boundary), (grown - boundary) / kHugePage * kHugePage,
                  MADV_HUGEPAGE);
    }
}

}  // namespace bintool
