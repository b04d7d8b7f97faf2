#include "foundation/fixed_size_pool.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Slots live at one time never overlap: each is filled with its own byte and checked after the others
// were filled, across several blocks, with frees and reuse in between.
TEST(FixedSizePool, LiveSlotsAreDistinctAlignedAndWholeAcrossBlocks)
{
    for (const size_t size : {size_t(1), size_t(104), size_t(4000)}) {
        kx::FixedSizePool pool(size);
        ASSERT_GE(pool.SlotSize(), size);
        ASSERT_EQ(pool.SlotSize() % 8, 0u);
        std::mt19937 random(3);
        std::vector<std::pair<unsigned char*, unsigned char>> live;
        for (int step = 0; step < 3000; ++step) {
            if (!live.empty() && random() % 3 == 0) {
                const size_t victim = random() % live.size();
                pool.Free(live[victim].first);
                live.erase(live.begin() + std::ptrdiff_t(victim));
                continue;
            }
            auto* slot = static_cast<unsigned char*>(pool.Allocate());
            ASSERT_EQ(reinterpret_cast<uintptr_t>(slot) % 8, 0u) << size;
            const auto fill = static_cast<unsigned char>(step);
            std::memset(slot, fill, size);
            live.emplace_back(slot, fill);
        }
        for (const auto& [slot, fill] : live)
            for (size_t i = 0; i < size; ++i)
                ASSERT_EQ(slot[i], fill) << "slot size " << size << ", byte " << i;
        for (const auto& entry : live)
            pool.Free(entry.first);
    }
}

TEST(FixedSizePool, AFreedSlotIsTakenAgainAndAnEmptyPoolStartsOverInMemoryOrder)
{
    kx::FixedSizePool pool(104);
    std::vector<void*> made;
    for (int i = 0; i < 50000; ++i) // more than two 2 MiB blocks
        made.push_back(pool.Allocate());
    EXPECT_EQ(std::set<void*>(made.begin(), made.end()).size(), made.size());

    pool.Free(made[700]);
    EXPECT_EQ(pool.Allocate(), made[700]) << "a free slot is used before fresh storage";

    // All free again: slots come back as first made, not in the reverse order they were freed in.
    for (void* slot : made)
        pool.Free(slot);
    for (void* slot : made)
        ASSERT_EQ(pool.Allocate(), slot);
    for (void* slot : made)
        pool.Free(slot);
}

// The memory map's flags of the mapping holding the address ("hg": advised for huge pages).
std::string MappingFlags(const void* address)
{
    std::ifstream maps("/proc/self/smaps");
    const auto at = reinterpret_cast<uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        uintptr_t from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &from, &to) == 2)
            inside = from <= at && at < to;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return {};
}

// A block starts on a huge page's boundary and is advised for huge pages, so that the system can back
// it with one page instead of 512.
TEST(FixedSizePool, BlocksAreAlignedAndAdvisedForHugePages)
{
    constexpr uintptr_t kHugePage = 2 * 1024 * 1024;
    kx::FixedSizePool pool(176);
    void* first = pool.Allocate();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % kHugePage, 0u);
    if (std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) {
        EXPECT_NE(MappingFlags(first).find(" hg"), std::string::npos) << MappingFlags(first);
    }
    pool.Free(first);
}

struct Pooled {
    static void* operator new(size_t size) { return kx::PooledStorage<Pooled>::Allocate(size); }
    static void operator delete(void* object, size_t size) { kx::PooledStorage<Pooled>::Free(object, size); }
    uint64_t words[13] = {};
};

// Objects destroyed after the library's pools were released (a static's) still find their storage:
// their pool stays until the last of them goes. Storage freed too early is reported by the address
// sanitizer on the reads below.
TEST(FixedSizePool, APoolWithLiveObjectsOutlivesTheLibraryRelease)
{
    auto first = std::make_unique<Pooled>();
    auto second = std::make_unique<Pooled>();
    first->words[0] = 1;
    second->words[12] = 2;
    kx::ReleaseLibraryPools();
    EXPECT_EQ(first->words[0], 1u);
    first.reset();
    EXPECT_EQ(second->words[12], 2u);
    second.reset();
    auto made = std::make_unique<Pooled>();
    made->words[5] = 3;
    EXPECT_EQ(made->words[5], 3u);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(FixedSizePool, AFreeSlotIsPoisonedUntilTakenAgain)
{
    kx::FixedSizePool pool(104);
    void* kept = pool.Allocate();
    void* slot = pool.Allocate();
    EXPECT_FALSE(__asan_region_is_poisoned(slot, pool.SlotSize()));
    pool.Free(slot);
    EXPECT_TRUE(__asan_address_is_poisoned(slot));
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(slot) + pool.SlotSize() - 1));
    EXPECT_EQ(pool.Allocate(), slot);
    EXPECT_FALSE(__asan_region_is_poisoned(slot, pool.SlotSize()));
    pool.Free(slot);
    pool.Free(kept);
}
#endif

} // namespace
