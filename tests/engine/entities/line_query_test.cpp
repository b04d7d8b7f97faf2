/*
 * Runs a table of entity, segment and window combinations through IntersectLine and compares both
 * the returned flag and the output point. One line, circle, quarter arc and point in the same
 * block serve all the rows, which reach them through const pointers. The rows separate three
 * reasons for a miss: the crossing lies outside or on the edge of the window, the segment or arc
 * does not reach it, or the entity kind has no crossing.
 */
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/point.h"
#include "foundation/ge_line.h"
#include "foundation/ge_rect.h"

#include "entity_test_support.h"

#include <numbers>
#include <string>

namespace {

using namespace kx;

CGeRect Window(double x1, double y1, double x2, double y2)
{
    CGeRect window;
    window.Set(x1, y1, x2, y2);
    return window;
}

// The display's line query: the first crossing of an entity and a segment strictly inside a window.
class LineQueryTest : public EntityTest {};

TEST_F(LineQueryTest, FirstCrossingInsideTheWindow)
{
    const KxDbLine* line = AddLinePts(*block, {0, 0}, {10, 0});
    const KxDbCircle* circle = AddCircleAt(*block, {0, 0}, false, 5);
    // The arc runs from angle 0 to pi/2. At y = 3 the full circle of radius 5 has x = -4 and x =
    // 4, and only (4, 3) is on the arc.
    const KxDbArc* quarter = AddArcCenter(*block, {0, 0}, 5, 0, std::numbers::pi / 2);
    const KxDbPoint* point = AddPoint(*block, {5, 0});
    struct Case {
        std::string name;
        const KxDbEntity* entity;
        CGeLine segment;
        CGeRect window;
        bool crosses;
        CGePoint crossing;
    } cases[] = {
        {"line", line, {5, -5, 5, 5}, Window(0, -1, 10, 1), true, {5, 0}},
        {"line, crossing outside the window", line, {5, -5, 5, 5}, Window(6, -1, 10, 1), false, {}},
        {"line, crossing on the window's edge", line, {5, -5, 5, 5}, Window(5, -1, 10, 1), false, {}},
        {"line, segment short of it", line, {5, 1, 5, 5}, Window(0, -10, 10, 10), false, {}},
        {"circle, first in the order of travel", circle, {-10, 0, 10, 0}, Window(-10, -1, 10, 1), true, {-5, 0}},
        {"circle, the other in the window", circle, {-10, 0, 10, 0}, Window(0, -1, 10, 1), true, {5, 0}},
        {"arc, only where the arc runs", quarter, {-10, 3, 10, 3}, Window(-10, -10, 10, 10), true, {4, 3}},
        {"arc, not the rest of its circle", quarter, {-10, -3, 10, -3}, Window(-10, -10, 10, 10), false, {}},
        {"a kind nothing crosses", point, {5, -5, 5, 5}, Window(0, -10, 10, 10), false, {}},
    };
    for (const Case& c : cases) {
        // A marker no row expects: after a miss it must still be there exactly, hence the zero
        // tolerance below.
        CGePoint crossing(-99, -99);
        EXPECT_EQ(c.entity->IntersectLine(c.segment, c.window, crossing), c.crosses) << c.name;
        if (c.crosses)
            EXPECT_POINT_NEAR(crossing, c.crossing.x, c.crossing.y, 1e-9);
        else
            EXPECT_POINT_NEAR(crossing, -99, -99, 0);
    }
}

} // namespace
