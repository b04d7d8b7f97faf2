#include "foundation/fixed_size_pool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace kx {

namespace fixed_size_pool_detail {

// One huge page: a block aligned on its size can be backed by one, so that a million objects fault in
// a few hundred pages rather than tens of thousands (most of a large drawing's first open).
constexpr size_t kBlockBytes = 2 * 1024 * 1024;
constexpr size_t kSlotAlignment = 8;

std::vector<FixedSizePool**>* g_holders = nullptr;
bool g_released = false;

__attribute__((destructor)) void FreeLibraryPools()
{
    ReleaseLibraryPools();
}

// The mapping of a block: whole huge pages, so that nothing else shares the block's pages.
size_t MappedBytes(size_t blockBytes)
{
    return (blockBytes + kBlockBytes - 1) & ~(kBlockBytes - 1);
}

// Mapped apart from the heap, so that the block starts on a huge page's boundary without an
// allocator's header in the page before it (a page the system could also back with a huge one).
std::byte* MapBlock(size_t bytes)
{
    // Twice as much is mapped and trimmed to the aligned part: a mapping is only page-aligned.
    const size_t spanned = bytes + kBlockBytes;
    void* mapped = mmap(nullptr, spanned, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t block = (start + kBlockBytes - 1) & ~(kBlockBytes - 1);
    if (block != start)
        munmap(mapped, block - start);
    if (const size_t after = start + spanned - (block + bytes))
        munmap(reinterpret_cast<void*>(block + bytes), after);
    // Only a hint: where the system has no huge pages to give, the block stays in small ones.
    madvise(reinterpret_cast<void*>(block), bytes, MADV_HUGEPAGE);
#if defined(__SANITIZE_ADDRESS__)
    // The leak checker looks for live objects' pointers in the heap and in what it is told of.
    __lsan_register_root_region(reinterpret_cast<void*>(block), bytes);
#endif
    return reinterpret_cast<std::byte*>(block);
}

void UnmapBlock(std::byte* block, size_t bytes)
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_unregister_root_region(block, bytes);
#endif
    munmap(block, bytes);
}

} // namespace fixed_size_pool_detail

FixedSizePool::FixedSizePool(size_t slotSize)
    : slotSize_(std::max((slotSize + fixed_size_pool_detail::kSlotAlignment - 1) &
                             ~(fixed_size_pool_detail::kSlotAlignment - 1),
                         sizeof(FreeSlot))),
      slotsPerBlock_(std::max<size_t>(1, fixed_size_pool_detail::kBlockBytes / slotSize_))
{
}

FixedSizePool::~FixedSizePool()
{
    // The block's addresses may be mapped again, by anyone: the poison of its slots goes first.
    using namespace fixed_size_pool_detail;
    for (std::byte* block : blocks_) {
        Unpoison(block, slotsPerBlock_ * slotSize_);
        UnmapBlock(block, MappedBytes(slotsPerBlock_ * slotSize_));
    }
}

FixedSizePool* NewLibraryPool(size_t slotSize, FixedSizePool** holder)
{
    using fixed_size_pool_detail::g_holders;
    if (!g_holders)
        g_holders = new std::vector<FixedSizePool**>;
    g_holders->push_back(holder);
    return *holder = new FixedSizePool(slotSize);
}

void ReleaseLibraryPools()
{
    using namespace fixed_size_pool_detail;
    g_released = true;
    if (!g_holders)
        return;
    for (FixedSizePool** holder : *g_holders) {
        if (*holder && (*holder)->IsEmpty()) {
            delete *holder;
            *holder = nullptr;
        }
    }
    delete g_holders;
    g_holders = nullptr;
}

bool LibraryPoolsReleased()
{
    return fixed_size_pool_detail::g_released;
}

void FixedSizePool::NextBlock()
{
    const size_t bytes = slotsPerBlock_ * slotSize_;
    if (nextBlock_ == blocks_.size()) {
        blocks_.reserve(blocks_.size() + 1); // so that a mapped block is always held
        blocks_.push_back(fixed_size_pool_detail::MapBlock(fixed_size_pool_detail::MappedBytes(bytes)));
        Poison(blocks_.back(), bytes);
    }
    fresh_ = blocks_[nextBlock_++];
    freshEnd_ = fresh_ + bytes;
}

void FixedSizePool::Rewind()
{
    free_ = nullptr;
    fresh_ = freshEnd_ = nullptr;
    nextBlock_ = 0;
}

} // namespace kx
