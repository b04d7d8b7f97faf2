/*
 * Checks a registry of byte arrays keyed by a module address and a number: a lookup hands back the
 * registered array itself rather than a copy, and forgetting one module leaves the entries of
 * another in place.
 */
#include "platform/core/dynamic_library.h"
#include "platform/core/module_resources.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

const std::uint8_t kFirst[] = {1, 2, 3};
const std::uint8_t kSecond[] = {4, 5};

TEST(ModuleResources, AreFoundByModuleAndNumberUntilTheModuleForgetsThem)
{
    const void* self = platform::ModuleHandleOf(reinterpret_cast<const void*>(&kFirst));
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(platform::ModuleHandleOf(nullptr), nullptr);
    // Never dereferenced here: one byte past the real handle is enough to make a second, distinct
    // key.
    const void* other = static_cast<const char*>(self) + 1;
    platform::RegisterModuleResource(self, 7, kFirst);
    platform::RegisterModuleResource(other, 7, kSecond);
    EXPECT_EQ(platform::FindModuleResource(self, 7).data(), kFirst);
    EXPECT_EQ(platform::FindModuleResource(self, 7).size(), 3u);
    EXPECT_TRUE(platform::FindModuleResource(self, 8).empty());
    platform::RegisterModuleResource(self, 7, kSecond);
    EXPECT_EQ(platform::FindModuleResource(self, 7).data(), kSecond) << "a number registered again";

    platform::UnregisterModuleResources(self);
    EXPECT_TRUE(platform::FindModuleResource(self, 7).empty());
    EXPECT_EQ(platform::FindModuleResource(other, 7).data(), kSecond) << "another module keeps its own";
    // Leaves neither key registered for tests run later in the same process.
    platform::UnregisterModuleResources(other);
}

} // namespace
