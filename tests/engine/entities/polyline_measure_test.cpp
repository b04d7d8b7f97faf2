/*
 * Checks what UpdateGeometry works out for a polyline: its length, area and orientation, and the
 * counts of values and paths with the flags that announce them. Each test builds a polyline
 * through the fixture, calls UpdateGeometry and reads the results from the entity's fields or
 * through GetProp, which answers in the shared value cells. The expected measures come from closed
 * formulas, so a wrong arc, corner or hole shows as a number. Orientation 0 is a counter-clockwise
 * ring, 1 a clockwise one. Vertices and flags edited by hand need a new UpdateGeometry before the
 * results are read.
 */
#include "entities/polyline.h"

#include "engine/api/kadrix_ids.h"
#include "foundation/ge_angle.h"
#include "foundation/property_cells.h"

#include "polyline_test_support.h"

#include <cmath>
#include <vector>

namespace {

using kx::KxDbPolyline;
using kx::KxVertex;
using polyline_test_support::VertexSpec;

class PolylineMeasureTest : public polyline_test_support::PolylineFixture {};

// A bulge of 1 is a half circle: on the side from (0, 0) to (10, 0) its radius is 5, so the side's
// 10 becomes 5π and the area gains or loses 12.5π. With the round fit the same field holds a
// radius. Radius 1 takes 1 off both legs of each corner, which gives a length of 40 − 8 + 2π and
// an area of 100 − 4(1 − π/4) = 96 + π. A chamfer cuts the corner straight, √2 long, and takes off
// half a unit of area.
TEST_F(PolylineMeasureTest, TheRefreshMeasuresLengthAreaAndOrientation)
{
    const double pi = kx::kPi;
    struct Case {
        const char* name;
        std::vector<VertexSpec> vertices;
        int fitType;
        uint32_t extraFlags;
        bool closed;
        double length, area;
        uint8_t orientation;
    } cases[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, kx::kPlineFitBulge, 0, true, 40, 100, 0},
        {"square reversed", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, kx::kPlineFitBulge, 0, true, 40, 100, 1},
        {"square open: no area", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, kx::kPlineFitBulge, 0, false, 30, 0, 0},
        {"half circle outside",
         {{0, 0, 0, 1}, {10, 0}, {10, 10}, {0, 10}},
         kx::kPlineFitBulge,
         0,
         true,
         30 + 5 * pi,
         100 + 12.5 * pi,
         0},
        {"half circle inside",
         {{0, 0, 0, -1}, {10, 0}, {10, 10}, {0, 10}},
         kx::kPlineFitBulge,
         0,
         true,
         30 + 5 * pi,
         100 - 12.5 * pi,
         0},
        {"round corners",
         {{0, 0, 0, 1}, {10, 0, 0, 1}, {10, 10, 0, 1}, {0, 10, 0, 1}},
         kx::kPlineFitRound,
         0,
         true,
         32 + 2 * pi,
         96 + pi,
         0},
        {"chamfered corners",
         {{0, 0, 0, 1}, {10, 0, 0, 1}, {10, 10, 0, 1}, {0, 10, 0, 1}},
         kx::kPlineFitRound,
         kx::kPlineChamfer,
         true,
         32 + 4 * std::sqrt(2.0),
         98,
         0},
        {"round corners open",
         {{0, 0, 0, 0}, {10, 0, 0, 1}, {10, 10, 0, 0}},
         kx::kPlineFitRound,
         0,
         false,
         18 + pi / 2,
         0,
         0},
        // Each path is a ring of its own: no segment joins them, and a ring inside another is a hole.
        {"square with a square hole",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10, 0, 0, 0, 0, kx::kVertexPathEnd}, {2, 2}, {2, 4}, {4, 4}, {4, 2}},
         kx::kPlineFitBulge,
         0,
         true,
         48,
         96,
         0},
        {"square with a round hole",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10, 0, 0, 0, 0, kx::kVertexPathEnd}, {5, 3, 0, 1}, {5, 7, 0, 1}},
         kx::kPlineFitBulge,
         0,
         true,
         40 + 4 * pi,
         100 - 4 * pi,
         0},
        {"two squares apart",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10, 0, 0, 0, 0, kx::kVertexPathEnd}, {20, 0}, {30, 0}, {30, 10}, {20, 10}},
         kx::kPlineFitBulge,
         0,
         true,
         80,
         200,
         0},
        {"two open paths",
         {{0, 0}, {10, 0, 0, 0, 0, 0, kx::kVertexPathEnd}, {20, 0}, {20, 5}},
         kx::kPlineFitBulge,
         0,
         false,
         15,
         0,
         0},
    };
    // The square hole runs against its outer ring and the round hole runs the same way round, yet
    // both are subtracted: 100 − 4 and 100 − 4π. Nesting decides, not direction.
    for (const Case& c : cases) {
        KxDbPolyline* polyline = MakePolyline(c.fitType, c.vertices, c.closed);
        // The chamfer bit has to be set before the measuring, since it turns each corner's arc
        // into a straight cut: 32 + 4√2 instead of 32 + 2π.
        polyline->plineFlags |= c.extraFlags;
        polyline->UpdateGeometry();
        EXPECT_NEAR(polyline->cachedLength, c.length, 1e-9) << c.name;
        EXPECT_NEAR(polyline->cachedArea, c.area, 1e-9) << c.name;
        EXPECT_EQ(polyline->orientation, c.orientation) << c.name;
    }
}

