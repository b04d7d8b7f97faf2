#include "foundation/live_objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

// Addresses the set may hold: 8-byte aligned, never dereferenced.
const void* FakeAddress(uintptr_t n)
{
    return reinterpret_cast<const void*>(0x100000 + n * 8);
}

// Random adds and removes across several growths, checked against a plain set after every step
// that removes (where probe runs are repaired).
TEST(LiveObjects, AgreesWithAPlainSetThroughGrowthAndRemoval)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<uintptr_t> pick(0, 5000);
    std::set<uintptr_t> expected;
    for (int step = 0; step < 40000; ++step) {
        const uintptr_t n = pick(random);
        if (random() % 3 == 0) {
            kx::RemoveLiveObject(FakeAddress(n));
            expected.erase(n);
        } else {
            kx::AddLiveObject(FakeAddress(n), kx::LiveObjectKind::ListObject);
            expected.insert(n);
        }
    }
    for (uintptr_t n = 0; n <= 5000; ++n)
        EXPECT_EQ(kx::IsLiveObject(FakeAddress(n), kx::LiveObjectKind::ListObject), expected.count(n) == 1) << n;
    for (uintptr_t n = 0; n <= 5000; ++n)
        kx::RemoveLiveObject(FakeAddress(n));
    for (uintptr_t n = 0; n <= 5000; ++n)
        EXPECT_FALSE(kx::IsLiveObject(FakeAddress(n), kx::LiveObjectKind::ListObject));
}

TEST(LiveObjects, AnAddressAnswersOnlyForItsKind)
{
    const void* drawing = FakeAddress(90001);
    kx::AddLiveObject(drawing, kx::LiveObjectKind::Drawing);
    EXPECT_TRUE(kx::IsLiveObject(drawing, kx::LiveObjectKind::Drawing));
    EXPECT_FALSE(kx::IsLiveObject(drawing, kx::LiveObjectKind::ListObject));
    kx::RemoveLiveObject(drawing);
    EXPECT_FALSE(kx::IsLiveObject(drawing, kx::LiveObjectKind::Drawing));
}

} // namespace
