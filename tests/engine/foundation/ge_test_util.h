#pragma once
// Shared checks of the geometry kernel tests.
#include "foundation/engine_context.h"
#include "foundation/ge_point.h"

#include <gtest/gtest.h>

#define EXPECT_POINT_NEAR(actual, ex, ey, tol)                                                                        \
    do {                                                                                                          \
        const kx::CGePoint p_ = (actual);                                                                         \
        EXPECT_NEAR(p_.x, (ex), (tol)) << "x of " #actual;                                                        \
        EXPECT_NEAR(p_.y, (ey), (tol)) << "y of " #actual;                                                        \
    } while (0)

// Every geometry test starts from the engine's start state (cosine/sine cache, work points).
class GeTest : public ::testing::Test {
protected:
    void SetUp() override { kx::ResetEngineContext(); }
};