// Closed rings of lines and arcs, some with a vertex inside an arc's segment: the area is never
// negative and the orientation follows the ring as drawn, arcs included, whatever vertex the list
// starts at and whichever way it runs. The counter-clockwise property answers from it.
TEST_F(PolylineMeasureTest, ArcRingsHaveTheirTrueAreaAndOrientationFromAnyStartVertex)
{
    const double pi = kx::kPi;
    // In the first ring (5, −1) lies between the chord and the arc, which dips to y = −2.5. The
    // straight triangle alone runs clockwise with area 5, but the arc's segment of 17.47 outweighs
    // it: 17.47 − 5 = 12.47, counter-clockwise. An orientation taken from the vertices without
    // their arcs would be wrong here. The 270 degree case works alike, with a segment of 142.81
    // less a triangle of 30.
    struct Case {
        const char* name;
        std::vector<VertexSpec> vertices; // x, y, z, bulge
        double area;
        bool counterClockwise;
    } cases[] = {
        {"vertex inside a shallow arc's segment", {{0, 0, 0, 0.5}, {10, 0}, {5, -1}}, 12.47246945318798, true},
        {"vertex inside a 270 degree arc's segment",
         {{0, 0, 0, std::tan(3 * pi / 8)}, {10, 0}, {5, -6}},
         112.80972450961721,
         true},
        {"half circle outside", {{0, 0, 0, 1}, {10, 0}, {10, 10}, {0, 10}}, 100 + 12.5 * pi, true},
        {"half circle inside", {{0, 0, 0, -1}, {10, 0}, {10, 10}, {0, 10}}, 100 - 12.5 * pi, true},
        {"arc outside a triangle", {{0, 0, 0, 0.5}, {10, 0}, {5, 5}}, 25 + 17.47246945318798, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        polyline_test_support::ForEachStartAndSense(
            c.vertices, [&](const std::vector<VertexSpec>& ring, bool reversed) {
                KxDbPolyline* polyline = MakePolyline(kx::kPlineFitBulge, ring, true);
                polyline->UpdateGeometry();
                EXPECT_NEAR(polyline->cachedArea, c.area, 1e-9);
                // Reversing the list flips the expected direction, and != on two bools does the
                // flip: a counter-clockwise ring that is reversed gives false, hence orientation
                // 1.
                const bool counterClockwise = c.counterClockwise != reversed;
                EXPECT_EQ(polyline->orientation, counterClockwise ? 0 : 1);
                // Both GetProp calls answer in the same shared cells, so these are cleared before
                // each call to keep an old answer from passing as the new one.
                kx::ClearValueCells();
                ASSERT_TRUE(polyline->GetProp(kxPropPlineCounterClockwise));
                EXPECT_EQ(kx::ValueCells().boolValue, counterClockwise);
                kx::ClearValueCells();
                ASSERT_TRUE(polyline->GetProp(kxPropPlineClockwise));
                EXPECT_EQ(kx::ValueCells().boolValue, !counterClockwise);
            });
    }
}

TEST_F(PolylineMeasureTest, FittedCurvesAreMeasuredOnTheirDrawnPath)
{
    // The parabola of each corner leaves out a third of the corner's 12.5 triangle: 100 − 4·12.5/3.
    KxDbPolyline* polyline = Square(kx::kPlineFitQuad, 0);
    polyline->UpdateGeometry();
    EXPECT_NEAR(polyline->cachedArea, 100 - 50.0 / 3, 0.05);
    // The length lies between bounds, as the curve cuts the corners of the 40 long outline: four
    // parabolas of about 8.1 each, some 32.5 together.
    EXPECT_GT(polyline->cachedLength, 30);
    EXPECT_LT(polyline->cachedLength, 40);
    EXPECT_EQ(polyline->orientation, 0);
}

TEST_F(PolylineMeasureTest, TheRefreshCountsValuesAndPathsAndLeavesTheVerticesAsTheyAre)
{
    // The path-end marks on the second and fourth vertices split the list into three paths. Those
    // on the first and last vertex add none, yet the refresh must leave them set.
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitBulge,
                                          {{0, 0, 0, 0, 0, 0, kx::kVertexPathEnd},
                                           {1, 0, 0, 0.5, 0, 0, kx::kVertexPathEnd},
                                           {2, 0, 0, 0, 0, 0, 0},
                                           {3, 0, 0, 0, 0, 0, kx::kVertexPathEnd},
                                           {4, 0, 0, 0.25, 0, 0, kx::kVertexPathEnd}});
    polyline->UpdateGeometry();
    EXPECT_EQ(polyline->valueCount, 1) << "the open end starts no segment";
    EXPECT_EQ(polyline->pathCount, 3);
    EXPECT_EQ(polyline->plineFlags & (kx::kPlineHasValues | kx::kPlineMultiPath),
              kx::kPlineHasValues | kx::kPlineMultiPath);
    EXPECT_TRUE(polyline->FirstVertex()->IsPathEnd());
    EXPECT_TRUE(polyline->LastVertex()->IsPathEnd());

    // The last vertex's 0.25 now belongs to a segment, which raises the count from 1 to 2.
    polyline->plineFlags |= kx::kPlineClosed;
    polyline->UpdateGeometry();
    EXPECT_EQ(polyline->valueCount, 2) << "closed, the last vertex starts the closing segment";

    // Once the vertices are bare, the refresh has to take both flags back; one left on would
    // announce data that no vertex holds.
    for (KxVertex* v = polyline->FirstVertex(); v; v = v->NextVertex()) {
        v->bulge = 0;
        v->flags = 0;
    }
    polyline->UpdateGeometry();
    EXPECT_EQ(polyline->plineFlags & (kx::kPlineHasValues | kx::kPlineMultiPath), 0u);
    EXPECT_EQ(polyline->pathCount, 1);
}

