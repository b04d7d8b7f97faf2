#include "foundation/fixed_size_pool.h"

#include "platform/core/huge_page_memory.h"

#include <algorithm>

namespace kx {

namespace fixed_size_pool_detail {

// One huge page: a block aligned on its size can be backed by one, so that a million objects fault in
// a few hundred pages rather than tens of thousands (most of a large drawing's first open).
constexpr size_t kBlockBytes = platform::kHugePageBytes;
constexpr size_t kSlotAlignment = 8;

std::vector<FixedSizePool**>* g_holders = nullptr;
bool g_released = false;

__attribute__((destructor)) void FreeLibraryPools()
{
    ReleaseLibraryPools();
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
        platform::UnmapHugePageBlock(block, slotsPerBlock_ * slotSize_);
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
        blocks_.push_back(platform::MapHugePageBlock(bytes));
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
