#pragma once
// The most memory a stretch of a test's code held at once, counted through the address sanitizer's
// allocation hooks: sanitized builds only (ALLOCATION_PEAK_COUNTED).
#if defined(__SANITIZE_ADDRESS__)
#define ALLOCATION_PEAK_COUNTED 1

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

// The address sanitizer's allocator calls these on every allocation and release (GCC ships no header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*allocated)(const volatile void*, size_t),
                                                         void (*freed)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* block);

// Bytes held by the process's allocations made since Start, and the most they came to.
struct AllocationPeak {
    static inline std::atomic<bool> counting{false};
    static inline std::atomic<long long> held{0};
    static inline std::atomic<long long> peak{0};

    static void Allocated(const volatile void*, size_t bytes)
    {
        if (!counting)
            return;
        const long long now = held += static_cast<long long>(bytes);
        for (long long seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {}
    }
    static void Freed(const volatile void* block)
    {
        if (counting)
            held -= static_cast<long long>(__sanitizer_get_allocated_size(block));
    }
    static void Start()
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(Allocated, Freed) != 0;
        ASSERT_TRUE(installed);
        held = peak = 0;
        counting = true;
    }
};
#endif