TEST_F(PolylineMeasureTest, APathEndSetOnTheLastVertexSurvivesARefreshAndStartsTheNextPath)
{
    // As an import builds a polyline path by path while something reads its measures in between.
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitBulge, {{0, 0}, {10, 0}, {10, 10}}, true);
    // The mark splits nothing yet. If the refresh dropped it, the points added next would continue
    // the first ring instead of starting a second.
    polyline->LastVertex()->SetPathEnd(true);
    polyline->UpdateGeometry();
    ASSERT_TRUE(polyline->LastVertex()->IsPathEnd());
    for (const kx::CGePoint& point : {kx::CGePoint(2, 2), kx::CGePoint(3, 2), kx::CGePoint(3, 3)})
        polyline->AddVertex(point, 0, 0, 0);
    polyline->UpdateGeometry();
    EXPECT_EQ(polyline->pathCount, 2);
    // The small triangle of area 0.5 lies within the first one, with two corners on its long side,
    // and counts as a hole. Both rings add their own closing segment to the length.
    EXPECT_NEAR(polyline->cachedArea, 50 - 0.5, 1e-9);
    EXPECT_NEAR(polyline->cachedLength, 20 + std::sqrt(200.0) + 2 + std::sqrt(2.0), 1e-9);
}

} // namespace
