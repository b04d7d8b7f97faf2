#include "foundation/fixed_size_pool.h"

#include <algorithm>

namespace kx {

namespace fixed_size_pool_detail {

constexpr size_t kBlockBytes = 64 * 1024;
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
    // The sanitizer's own bookkeeping of a block must not meet the poison of its slots.
    for (const auto& block : blocks_)
        Unpoison(block.get(), slotsPerBlock_ * slotSize_);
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
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
        Poison(blocks_.back().get(), bytes);
    }
    fresh_ = blocks_[nextBlock_++].get();
    freshEnd_ = fresh_ + bytes;
}

void FixedSizePool::Rewind()
{
    free_ = nullptr;
    fresh_ = freshEnd_ = nullptr;
    nextBlock_ = 0;
}

} // namespace kx
