// The crossing of two entities nearest to the centre of a window, as the intersection snap asks it.
#include "entity_test_support.h"

#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/point.h"
#include "entities/polyline.h"
#include "foundation/ge_rect.h"

#include <numbers>
#include <optional>

using namespace kx;

namespace {

using NearestIntersectionTest = EntityTest;

TEST_F(NearestIntersectionTest, TheCrossingInsideTheWindowNearestItsCentre)
{
    KxDbLine* diagonal = AddLinePts(*block, {0, 0}, {10, 10});
    KxDbLine* across = AddLinePts(*block, {0, 10}, {10, 0});
    // The line y = x - 1 runs beside the diagonal y = x and does not meet it, even in a large
    // window.
    KxDbLine* parallel = AddLinePts(*block, {1, 0}, {11, 10});
    // Along y = 0 through a circle of radius 3 about the origin: crossings at (-3, 0) and (3, 0).
    KxDbLine* axis = AddLinePts(*block, {-10, 0}, {10, 0});
    KxDbCircle* circle = AddCircleAt(*block, {0, 0}, false, 3);
    // The upper half of a circle of radius 5 and a polyline along y = 3: crossings at (-4, 3), (4, 3).
    KxDbArc* arc = AddArcCenter(*block, {0, 0}, 5, 0, std::numbers::pi);
    KxDbPolyline* polyline = NewPolyline(*block);
    polyline->AddVertex({-10, 3}, 0, 0, 0);
    polyline->AddVertex({10, 3}, 0, 0, 0);
    KxDbPoint* point = AddPoint(*block, {5, 5});

    struct Case {
        const char* what;
        const KxDbEntity* a;
        const KxDbEntity* b;
        CGeRect window;
        std::optional<CGePoint> expected;
    };
    const auto rect = [](double x1, double y1, double x2, double y2) {
        CGeRect r;
        r.Set(x1, y1, x2, y2);
        return r;
    };
    // The two windows for axis and circle hold both crossings, so nearness must decide. The window
    // from -3.5 to 4.5 has its centre at 0.5, which is 2.5 from x = 3 and 3.5 from x = -3, so (3,
    // 0) wins. Swapped arguments must give the same point. In the edge case the crossing (5, 5)
    // lies exactly on the side x = 5, which does not count as inside.
    const Case cases[] = {
        {"line / line", diagonal, across, rect(4, 4, 6, 6), CGePoint(5, 5)},
        {"line / circle, right of the middle", axis, circle, rect(-3.5, -1, 4.5, 1), CGePoint(3, 0)},
        {"line / circle, left of the middle", axis, circle, rect(-4.5, -1, 3.5, 1), CGePoint(-3, 0)},
        {"circle / line, the other order", circle, axis, rect(-3.5, -1, 4.5, 1), CGePoint(3, 0)},
        {"arc / polyline", arc, polyline, rect(3, 2, 5, 4), CGePoint(4, 3)},
        {"polyline / arc, the other crossing", polyline, arc, rect(-5, 2, -3, 4), CGePoint(-4, 3)},
        {"parallel lines", diagonal, parallel, rect(-20, -20, 20, 20), std::nullopt},
        {"a crossing outside the window", diagonal, across, rect(6, 6, 8, 8), std::nullopt},
        {"a crossing on the window's edge", diagonal, across, rect(5, 3, 7, 7), std::nullopt},
        {"a kind that has no crossings", point, diagonal, rect(4, 4, 6, 6), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting point lies outside the windows used here, so a call that answers true
        // without writing a point fails the comparison.
        CGePoint found(-99, -99);
        const bool crossed = KxDbEntity::NearestIntersection(*c.a, *c.b, c.window, found);
        // Fatal on a mismatch, so the found point is compared only when a crossing was both
        // expected and reported.
        ASSERT_EQ(crossed, c.expected.has_value());
        if (c.expected)
            EXPECT_POINT_NEAR(found, c.expected->x, c.expected->y, 1e-6);
    }
}

} // namespace
