/*
 * Checks that an engine area is one shared instance per type, and that resetting the engine
 * context brings its changed fields back to their initial values.
 */
#include "foundation/engine_context.h"

#include <gtest/gtest.h>
#include <string>

namespace {
struct SampleArea {
    int counter = 7;
    std::string name = "Kadrix";
};
} // namespace

TEST(EngineContext, ResetRestoresEveryUsedAreaToItsDefaults)
{
    auto& area = kx::EngineArea<SampleArea>();
    area.counter = 42;
    area.name = "changed";
    EXPECT_EQ(&area, &kx::EngineArea<SampleArea>()) << "one instance per area";
    kx::ResetEngineContext();
    EXPECT_EQ(kx::EngineArea<SampleArea>().counter, 7);
    EXPECT_EQ(kx::EngineArea<SampleArea>().name, "Kadrix");
}
