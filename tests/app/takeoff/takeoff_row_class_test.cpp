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
        {kxEntCircle, 1},
        {kxEntRect, 1},
        {kxEntPolyline + kClosedKindOffset, 1},
        {kxEntMline + kClosedKindOffset, 1},
        {kxEntLine, 2},
        {kxEntPolyline, 2},
        {kxEntArc, 2},
        {kxEntEllipse, 2},
        {kxEntMline, 2},
        {kxEntBlockRef, 3},
        {kxEntPoint, 3},
        {kxEntText, 4},
        {kxEntTextWin, 4},
        {kxEntMText, 4},
        {kxEntArcText, 4},
        {0, 5},
        {kxEntXline, 5},
        {kxEntHatch, 5},
        {kxEntTin, 5},
    };
    for (const auto& c : cases) {
        cUnMetre row(nullptr);
        row.kind = c.kind;
        EXPECT_EQ(row.GetGeomClass(), c.geometryClass) << "kind " << c.kind;
    }
}
