/*
 * Stretches lines and arcs and checks which of their points follow. A test adds an entity,
 * registers a stretch window on the block's selection and then calls the entity's Stretch with an
 * offset; the defining points within the window move by it. A line moves its ends one by one,
 * while an arc is rebuilt through its start, middle and end points. Stretch itself is expected to
 * fire no events and to leave the drawing unmodified.
 */
#include "entities/arc.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_rect.h"

#include "entity_test_support.h"

namespace {

using kx::CGePoint;
using kx::CGeRect;

// The window argument of the Stretch slots is not what decides: the selection's stretch windows are.
class StretchTest : public EntityTest {
protected:
    // Call this after adding the entities: it clears the modified mark and the recorded events, so
    // that what is found later comes from Stretch alone.
    void Window(double minX, double minY, double maxX, double maxY)
    {
        block->Selection().AddStretchRect(minX, minY, maxX, maxY);
        drawing->ClearModified();
        FiredEvents().clear();
    }
    // An empty rectangle, passed where the slot asks for a window. Points still move in the tests,
    // which shows that the selection's windows are used.
    const CGeRect ignoredWindow{};
};

TEST_F(StretchTest, LineEndsInsideAWindowMove)
{
    struct Case {
        const char* name;
        CGeRect window; // minima first
        CGePoint start, end;
    };
    auto rect = [](double a, double b, double c, double d) {
        CGeRect r;
        r.Set(a, b, c, d);
        return r;
    };
    // The offset is (3, 1), so a moved start is (3, 1) and a moved end (13, 1). The start at x = 0
    // lies on the edge of the window beginning at 0 and does not count as inside. A window around
    // the midpoint (5, 0) moves neither end.
    const Case cases[] = {
        {"start inside", rect(-1, -1, 1, 1), {3, 1}, {10, 0}},
        {"end inside", rect(9, -1, 11, 1), {0, 0}, {13, 1}},
        {"both inside", rect(-1, -1, 11, 1), {3, 1}, {13, 1}},
        {"start on the edge", rect(0, -1, 1, 1), {0, 0}, {10, 0}},
        {"only the midpoint inside", rect(4, -1, 6, 1), {0, 0}, {10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kx::KxDbLine* line = kx::AddLinePts(*block, {0, 0}, {10, 0});
        // Drops the window of the case before. The windows would otherwise add up, and the last
        // two cases, which expect no movement, would fail.
        block->Selection().Clear();
        Window(c.window.x1, c.window.y1, c.window.x2, c.window.y2);
        line->Stretch(ignoredWindow, {3, 1});
        EXPECT_POINT_NEAR(line->Start(), c.start.x, c.start.y, 0);
        EXPECT_POINT_NEAR(line->End(), c.end.x, c.end.y, 0);
        EXPECT_TRUE(FiredEvents().empty());
        EXPECT_FALSE(drawing->IsModified());
    }
}

// The first half has a block but no window. The second has a window that would hold the end of the
// loose line, but that line belongs to no block and so has no selection to ask; its end stays at
// the default (1, 0).
TEST_F(StretchTest, NothingMovesWithoutWindowsOrOutsideABlock)
{
    kx::KxDbLine* line = kx::AddLinePts(*block, {0, 0}, {10, 0});
    line->Stretch(ignoredWindow, {3, 1});
    EXPECT_POINT_NEAR(line->Start(), 0, 0, 0);
    EXPECT_POINT_NEAR(line->End(), 10, 0, 0);

    Window(-1, -1, 11, 1);
    kx::KxDbLine loose(nullptr);
    loose.Stretch(ignoredWindow, {3, 1});
    EXPECT_POINT_NEAR(loose.End(), 1, 0, 0);
}

// The start moves to (2, 0) while the middle (0, 1) and the end (-1, 0) stay. The centre (0.5,
// -0.5) is equally far from these three, the squared distance being 2.5 each time.
TEST_F(StretchTest, ArcIsRebuiltThroughItsMovedPoints)
{
    // Centre (0, 0), radius 1, from (1, 0) over (0, 1) to (-1, 0).
    kx::KxDbArc* arc = kx::AddArcCenter(*block, {0, 0}, 1, 0, kx::kPi);
    Window(0.5, -0.5, 1.5, 0.5); // the start only
    arc->Stretch(ignoredWindow, {1, 0});
    EXPECT_POINT_NEAR(arc->GetStartPoint(), 2, 0, 1e-9);
    EXPECT_POINT_NEAR(arc->GetEndPoint(), -1, 0, 1e-9);
    // The circle through (2, 0), (0, 1) and (-1, 0).
    EXPECT_POINT_NEAR(arc->center, 0.5, -0.5, 1e-9);
    EXPECT_GT(arc->sweep, 0) << "still counter-clockwise";
    EXPECT_TRUE(FiredEvents().empty());
    EXPECT_FALSE(drawing->IsModified());
}

// The three points move by the same (5, 5), so the circle through them keeps its radius and the
// angles keep their values.
TEST_F(StretchTest, ArcWhollyInsideMovesAsAWhole)
{
    kx::KxDbArc* arc = kx::AddArcCenter(*block, {0, 0}, 1, 0, kx::kPi);
    Window(-2, -2, 2, 2);
    arc->Stretch(ignoredWindow, {5, 5});
    EXPECT_POINT_NEAR(arc->center, 5, 5, 1e-9);
    EXPECT_NEAR(arc->radius, 1, 1e-9);
    EXPECT_NEAR(arc->startAngle, 0, 1e-9);
    EXPECT_NEAR(arc->sweep, kx::kPi, 1e-9);
}

// The middle point lands on (0, 0), between the ends (1, 0) and (-1, 0). No circle passes through
// three points in a line, so the arc must be left alone; the exact comparisons show that it was
// not even recomputed.
TEST_F(StretchTest, ArcWhosePointsFallInALineStaysAsItWas)
{
    kx::KxDbArc* arc = kx::AddArcCenter(*block, {0, 0}, 1, 0, kx::kPi);
    Window(-0.5, 0.5, 0.5, 1.5); // the midpoint (0, 1) only, moved down onto the chord
    arc->Stretch(ignoredWindow, {0, -1});
    EXPECT_POINT_NEAR(arc->center, 0, 0, 0);
    EXPECT_EQ(arc->radius, 1);
    EXPECT_EQ(arc->startAngle, 0);
    EXPECT_EQ(arc->sweep, kx::kPi);
    EXPECT_TRUE(FiredEvents().empty());
}

} // namespace
