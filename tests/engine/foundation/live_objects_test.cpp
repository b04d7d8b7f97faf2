#include "foundation/live_objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

// Addresses the set may hold, never dereferenced, laid out as objects may be: packed 8-byte words,
// objects of 48 bytes, and lone objects on pages far apart (their page numbers crowd one table).
struct Layout {
    const char* name;
    uintptr_t base, stride;
};
const Layout kLayouts[] = {
    {"packed words", 0x100000, 8},
    {"48-byte objects", 0x7f0000001010, 48},
    {"pages far apart", 0x200000, uintptr_t{1} << 32},
};

const void* FakeAddress(const Layout& layout, uintptr_t n)
{
    return reinterpret_cast<const void*>(layout.base + n * layout.stride);
}

// Random adds and removes across several growths, checked against a plain set afterwards (probe
// runs repaired by removals, pages emptied and dropped).
TEST(LiveObjects, AgreesWithAPlainSetThroughGrowthAndRemoval)
{
    for (const Layout& layout : kLayouts) {
        std::mt19937 random(7);
        std::uniform_int_distribution<uintptr_t> pick(0, 5000);
        std::set<uintptr_t> expected;
        for (int step = 0; step < 40000; ++step) {
            const uintptr_t n = pick(random);
            if (random() % 3 == 0) {
                kx::RemoveLiveObject(FakeAddress(layout, n));
                expected.erase(n);
            } else {
                kx::AddLiveObject(FakeAddress(layout, n), kx::LiveObjectKind::ListObject);
                expected.insert(n);
            }
        }
        for (uintptr_t n = 0; n <= 5000; ++n)
            EXPECT_EQ(kx::IsLiveObject(FakeAddress(layout, n), kx::LiveObjectKind::ListObject), expected.count(n) == 1)
                << layout.name << " " << n;
        for (uintptr_t n = 0; n <= 5000; ++n)
            kx::RemoveLiveObject(FakeAddress(layout, n));
        for (uintptr_t n = 0; n <= 5000; ++n)
            EXPECT_FALSE(kx::IsLiveObject(FakeAddress(layout, n), kx::LiveObjectKind::ListObject)) << layout.name;
    }
}

TEST(LiveObjects, AnAddressAnswersOnlyForItsKind)
{
    const void* drawing = FakeAddress(kLayouts[1], 90001);
    kx::AddLiveObject(drawing, kx::LiveObjectKind::Drawing);
    EXPECT_TRUE(kx::IsLiveObject(drawing, kx::LiveObjectKind::Drawing));
    EXPECT_FALSE(kx::IsLiveObject(drawing, kx::LiveObjectKind::ListObject));
    // An address inside a live object is not the object.
    EXPECT_FALSE(kx::IsLiveObject(static_cast<const char*>(drawing) + 4, kx::LiveObjectKind::Drawing));
    // Added again as another kind, it answers for that one only.
    kx::AddLiveObject(drawing, kx::LiveObjectKind::Window);
    EXPECT_TRUE(kx::IsLiveObject(drawing, kx::LiveObjectKind::Window));
    EXPECT_FALSE(kx::IsLiveObject(drawing, kx::LiveObjectKind::Drawing));
    kx::AddLiveObject(drawing, kx::LiveObjectKind::ListObject);
    EXPECT_TRUE(kx::IsLiveObject(drawing, kx::LiveObjectKind::ListObject));
    EXPECT_FALSE(kx::IsLiveObject(drawing, kx::LiveObjectKind::Window));
    kx::AddLiveObject(drawing, kx::LiveObjectKind::CommandWindow);
    EXPECT_FALSE(kx::IsLiveObject(drawing, kx::LiveObjectKind::ListObject));
    kx::RemoveLiveObject(drawing);
    for (const kx::LiveObjectKind kind : {kx::LiveObjectKind::ListObject, kx::LiveObjectKind::CommandWindow})
        EXPECT_FALSE(kx::IsLiveObject(drawing, kind));
    // A list object beside it on the same page keeps answering.
    const void* neighbour = FakeAddress(kLayouts[1], 90002);
    kx::AddLiveObject(neighbour, kx::LiveObjectKind::ListObject);
    kx::AddLiveObject(drawing, kx::LiveObjectKind::Drawing);
    kx::RemoveLiveObject(drawing);
    EXPECT_TRUE(kx::IsLiveObject(neighbour, kx::LiveObjectKind::ListObject));
    EXPECT_FALSE(kx::IsLiveObject(drawing, kx::LiveObjectKind::Drawing));
    kx::RemoveLiveObject(neighbour);
}

} // namespace
