// The geometry class of a take-off row, from its kind: circles and rectangles measure as surfaces
// there, unlike in the drawing's own classes.
#include "app/takeoff/takeoff_row.h"

#include <gtest/gtest.h>

TEST(TakeoffRowClass, EachKindFallsInItsClass)
{
    const struct {
        int kind;
        int geometryClass;
    } cases[] = {
        {103, 1}, {118, 1}, {102 + kClosedKindOffset, 1}, {127 + kClosedKindOffset, 1},
        {101, 2}, {102, 2}, {104, 2}, {109, 2}, {127, 2},
        {105, 3}, {107, 3},
        {110, 4}, {111, 4}, {122, 4}, {123, 4},
        {0, 5}, {108, 5}, {124, 5}, {142, 5},
    };
    for (const auto& c : cases) {
        cUnMetre row(nullptr);
        row.kind = c.kind;
        EXPECT_EQ(row.GetGeomClass(), c.geometryClass) << "kind " << c.kind;
    }
}
