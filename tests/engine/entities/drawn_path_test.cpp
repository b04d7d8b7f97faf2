/*
 * Builds drawn paths from polylines and checks the points, widths and end direction that come out.
 * KxGenVer::Build turns vertices, bulges and fits into a list of points, with the step count
 * setting how finely curves are sampled. BuildStraight is a shortcut for straight segments and
 * BuildSubPath takes one marked run. The end direction is read through a static call without a
 * path, so it belongs to the latest build and must be read before the next one. Later tests
 * number, search and copy a finished path.
 */
#include "entities/drawn_path.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_vertex_list.h"

#include "polyline_test_support.h"

#include <cmath>
#include <vector>

namespace {

using kx::CGePoint;
using kx::CVyList;
using kx::KxDbPolyline;
using kx::KxGenVer;
using polyline_test_support::VertexSpec;

class DrawnPathTest : public polyline_test_support::PolylineFixture {
protected:
    std::vector<CGePoint> Points(const CVyList& vertices) const
    {
        std::vector<CGePoint> points;
        for (const KxGenVer* p = KxGenVer::First(vertices); p; p = p->NextPoint())
            points.push_back(p->point);
        return points;
    }

    // Reused from build to build; the counts expected after a second build hold because Build
    // replaces what was there.
    CVyList path;
};

TEST_F(DrawnPathTest, ArcsAreSampledByTheirBulgeUpToTheCap)
{
    // The inner points exclude the two end vertices. Bulge 0.05 gives 30 points in all, 0.5 and 1
    // give 60 and 2 gives 90, but at 100 steps it stops at 180 instead of 300. A bulge of 0.001 is
    // still straight while 0.0011 is an arc, and a single step leaves out the arc points.
    struct Case {
        double bulge;
        int steps;
        int innerPoints;
    } cases[] = {
        {0.05, 30, 28}, {0.5, 30, 58},  {1, 30, 58},      {2, 30, 88}, {2, 100, 178}, {-0.5, 30, 58},
        {-2, 30, 88},   {0.001, 30, 0}, {0.0011, 30, 28}, {0.5, 1, 0}, {0, 30, 0},
    };
    for (const Case& c : cases) {
        KxDbPolyline* polyline =
            MakePolyline(kx::kPlineFitBulge, {{0, 0, 0, c.bulge, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}});
        KxGenVer::Build(*polyline, path, c.steps);
        EXPECT_EQ(KxGenVer::Count(path), 2 + c.innerPoints) << "bulge " << c.bulge << ", steps " << c.steps;
        EXPECT_POINT_NEAR(KxGenVer::Last(path)->point, 10, 0, 1e-12);
    }
}

TEST_F(DrawnPathTest, ArcWidthsRunEvenlyFromTheStartWidthToTheEndWidth)
{
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitBulge, {{0, 0, 0, 0.05, 1, 3, 0}, {10, 0, 0, 0, 5, 7, 0}});
    KxGenVer::Build(*polyline, path, 30);
    ASSERT_EQ(KxGenVer::Count(path), 30);
    int k = 0;
    for (const KxGenVer* p = KxGenVer::First(path); p; p = p->NextPoint(), ++k) {
        if (k == 0) {
            EXPECT_EQ(p->widthIn, 1);
            EXPECT_EQ(p->widthOut, 1);
        } else if (k == 29) {
            EXPECT_EQ(p->widthIn, 3) << "arrives with the previous vertex's end width";
            EXPECT_EQ(p->widthOut, 5);
        } else {
            // 30 points make 29 equal steps from width 1 to width 3, so point 1 has 1 + 2 / 29,
            // about 1.069.
            EXPECT_NEAR(p->widthIn, 1 + k * 2.0 / 29, 1e-12);
            EXPECT_EQ(p->widthOut, p->widthIn);
        }
    }
}

