// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_buffer.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <new>

namespace bintool {
namespace {

// Anonymous memory comes zeroed from the kernel. Every first touch of a 4 KiB page costs a
// fault, which dominates a whole compose in a virtual machine; one transparent huge page
// covers the buffer with a single fault where the kernel allows it.
constexpr std::size_t kMappedSize = 2u << 20;
static_assert(sizeof(ImageBytes) <= kMappedSize);
constexpr std::size_t kPaddingSize = kMappedSize - sizeof(ImageBytes);

// The mapping past the buffer only pads it to a huge page; the sanitizer build treats it as
// out of bounds, as it would the end of a heap block.
char* padding(void* memory) {
    return static_cast<char*>(memory) + sizeof(ImageBytes);
}

}  // namespace

void ImageBufferRelease::operator()(ImageBytes* bytes) const noexcept {
    ASAN_UNPOISON_MEMORY_REGION(padding(bytes), kPaddingSize);
    ::munmap(bytes, kMappedSize);
}

ImageBuffer makeImageBuffer() {
    void* memory =
        ::mmap(nullptr, kMappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::bad_alloc();
    }
    // Only advice: without huge pages the buffer works the same, page by page.
    ::madvise(memory, kMappedSize, MADV_HUGEPAGE);
    ASAN_POISON_MEMORY_REGION(padding(memory), kPaddingSize);
    // Default-initialised: the kernel's zeros stay.
    return ImageBuffer(::new (memory) ImageBytes);
}

}  // namespace bintool
