#include "platform/core/huge_page_memory.h"

#include <sys/mman.h>

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

namespace huge_page_memory_detail {

size_t HugePageSpan(size_t bytes)
{
    return (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
}

} // namespace huge_page_memory_detail

using huge_page_memory_detail::HugePageSpan;

std::byte* MapHugePageBlock(size_t bytes)
{
    bytes = HugePageSpan(bytes);
    // Twice as much is mapped and trimmed to the aligned part: a mapping is only page-aligned. Apart
    // from the heap, no allocator's header shares the block's first huge page.
    const size_t spanned = bytes + kHugePageBytes;
    void* mapped = mmap(nullptr, spanned, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t block = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    if (block != start)
        munmap(mapped, block - start);
    if (const size_t after = start + spanned - (block + bytes))
        munmap(reinterpret_cast<void*>(block + bytes), after);
    // Only a hint: where the system has no huge pages to give, the block stays in small ones.
    madvise(reinterpret_cast<void*>(block), bytes, MADV_HUGEPAGE);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_register_root_region(reinterpret_cast<void*>(block), bytes);
#endif
    return reinterpret_cast<std::byte*>(block);
}

void UnmapHugePageBlock(std::byte* block, size_t bytes)
{
    bytes = HugePageSpan(bytes);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_unregister_root_region(block, bytes);
#endif
    munmap(block, bytes);
}

} // namespace platform
