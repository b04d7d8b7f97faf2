#pragma once
// Storage for many objects of one size that come and go one by one (a polyline's vertices): a
// million-vertex import would otherwise pay a heap allocation per object and fault in fresh pages for
// each drawing. Slots are carved from 2 MiB blocks, aligned and advised for huge pages, and a freed slot goes on a free list for the next
// object, whichever drawing makes it; the blocks stay until the pool itself goes. Once every slot is
// free again (the drawings closed), slots are carved anew from the first block on: in the order of
// memory, as they were first made, not in the scattered order of a free list. Under the address
// sanitizer a free slot is poisoned, so a read through a dangling pointer is still reported.
#include <cstddef>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace kx {

class FixedSizePool {
public:
    // Slots of the size, rounded up to 8 bytes (the engine's objects are at least 8-byte aligned).
    explicit FixedSizePool(size_t slotSize);
    ~FixedSizePool();
    FixedSizePool(const FixedSizePool&) = delete;
    FixedSizePool& operator=(const FixedSizePool&) = delete;

    void* Allocate()
    {
        ++liveSlots_;
        if (free_) {
            FreeSlot* slot = free_;
            Unpoison(slot, slotSize_);
            free_ = slot->next;
            return slot;
        }
        if (fresh_ == freshEnd_)
            NextBlock();
        std::byte* slot = fresh_;
        fresh_ += slotSize_;
        __builtin_prefetch(slot + 8 * slotSize_, 1);
        Unpoison(slot, slotSize_);
        return slot;
    }

    // A slot this pool answered, its object destroyed. Answers whether it was the last live one.
    bool Free(void* slot)
    {
        static_cast<FreeSlot*>(slot)->next = free_;
        free_ = static_cast<FreeSlot*>(slot);
        Poison(slot, slotSize_);
        if (--liveSlots_ != 0)
            return false;
        Rewind();
        return true;
    }

    bool IsEmpty() const { return liveSlots_ == 0; }

    size_t SlotSize() const { return slotSize_; }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    // Carves from the next block, made when every block held is used.
    void NextBlock();
    void Rewind();
#if defined(__SANITIZE_ADDRESS__)
    static void Poison(void* at, size_t bytes) { ASAN_POISON_MEMORY_REGION(at, bytes); }
    static void Unpoison(void* at, size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(at, bytes); }
#else
    static void Poison(void*, size_t) {}
    static void Unpoison(void*, size_t) {}
#endif

    size_t slotSize_;
    size_t slotsPerBlock_;
    size_t liveSlots_ = 0;
    FreeSlot* free_ = nullptr;
    // The part of the current block no slot was carved from yet, and the block after it.
    std::byte* fresh_ = nullptr;
    std::byte* freshEnd_ = nullptr;
    size_t nextBlock_ = 0;
    std::vector<std::byte*> blocks_;
};

// A pool for the library's whole life, made on first use and registered with its holder.
FixedSizePool* NewLibraryPool(size_t slotSize, FixedSizePool** holder);
// Runs when the library goes (and from tests): every empty pool is freed and its holder emptied. A
// pool whose objects are still alive (a static's, destroyed after this) stays until its last one
// goes (see PooledStorage::Free), so that no object outlives its storage.
void ReleaseLibraryPools();
bool LibraryPoolsReleased();

// The storage of a class whose objects come from a pool of their own: its operator new and delete
// call these. A derived class of another size goes to the heap.
template <class Object>
class PooledStorage {
public:
    static void* Allocate(size_t size)
    {
        if (size != sizeof(Object))
            return ::operator new(size);
        if (!pool_)
            NewLibraryPool(sizeof(Object), &pool_);
        return pool_->Allocate();
    }

    static void Free(void* object, size_t size)
    {
        if (size != sizeof(Object)) {
            ::operator delete(object);
        } else if (pool_->Free(object) && LibraryPoolsReleased()) {
            delete pool_;
            pool_ = nullptr;
        }
    }

private:
    static inline FixedSizePool* pool_ = nullptr;
};

} // namespace kx
