#pragma once
// Shared checks of the geometry kernel tests.
#include "foundation/engine_context.h"
#include "foundation/ge_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

inline ::testing::AssertionResult PointNear(const kx::CGePoint& p, double x, double y, double tolerance)
{
    if (std::fabs(p.x - x) <= tolerance && std::fabs(p.y - y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << "(" << p.x << ", " << p.y << ") is not within "
                                         << tolerance << " of (" << x << ", " << y << ")";
}

#define EXPECT_POINT_NEAR(actual, x, y, tolerance) EXPECT_TRUE(PointNear((actual), (x), (y), (tolerance)))

// Every geometry test starts from the engine's start state (cosine/sine cache, work points).
class GeTest : public ::testing::Test {
protected:
    void SetUp() override { kx::ResetEngineContext(); }
};
