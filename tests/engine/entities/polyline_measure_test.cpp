#include "entities/polyline.h"

#include "foundation/ge_angle.h"

#include "polyline_test_support.h"

#include <cmath>
#include <vector>

namespace {

using kx::KxDbPolyline;
using kx::KxVertex;
using polyline_test_support::VertexSpec;

class PolylineMeasureTest : public polyline_test_support::PolylineFixture {};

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
    };
    for (const Case& c : cases) {
        KxDbPolyline* polyline = MakePolyline(c.fitType, c.vertices, c.closed);
        polyline->plineFlags |= c.extraFlags;
        polyline->UpdateGeometry();
        EXPECT_NEAR(polyline->cachedLength, c.length, 1e-9) << c.name;
        EXPECT_NEAR(polyline->cachedArea, c.area, 1e-9) << c.name;
        EXPECT_EQ(polyline->orientation, c.orientation) << c.name;
    }
}

TEST_F(PolylineMeasureTest, FittedCurvesAreMeasuredOnTheirDrawnPath)
{
    // The parabola of each corner leaves out a third of the corner's 12.5 triangle: 100 − 4·12.5/3.
    KxDbPolyline* polyline = Square(kx::kPlineFitQuad, 0);
    polyline->UpdateGeometry();
    EXPECT_NEAR(polyline->cachedArea, 100 - 50.0 / 3, 0.05);
    EXPECT_GT(polyline->cachedLength, 30);
    EXPECT_LT(polyline->cachedLength, 40);
    EXPECT_EQ(polyline->orientation, 0);
}

TEST_F(PolylineMeasureTest, TheRefreshCountsValuesAndPathsAndDropsPathEndsAtTheEnds)
{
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
    EXPECT_FALSE(polyline->FirstVertex()->IsPathEnd());
    EXPECT_FALSE(polyline->LastVertex()->IsPathEnd());

    polyline->plineFlags |= kx::kPlineClosed;
    polyline->UpdateGeometry();
    EXPECT_EQ(polyline->valueCount, 2) << "closed, the last vertex starts the closing segment";

    for (KxVertex* v = polyline->FirstVertex(); v; v = v->NextVertex()) {
        v->bulge = 0;
        v->flags = 0;
    }
    polyline->UpdateGeometry();
    EXPECT_EQ(polyline->plineFlags & (kx::kPlineHasValues | kx::kPlineMultiPath), 0u);
    EXPECT_EQ(polyline->pathCount, 1);
}

} // namespace
