// Filleting two lines, and a polyline corner at a picked vertex.
#include "entities/fillet_worker.h"

#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/line.h"
#include "entities/polyline.h"

#include "polyline_test_support.h"

#include <vector>

namespace {

using namespace kx;

// Fillets pairs of lines and a polyline corner, then checks what is left in the block. Each test
// adds its entities to the fixture's block and calls the fillet functions. A fillet of two lines
// erases both and adds replacements, which LiveEntities collects in block order so that tests can
// index them.
class FilletWorkerTest : public polyline_test_support::PolylineFixture {
protected:
    std::vector<KxDbEntity*> LiveEntities() const
    {
        std::vector<KxDbEntity*> live;
        // Erased entities can still turn up in this walk, so they are filtered out here.
        for (KxDbEntity* e = block->FirstEntity(); e; e = e->NextEntity())
            if (!e->IsErased())
                live.push_back(e);
        return live;
    }

    // A failed ASSERT leaves only this helper, before the cast; the calling test carries on.
    static void ExpectLine(const KxDbEntity* entity, CGePoint start, CGePoint end, uint32_t color)
    {
        ASSERT_EQ(entity->TypeCode(), kEntLine);
        const auto& line = static_cast<const KxDbLine&>(*entity);
        EXPECT_POINT_NEAR(line.Start(), start.x, start.y, 1e-12);
        EXPECT_POINT_NEAR(line.End(), end.x, end.y, 1e-12);
        EXPECT_EQ(line.Color(), color);
    }
};

TEST_F(FilletWorkerTest, TwoLinesMeetAtTheirCrossingOrThroughAnArc)
{
    // The second line starts at (10, 2), short of the crossing at (10, 0). Radius 0 extends it
    // down to the crossing; radius 2 trims the first line to x = 10 - 2 = 8 and leaves the second
    // at its length.
    for (double radius : {0.0, 2.0}) {
        KxDbLine* first = AddLinePts(*block, {0, 0}, {10, 0});
        KxDbLine* second = AddLinePts(*block, {10, 2}, {10, 10});
        first->SetColor(3);
        second->SetColor(4);
        ASSERT_TRUE(FilletEntities(*first, *second, *block, radius)) << radius;
        EXPECT_TRUE(first->IsErased());
        EXPECT_TRUE(second->IsErased());
        const std::vector<KxDbEntity*> made = LiveEntities();
        if (radius == 0) {
            ASSERT_EQ(made.size(), 2u);
            ExpectLine(made[0], {0, 0}, {10, 0}, 3);
            ExpectLine(made[1], {10, 0}, {10, 10}, 4);
        } else {
            ASSERT_EQ(made.size(), 3u);
            ExpectLine(made[0], {0, 0}, {8, 0}, 3);
            ASSERT_EQ(made[1]->TypeCode(), kEntArc);
            const auto& arc = static_cast<const KxDbArc&>(*made[1]);
            EXPECT_POINT_NEAR(arc.center, 8, 2, 1e-12);
            EXPECT_NEAR(arc.radius, 2, 1e-12);
            // The arc takes the first line's colour, not the second's.
            EXPECT_EQ(arc.Color(), 3u);
            EXPECT_POINT_NEAR(arc.GetStartPoint(), 8, 0, 1e-12);
            EXPECT_POINT_NEAR(arc.GetEndPoint(), 10, 2, 1e-12);
            ExpectLine(made[2], {10, 2}, {10, 10}, 4);
        }
        // Clears the block for the next radius, whose count would otherwise include these
        // entities.
        for (KxDbEntity* e : made)
            e->Erase(true);
    }
}

TEST_F(FilletWorkerTest, RefusedFilletsLeaveTheLinesAlone)
{
    KxDbLine* first = AddLinePts(*block, {0, 0}, {10, 0});
    KxDbLine* parallel = AddLinePts(*block, {0, 2}, {10, 2});
    KxDbLine* upright = AddLinePts(*block, {10, 2}, {10, 10});
    KxDbPolyline* polyline = Square(kPlineFitBulge, 0);
    const int before = block->CountEnts();
    EXPECT_FALSE(FilletTwoLines(*first, *block, *parallel, 1));
    // The tangent point would lie 20 from the corner at (10, 0), but each leg is at most 10 long.
    EXPECT_FALSE(FilletTwoLines(*first, *block, *upright, 20)); // does not fit on the legs
    EXPECT_FALSE(FilletEntities(*first, *polyline, *block, 1));
    EXPECT_EQ(block->CountEnts(), before);
    EXPECT_EQ(LiveEntities().size(), 4u);
}

TEST_F(FilletWorkerTest, PolylineCornerAtAPickedVertex)
{
    KxDbPolyline* square = Square(kPlineFitBulge, 0);
    KxDbLine* line = AddLinePts(*block, {0, 0}, {10, 0});
    KxDbPolyline* fitted = Square(kPlineFitQuad, 0);
    KxDbCircle* circle = AddCircleAt(*block, {0, 0}, false, 5);
    // The cases share one square, so the only one that changes it comes last. An answer of true
    // means not refused, even where nothing was filleted.
    const struct {
        KxDbEntity* entity;
        CGePoint pick;
        double radius;
        bool answer, hit;
        int squareVertices;
    } cases[] = {
        {line, {10, 0}, 2, true, false, 4},     // lines go in pairs
        {fitted, {10, 0}, 2, false, false, 4},  // fitted curves have no corners to fillet
        {circle, {5, 0}, 2, false, false, 4},   //
        {square, {5, 5}, 2, true, false, 4},    // no vertex picked
        {square, {10, 0}, 0, true, true, 4},    // no radius: nothing to do
        {square, {10, 0}, 20, false, true, 4},  // does not fit
        {square, {10.05, 0}, 2, true, true, 5}, //
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so a call that never sets it fails.
        bool hit = !c.hit;
        EXPECT_EQ(FilletPolylineVertexAt(*c.entity, hit, c.pick, 0.1, c.radius), c.answer) << c.pick;
        EXPECT_EQ(hit, c.hit) << c.pick;
        EXPECT_EQ(square->VertexCount(), c.squareVertices) << c.pick;
    }
    // The pick at 10.05 is within 0.1 of the corner, and the cut is measured from the corner
    // itself: 10 - 2 = 8, not 8.05. Two vertices replace one, giving five.
    EXPECT_POINT_NEAR(square->VertexAt(1)->point, 8, 0, 1e-12);
    EXPECT_POINT_NEAR(square->VertexAt(2)->point, 10, 2, 1e-12);
}

} // namespace