TEST_F(DrawnPathTest, StraightRunsAndDegenerateLists)
{
    KxDbPolyline* closed = Square(kx::kPlineFitBulge, 0, true);
    KxGenVer::Build(*closed, path, 30);
    EXPECT_EQ(Points(path), (std::vector<CGePoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    EXPECT_TRUE(KxGenVer::IsClosedPath(path));
    // With one step the closing point is left out, so the same closed square gives four points and
    // an open path.
    KxGenVer::Build(*closed, path, 1);
    EXPECT_EQ(Points(path), (std::vector<CGePoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_FALSE(KxGenVer::IsClosedPath(path));

    // A lone vertex gives a single point that loses its width of 2, and the end direction is 0.
    KxDbPolyline* one = MakePolyline(kx::kPlineFitBulge, {{3, 4, 0, 0, 2, 2, 0}});
    KxGenVer::Build(*one, path, 30);
    ASSERT_EQ(KxGenVer::Count(path), 1);
    EXPECT_EQ(KxGenVer::First(path)->point, CGePoint(3, 4));
    EXPECT_EQ(KxGenVer::First(path)->widthOut, 0);
    EXPECT_EQ(KxGenVer::EndDirection(), 0);

    KxGenVer::Build(*MakePolyline(kx::kPlineFitBulge, {}), path, 30);
    EXPECT_EQ(Points(path), (std::vector<CGePoint>{{0, 0}}));
}

// The path of straight segments taken from the vertices directly is the one built point by point,
// end direction included; any arc, fit or lone vertex is left to the full build.
TEST_F(DrawnPathTest, AStraightPathBuiltFromTheVerticesIsTheFullBuildsPath)
{
    struct Case {
        const char* name;
        int fitType;
        std::vector<VertexSpec> vertices;
        bool closed;
        int steps;
        bool straight;
    } cases[] = {
        {"open", kx::kPlineFitBulge, {{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}, {10, 5, 0, 0, 0, 0, 0}}, false, 30, true},
        {"closed", kx::kPlineFitBulge, {{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}, {10, 5, 0, 0, 0, 0, 0}}, true, 30, true},
        {"repeats and a closed ring ending on its start",
         kx::kPlineFitBulge,
         {{0, 0, 0, 0, 0, 0, 0}, {0, 0, 5, 0, 0, 0, 0}, {4, 3, 0, 0, 1, 2, 0}, {4, 3, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
         true, 30, true},
        {"an arc", kx::kPlineFitBulge, {{0, 0, 0, 0.5, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}}, false, 30, false},
        {"a fit", kx::kPlineFitCubic, {{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}, {10, 5, 0, 0, 0, 0, 0}}, false, 30, false},
        {"one step", kx::kPlineFitBulge, {{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}}, true, 1, false},
        {"one vertex", kx::kPlineFitBulge, {{3, 4, 0, 0, 0, 0, 0}}, false, 30, false},
    };
    for (const Case& c : cases) {
        KxDbPolyline* polyline = MakePolyline(c.fitType, c.vertices, c.closed);
        // A marker point shows that a refused build leaves the output untouched; an accepted one
        // replaces it.
        std::vector<CGePoint> straight = {{-1, -1}};
        ASSERT_EQ(KxGenVer::BuildStraight(*polyline, straight, c.steps), c.straight) << c.name;
        if (!c.straight) {
            EXPECT_EQ(straight, (std::vector<CGePoint>{{-1, -1}})) << c.name;
            continue;
        }
        // Saved before Build runs, because both builds store their end direction in the same
        // place.
        const double direction = KxGenVer::EndDirection();
        KxGenVer::Build(*polyline, path, c.steps);
        EXPECT_EQ(straight, Points(path)) << c.name;
        EXPECT_EQ(direction, KxGenVer::EndDirection()) << c.name;
    }

    // A build after a straight one leaves its own end direction.
    std::vector<CGePoint> straight;
    ASSERT_TRUE(KxGenVer::BuildStraight(*MakePolyline(kx::kPlineFitBulge, {{0, 0, 0, 0, 0, 0, 0}, {0, 10, 0, 0, 0, 0, 0}}),
                                        straight, 30));
    EXPECT_NEAR(KxGenVer::EndDirection(), kx::kHalfPi, 1e-12);
    KxGenVer::Build(*MakePolyline(kx::kPlineFitBulge, {{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}}), path, 30);
    EXPECT_EQ(KxGenVer::EndDirection(), 0);
}

TEST_F(DrawnPathTest, FittedCurvesGiveTheirSpansPoints)
{
    // Square supplies four vertices. At 10 steps the open quadratic gives two spans, 2 x 10 + 1 =
    // 21 points, and the closed one four spans, 41. 119 steps is the largest span accepted; at 120
    // the curve is given up, leaving two points when open and one when closed. For the round fit,
    // value is the corner radius: four corners of 20 points plus the closing point make 81, and a
    // radius too large leaves the square's 5 points.
    struct Case {
        const char* name;
        int fitType;
        double value;
        bool closed;
        int steps;
        int points;
    } cases[] = {
        {"quadratic open (its first span starts on the repeated first vertex)", kx::kPlineFitQuad, 0, false, 10, 21},
        {"quadratic open, largest span", kx::kPlineFitQuad, 0, false, 119, 239},
        {"quadratic open, span too large", kx::kPlineFitQuad, 0, false, 120, 2},
        {"quadratic closed", kx::kPlineFitQuad, 0, true, 10, 41},
        {"quadratic closed, span too large", kx::kPlineFitQuad, 0, true, 120, 1},
        {"cubic open", kx::kPlineFitCubic, 0, false, 10, 32},
        {"cubic closed", kx::kPlineFitCubic, 0, true, 10, 41},
        {"cubic, span too large", kx::kPlineFitCubic, 0, false, 120, 2},
        {"spline open", kx::kPlineFitSpline, 0, false, 10, 31},
        {"round closed", kx::kPlineFitRound, 1, true, 10, 81},
        {"round, radius too large", kx::kPlineFitRound, 100, true, 10, 5},
        {"linear-quadratic all fixed", kx::kPlineFitLinQuad, 0, false, 10, 4},
        {"linear-quadratic all fixed, closed", kx::kPlineFitLinQuad, 0, true, 10, 5},
        {"linear-quadratic all free, closed", kx::kPlineFitLinQuad, 1, true, 10, 41},
        {"any fit, one step", kx::kPlineFitCubic, 0, false, 1, 4},
    };
    for (const Case& c : cases) {
        KxGenVer::Build(*Square(c.fitType, c.value, c.closed), path, c.steps);
        EXPECT_EQ(KxGenVer::Count(path), c.points) << c.name;
    }
}

TEST_F(DrawnPathTest, RoundCornersOfAnOpenRunAndTheirChamfers)
{
    KxDbPolyline* polyline = Square(kx::kPlineFitRound, 1, false);
    polyline->constWidth = 0.5;
    KxGenVer::Build(*polyline, path, 10);
    // A quarter turn has the bulge tan(π/8): 20 points per corner between the two end vertices.
    ASSERT_EQ(KxGenVer::Count(path), 42);
    EXPECT_EQ(KxGenVer::First(path)->widthIn, 0.5);
    EXPECT_POINT_NEAR(KxGenVer::First(path)->NextPoint()->point, 9, 0, 1e-9);

    // The chamfer keeps the two tangent points of each corner and drops the arc between them: 2
    // ends + 2 corners x 2 = 6 points. Around (10, 0) at radius 1 these are (9, 0) and (10, 1).
    polyline->plineFlags |= kx::kPlineChamfer;
    KxGenVer::Build(*polyline, path, 10);
    const std::vector<CGePoint> points = Points(path);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_POINT_NEAR(points[1], 9, 0, 1e-9);
    EXPECT_POINT_NEAR(points[2], 10, 1, 1e-9);
}

TEST_F(DrawnPathTest, LinearQuadraticCurvesTouchTheFixedVertices)
{
    // The free vertices' spans start on fixed V0 (a repeat, dropped) and end on fixed V3.
    KxDbPolyline* polyline =
        MakePolyline(kx::kPlineFitLinQuad,
                     {{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 1, 0, 0, 0}, {10, 10, 0, 1, 0, 0, 0}, {0, 10, 0, 0, 0, 0, 0}});
    KxGenVer::Build(*polyline, path, 10);
    const std::vector<CGePoint> points = Points(path);
    // Two spans of 10 points plus the start. They join halfway between the free vertices (10, 0)
    // and (10, 10), so point 10 is (10, 5).
    ASSERT_EQ(points.size(), 21u);
    EXPECT_EQ(points.front(), CGePoint(0, 0));
    EXPECT_EQ(points[10], CGePoint(10, 5));
    EXPECT_EQ(points.back(), CGePoint(0, 10));
}

TEST_F(DrawnPathTest, TwoVertexFitsAreDrawnStraightWithoutWidth)
{
    for (int fit : {kx::kPlineFitQuad, kx::kPlineFitCubic, kx::kPlineFitSpline, kx::kPlineFitRound}) {
        KxDbPolyline* polyline = MakePolyline(fit, {{0, 0, 0, 0, 0, 0, 0}, {10, 5, 0, 0, 0, 0, 0}});
        // Set to show that a two-vertex fit ignores the width: the path's last point still has 0.
        polyline->constWidth = 2;
        KxGenVer::Build(*polyline, path, 30);
        EXPECT_EQ(Points(path), (std::vector<CGePoint>{{0, 0}, {10, 5}})) << fit;
        EXPECT_EQ(KxGenVer::Last(path)->widthIn, 0) << fit;
    }
}

TEST_F(DrawnPathTest, AFitSplineStartsBehindItsStartVector)
{
    KxDbPolyline* polyline = Square(kx::kPlineFitSpline, 0, false);
    polyline->plineFlags |= kx::kPlineStartVector;
    polyline->startAngle = kx::kHalfPi;
    KxGenVer::Build(*polyline, path, 10);
    // The start vector adds one span of 10 points to the 31 of the plain open spline. The path
    // begins 0.0001 behind (0, 0), against the upward start angle.
    EXPECT_EQ(KxGenVer::Count(path), 41);
    EXPECT_POINT_NEAR(KxGenVer::First(path)->point, 0, -0.0001, 1e-15);
    EXPECT_EQ(KxGenVer::Last(path)->point, CGePoint(0, 10));
}

TEST_F(DrawnPathTest, TheEndDirectionFollowsTheLastSegmentThatHasOne)
{
    // The last segment runs from (10, 0) up to (10, 10). Straight, it heads up; as a half circle
    // with bulge 1 it bows to the right and arrives heading left, hence pi. A bulge of 0.0005
    // gives no direction of its own, so the result is the 0 of the segment before.
    struct Case {
        double lastBulge;
        double direction;
    } cases[] = {{0, kx::kHalfPi}, {0.0005, 0}, {1, kx::kPi}};
    for (const Case& c : cases) {
        KxDbPolyline* polyline = MakePolyline(
            kx::kPlineFitBulge, {{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, c.lastBulge, 0, 0, 0}, {10, 10, 0, 0, 0, 0, 0}});
        KxGenVer::Build(*polyline, path, 30);
        EXPECT_NEAR(KxGenVer::EndDirection(), c.direction, 1e-12) << c.lastBulge;
    }
}

TEST_F(DrawnPathTest, AppendDropsOnlyAnImmediateRepeat)
{
    EXPECT_TRUE(KxGenVer::AppendPoint(path, 0, 0, 0, 0));
    // Refused by position alone: the different widths do not make it a new point.
    EXPECT_FALSE(KxGenVer::AppendPoint(path, 0, 0, 1, 1));
    EXPECT_TRUE(KxGenVer::AppendPoint(path, 1, 0, 0, 0));
    EXPECT_FALSE(KxGenVer::IsClosedPath(path));
    EXPECT_TRUE(KxGenVer::AppendPoint(path, 1, 1, 0, 0));
    // (0, 0) comes back after other points, so it is no immediate repeat, and with it the path
    // counts as closed.
    EXPECT_TRUE(KxGenVer::AppendPoint(path, 0, 0, 0, 0));
    EXPECT_EQ(KxGenVer::Count(path), 4);
    EXPECT_TRUE(KxGenVer::IsClosedPath(path));
}

TEST_F(DrawnPathTest, SubPathsEndAtTheMarkedVertices)
{
    // The marks on vertices 1 and 4 end the runs 0-1 and 2-4; vertex 5 is left alone as run 2.
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitBulge,
                                          {{0, 0, 0, 0, 0, 0, 0},
                                           {1, 0, 0, 0, 0, 0, kx::kVertexPathEnd},
                                           {2, 0, 0, 0, 0, 0, 0},
                                           {3, 0, 0, 0, 0, 0, 0},
                                           {4, 0, 0, 0, 0, 0, kx::kVertexPathEnd},
                                           {5, 0, 0, 0, 0, 0, 0}});
    ASSERT_TRUE(KxGenVer::BuildSubPath(*polyline, 0, path, 30));
    EXPECT_EQ(Points(path), (std::vector<CGePoint>{{0, 0}, {1, 0}}));
    ASSERT_TRUE(KxGenVer::BuildSubPath(*polyline, 1, path, 30));
    EXPECT_EQ(Points(path), (std::vector<CGePoint>{{2, 0}, {3, 0}, {4, 0}}));
    EXPECT_FALSE(KxGenVer::BuildSubPath(*polyline, 2, path, 30)) << "one vertex";
    EXPECT_EQ(KxGenVer::Count(path), 3) << "a refused run leaves the path alone";
    EXPECT_FALSE(KxGenVer::BuildSubPath(*polyline, 3, path, 30));

    int runs = 0;
    // The callback returns true to keep the walk going. The lone last vertex is skipped, so two
    // runs are seen.
    KxGenVer::ForEachSubPath(*polyline, 30, [&](CVyList&) { return ++runs > 0; });
    EXPECT_EQ(runs, 2);
}

TEST_F(DrawnPathTest, PathPointsKnowTheirSegmentAndABoxFindsIt)
{
    KxDbPolyline* polyline = MakePolyline(
        kx::kPlineFitBulge,
        {{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0.5, 0, 0, 0}, {10, 10, 0, 0, 0, 0, 0}, {0, 10, 0, 0, 0, 0, 0}});
    KxGenVer::Build(*polyline, path, 30);
    const std::vector<CGePoint> vertices{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Has to follow Build, as it writes segment numbers into the finished path's points.
    KxGenVer::NumberBySegment(path, vertices);
    // The arc's middle lies half the chord times the bulge from the chord: 5 x 0.5 = 2.5, so
    // (12.5, 5) is on segment 1.
    struct Case {
        CGePoint at;
        int segment;
    } cases[] = {{{5, 0}, 0}, {{12.5, 5}, 1}, {{5, 10}, 2}};
    for (const Case& c : cases) {
        const KxGenVer* found = KxGenVer::FindSegmentInBox(path, c.at, 0.1);
        ASSERT_NE(found, nullptr) << c.at.x;
        EXPECT_EQ(found->segment, c.segment) << c.at.x;
    }
    EXPECT_EQ(KxGenVer::FindSegmentInBox(path, {5, 5}, 0.1), nullptr);
    EXPECT_EQ(KxGenVer::FindSegmentInBox(path, {5, 0}, 20), nullptr) << "a segment inside the box crosses no side";
}

TEST_F(DrawnPathTest, APathCopiesIntoAGeometryList)
{
    kx::CGeVertexList list;
    list.AddXY(7, 7);
    list.SetClosed(true);
    // The path is still empty, so the copy is refused and the list keeps its one point.
    EXPECT_FALSE(KxGenVer::CopyToGePolyline(path, list));
    EXPECT_EQ(list.Count(), 1u);
    KxGenVer::Build(*Square(kx::kPlineFitBulge, 0, true), path, 30);
    ASSERT_TRUE(KxGenVer::CopyToGePolyline(path, list));
    // The four corners and the repeated start replace the old point. The closed flag goes off; the
    // repeat itself closes the path.
    EXPECT_EQ(list.Count(), 5u);
    EXPECT_FALSE(list.IsClosed());
}

} // namespace
