#pragma once
// Memory mapped apart from the heap, aligned on huge pages and advised for them: a large array or pool
// touched for the first time then faults in a few huge pages rather than thousands of small ones, whose
// faults (the system zeroing each fresh page) otherwise cost more than the work that fills them.
#include <cstddef>
#include <new>
#include <vector>

namespace platform {

// The span of a huge page, the alignment of every mapped block.
constexpr size_t kHugePageBytes = 2 * 1024 * 1024;

// A block of whole huge pages holding the bytes, zeroed, starting on a huge page's boundary (so that
// nothing else shares its pages); throws std::bad_alloc when the system has no memory to map. The
// leak checker looks for pointers in it as in the heap. Unmapped with the same count of bytes.
std::byte* MapHugePageBlock(size_t bytes);
void UnmapHugePageBlock(std::byte* block, size_t bytes);

// An allocator for large arrays of plain values: from kMappedFrom bytes on (a huge page's worth unless
// told) they are mapped as above, smaller ones come from the heap.
template <class T, size_t kMappedFrom = kHugePageBytes>
struct HugePageAllocator {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = HugePageAllocator<U, kMappedFrom>;
    };

    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U, kMappedFrom>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        const size_t bytes = count * sizeof(T);
        if (bytes < kMappedFrom)
            return static_cast<T*>(::operator new (bytes, std::align_val_t{alignof(T)}));
        return reinterpret_cast<T*>(MapHugePageBlock(bytes));
    }

    void deallocate(T* values, size_t count) noexcept
    {
        const size_t bytes = count * sizeof(T);
        if (bytes < kMappedFrom)
            ::operator delete (values, std::align_val_t{alignof(T)});
        else
            UnmapHugePageBlock(reinterpret_cast<std::byte*>(values), bytes);
    }

    template <class U>
    bool operator==(const HugePageAllocator<U, kMappedFrom>&) const noexcept
    {
        return true;
    }
};

// A growing array of plain values in such memory.
template <class T>
using HugePageVector = std::vector<T, HugePageAllocator<T>>;

} // namespace platform
