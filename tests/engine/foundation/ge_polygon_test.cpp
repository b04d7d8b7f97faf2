/*
 * Checks area, containment, crossings, nearest points and cuts by station on vertex lists. Fixed
 * shapes pin the boundary rules, and a random test compares area and containment with separate
 * reference calculations kept here. Fill replaces the content of a list together with its closed
 * flag, so a test can reuse one list; open and closed forms of the same points often give
 * different answers. Points very close to an edge are left out of the random comparison, because
 * the boundary band is one-sided and the references know nothing of it.
 */
#include "foundation/ge_angle.h"
#include "foundation/ge_polygon.h"
#include "ge_test_util.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace ge_polygon_test {

using namespace kx;

class GePolygonTest : public GeTest {};

namespace {
void Fill(CGeVertexList& list, const std::vector<CGePoint>& points, bool closed = true)
{
    list.SetPoints(points.data(), static_cast<uint32_t>(points.size()), closed);
}

// Both outlines run counter-clockwise, which the signed area depends on.
const std::vector<CGePoint> kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// A U whose notch, x in [4, 6] and y above 4, is outside.
const std::vector<CGePoint> kU = {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 4}, {4, 4}, {4, 10}, {0, 10}};
} // namespace

TEST_F(GePolygonTest, AreaSignFollowsTheTurn)
{
    CGeVertexList square;
    Fill(square, kUnitSquare);
    EXPECT_DOUBLE_EQ(PolygonArea(square, false), -1) << "counter-clockwise is negative";
    // The second argument asks for the size without the sign.
    EXPECT_DOUBLE_EQ(PolygonArea(square, true), 1);
    std::vector<CGePoint> reversed(kUnitSquare.rbegin(), kUnitSquare.rend());
    Fill(square, reversed, false);
    EXPECT_DOUBLE_EQ(PolygonArea(square, false), 1) << "the ring is closed whatever the flag";
    EXPECT_DOUBLE_EQ(PolygonArea(square, true), 1);
    // Two points enclose nothing, so the area is exactly 0.
    Fill(square, {{0, 0}, {5, 5}});
    EXPECT_EQ(PolygonArea(square, true), 0);
    CGeVertexList u;
    Fill(u, kU);
    // The 10 by 10 square less the notch, 2 wide and 6 high.
    EXPECT_DOUBLE_EQ(PolygonArea(u, true), 100 - 12);
}

TEST_F(GePolygonTest, PointInPolygonBoundaryBand)
{
    CGeVertexList square;
    Fill(square, kUnitSquare);
    // The band lies only on the left of an edge. Near x = 0, a point 5e-8 to the left is on the
    // boundary, one 2e-7 to the left is outside, and one 5e-8 to the right is already inside.
    struct Case {
        CGePoint p;
        int expected;
    } cases[] = {
        {{0.5, 0.5}, kGeInside},       {{1, 0.5}, kGeOnBoundary},  {{1 - 5e-8, 0.5}, kGeOnBoundary},
        {{1 + 5e-8, 0.5}, kGeOutside}, // an edge wholly left of the point takes no part
        {{0.5, 0}, kGeInside},         // the bottom edge is horizontal and takes no part
        {{0.5, 1}, kGeOutside},        // the top edge likewise; the half-open rule drops y = 1
        {{0, 0.5}, kGeOnBoundary},     {{5e-8, 0.5}, kGeInside}, // the left edge lies wholly left of the point: no part either
        {{-5e-8, 0.5}, kGeOnBoundary}, {{-2e-7, 0.5}, kGeOutside}, {{2e-7, 0.5}, kGeInside},
        {{1.5, 0.5}, kGeOutside},      {{0.5, -0.5}, kGeOutside},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointInPolygon(c.p, square), c.expected) << c.p.x << "," << c.p.y;

    // Rays through a peak or a trough of the outline, and through a vertex where it runs on.
    CGeVertexList triangle;
    // The ray runs to the right. At the apex two edges meet and both lie below it, so they must
    // count as none or two; counting one would turn the outside point into an inside one.
    Fill(triangle, {{0, 0}, {10, 0}, {5, 10}});
    EXPECT_EQ(PointInPolygon({-5, 10}, triangle), kGeOutside) << "ray through the apex";
    EXPECT_EQ(PointInPolygon({5, 10}, triangle), kGeOnBoundary) << "on the apex";
    CGeVertexList diamond;
    // At y = 0 the ray meets the vertices (-5, 0) and (5, 0), where the outline runs on, so each
    // has to count once. From x = -9 that makes two, outside; from x = 1 only the right one
    // remains, inside.
    Fill(diamond, {{0, -5}, {5, 0}, {0, 5}, {-5, 0}});
    EXPECT_EQ(PointInPolygon({-9, 5}, diamond), kGeOutside);
    EXPECT_EQ(PointInPolygon({-9, -5}, diamond), kGeOutside);
    EXPECT_EQ(PointInPolygon({-9, 0}, diamond), kGeOutside);
    EXPECT_EQ(PointInPolygon({1, 0}, diamond), kGeInside);
    CGeVertexList notch;
    // From (-1, 5) the ray crosses the sides x = 0 and x = 10 and touches the trough at (5, 5)
    // between them. The trough must not change the parity, or the point would come out inside.
    Fill(notch, {{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}});
    EXPECT_EQ(PointInPolygon({-1, 5}, notch), kGeOutside) << "ray through the trough of the notch";
    EXPECT_EQ(PointInPolygon({2, 5}, notch), kGeInside);

    CGeVertexList two;
    Fill(two, {{0, 0}, {1, 1}});
    EXPECT_EQ(PointInPolygon({0.5, 0.5}, two), kGeOutside);
}

namespace {
// A simple (star-shaped) polygon of n vertices around the origin; with `grid` the vertices are snapped
// to whole numbers, so that rays pass exactly through vertices and along edges.
std::vector<CGePoint> RandomStarPolygon(std::mt19937& rng, int n, bool grid)
{
    std::uniform_real_distribution<double> turn(0, kTwoPi), radius(2, 20);
    std::vector<double> angles(n);
    for (double& a : angles)
        a = turn(rng);
    // Sorted angles make the vertices follow one another round the origin; in the order drawn, the
    // outline would tangle.
    std::sort(angles.begin(), angles.end());
    std::vector<CGePoint> points;
    for (double a : angles) {
        double r = radius(rng);
        CGePoint p(r * std::cos(a), r * std::sin(a));
        if (grid)
            p.Set(std::round(p.x), std::round(p.y));
        // Snapping can put neighbouring vertices on the same whole-number point. The repeat is
        // dropped, so the result may have fewer than n points.
        if (points.empty() || !PointsEqual(points.back(), p))
            points.push_back(p);
    }
    return points;
}

// Reference area: fan of triangles from the first vertex, positive counter-clockwise.
double FanArea(const std::vector<CGePoint>& pts)
{
    // The triangles are signed, so those that fall outside a hollow outline cancel out. The bound
    // is written as i + 1 < size so that an empty list does not wrap the unsigned count.
    double twice = 0;
    for (size_t i = 1; i + 1 < pts.size(); ++i)
        twice += (pts[i].x - pts[0].x) * (pts[i + 1].y - pts[0].y) - (pts[i + 1].x - pts[0].x) * (pts[i].y - pts[0].y);
    return twice / 2;
}

// Reference containment: the winding number as a sum of the turns seen from p; with the distance to
// the nearest edge so that points in the boundary band can be told apart.
bool WindingInside(const std::vector<CGePoint>& pts, const CGePoint& p)
{
    // Seen from inside, the turns add up to a full turn either way, and from outside to 0, so a
    // half turn separates the two and direction does not matter. A point on an edge would see a
    // turn of half a circle with no clear sign, so callers must keep p off the outline.
    double total = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const CGePoint& a = pts[i];
        const CGePoint& b = pts[(i + 1) % pts.size()];
        total += std::atan2((a.x - p.x) * (b.y - p.y) - (a.y - p.y) * (b.x - p.x),
                            (a.x - p.x) * (b.x - p.x) + (a.y - p.y) * (b.y - p.y));
    }
    return std::fabs(total) > kPi;
}

double DistanceToBoundary(const std::vector<CGePoint>& pts, const CGePoint& p)
{
    double best = 1e300;
    for (size_t i = 0; i < pts.size(); ++i) {
        const CGePoint& a = pts[i];
        const CGePoint& b = pts[(i + 1) % pts.size()];
        double dx = b.x - a.x, dy = b.y - a.y;
        // Clamping keeps the nearest point on the edge; past either end the distance is taken to
        // the vertex.
        double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return best;
}
} // namespace

TEST_F(GePolygonTest, RandomPolygonsAgreeWithBruteForce)
{
    // The fixed seed repeats the same polygons on each run with the same standard library, so a
    // round named in a failure can be found again.
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> coordinate(-22, 22);
    int inside = 0, outside = 0;
    for (int round = 0; round < 200; ++round) {
        // Even rounds use free coordinates and odd rounds whole numbers. The vertex count asked
        // for runs from 3 to 42.
        bool grid = round % 2 == 1;
        std::vector<CGePoint> pts = RandomStarPolygon(rng, 3 + round % 40, grid);
        // Dropping repeated grid points may leave too few vertices for a polygon.
        if (pts.size() < 3)
            continue;
        CGeVertexList polygon;
        Fill(polygon, pts);
        // The two areas have opposite signs for the same turn, hence the minus. The tolerance
        // grows with the area, since the rounding does too.
        EXPECT_NEAR(PolygonArea(polygon, false), -FanArea(pts), 1e-9 * (1 + std::fabs(FanArea(pts))));
        for (int k = 0; k < 100; ++k) {
            CGePoint p(coordinate(rng), coordinate(rng));
            // Every other point is snapped. For k = 2, 6, 10 it lands on a whole y, where rays can
            // meet vertices; for k = 0, 4, 8 it lands halfway between rows.
            if (grid && k % 2 == 0)
                p.Set(std::round(p.x), std::round(p.y) + 0.5 * (k % 4 == 0)); // on vertex rows
            // Wider than the boundary band, so the expected answer is plainly inside or outside
            // and never on the boundary.
            if (DistanceToBoundary(pts, p) < 1e-6)
                continue;
            bool expected = WindingInside(pts, p);
            (expected ? inside : outside)++;
            ASSERT_EQ(PointInPolygon(p, polygon), expected ? kGeInside : kGeOutside)
                << "round " << round << " point " << p.x << "," << p.y;
        }
    }
    // Makes sure that both answers were really exercised; otherwise the loop could pass with
    // hardly a point of one kind.
    EXPECT_GT(inside, 1000);
    EXPECT_GT(outside, 1000);
}

TEST_F(GePolygonTest, ContainmentOfRectanglesAndChains)
{
    // The slanted side is x + y = 10. The far corners of the three rectangles add up to 8, 10 and
    // 11: inside, touching and across.
    CGeVertexList triangle;
    Fill(triangle, {{0, 0}, {10, 0}, {0, 10}});
    CGeRect rect;
    rect.Set(1, 1, 4, 4);
    EXPECT_TRUE(PolygonContainsRect(triangle, rect)) << "strictly inside";
    rect.Set(1, 1, 5, 5);
    EXPECT_FALSE(PolygonContainsRect(triangle, rect)) << "a corner touching the boundary";
    rect.Set(1, 1, 9, 2);
    EXPECT_FALSE(PolygonContainsRect(triangle, rect)) << "crossing an edge";

    CGeVertexList u;
    Fill(u, kU);
    // Each corner by itself is inside the U, so testing corners alone would accept this rectangle;
    // its sides have to be tested too.
    rect.Set(1, 6, 9, 8);
    EXPECT_FALSE(PolygonContainsRect(u, rect)) << "corners in both arms, sides across the notch";
    rect.Set(1, 1, 9, 3);
    EXPECT_TRUE(PolygonContainsRect(u, rect));

    CGeVertexList chain;
    // Goes down one arm, under the notch and up the other. Closing it adds the segment from (8, 6)
    // to (2, 6), straight through the notch.
    Fill(chain, {{2, 6}, {2, 2}, {8, 2}, {8, 6}}, false);
    EXPECT_TRUE(PolygonContainsPolyline(u, chain));
    chain.SetClosed(true);
    EXPECT_FALSE(PolygonContainsPolyline(u, chain)) << "the closing segment crosses the notch";
    Fill(chain, {{2, 6}, {5, 6}}, false);
    EXPECT_FALSE(PolygonContainsPolyline(u, chain)) << "a vertex in the notch";
    Fill(chain, {{2, 6}}, false);
    EXPECT_FALSE(PolygonContainsPolyline(u, chain)) << "too short a chain";
    CGeVertexList segment;
    Fill(segment, {{0, 0}, {10, 0}});
    Fill(chain, {{2, 6}, {2, 2}}, false);
    EXPECT_FALSE(PolygonContainsPolyline(segment, chain)) << "too small a polygon";
    rect.Set(1, 1, 2, 2);
    EXPECT_FALSE(PolygonContainsRect(segment, rect));
}

TEST_F(GePolygonTest, CrossingTests)
{
    CGeVertexList chain;
    Fill(chain, {{0, 0}, {10, 0}, {10, 10}}, false);
    EXPECT_TRUE(chain.CrossesSegment({5, -1, 5, 1}));
    EXPECT_FALSE(chain.CrossesSegment({2, 2, 8, 8})) << "only the closing segment would cross";
    chain.SetClosed(true);
    // Only the closing edge along y = x is in the way, met at x = 2.75, so the result depends on
    // the closed flag.
    EXPECT_TRUE(chain.CrossesSegment({2, 3, 8, 1}));
    CGeRect rect;
    rect.Set(4, 4, 6, 6);
    EXPECT_TRUE(chain.CrossesRect(rect)) << "the closing diagonal";
    chain.SetClosed(false);
    EXPECT_FALSE(chain.CrossesRect(rect));
    rect.Set(9, 4, 11, 6);
    EXPECT_TRUE(chain.CrossesRect(rect));
    CGeVertexList single;
    // The vertex is within the rectangle, but a single vertex makes no segment and so nothing can
    // cross.
    single.AddXY(10, 5);
    EXPECT_FALSE(single.CrossesRect(rect));
    EXPECT_FALSE(single.CrossesSegment({0, 0, 20, 20}));
}

TEST_F(GePolygonTest, SignedOffsetFromTheNearestCoveringSegment)
{
    // A segment covers a point whose perpendicular foot falls on it, and the nearest such segment
    // decides. For (3, 6) the open chain gives 6 to the left of the first segment. Closed, the
    // diagonal from (10, 10) to (0, 0) is nearer, and the point is to the right of that travel.
    CGeVertexList chain;
    Fill(chain, {{0, 0}, {10, 0}, {10, 10}}, false);
    struct Case {
        CGePoint p;
        bool closed;
        double expected;
    } cases[] = {
        {{5, 2}, false, -2},                                      // left of the first segment
        {{12, 5}, false, 2},                                      // right of the second
        {{5, -3}, false, 3},                                      // right of the first
        {{-5, -5}, false, 0},                                     // no segment covers it
        {{3, 6}, false, -6},  {{3, 6}, true, 3 / std::sqrt(2.0)}, // the closing segment runs back to the start
    };
    for (const Case& c : cases) {
        chain.SetClosed(c.closed);
        EXPECT_NEAR(PolylineSignedOffset(chain, c.p), c.expected, 1e-12) << c.p.x << "," << c.p.y;
    }
}

TEST_F(GePolygonTest, NearestPointAndSegment)
{
    CGeVertexList chain;
    Fill(chain, {{0, 0}, {10, 0}, {10, 10}}, true);
    CGePoint nearest;
    double station = -1;
    // The station is the path length to the nearest point: 10 for the first segment plus 5 up the
    // second.
    EXPECT_DOUBLE_EQ(chain.NearestPoint({12, 5}, &nearest, &station), 2);
    EXPECT_POINT_NEAR(nearest, 10, 5, 1e-12);
    EXPECT_DOUBLE_EQ(station, 15);
    // The closing diagonal is only about 0.71 away, yet the answer is the first segment at 4, even
    // with the list marked closed.
    EXPECT_DOUBLE_EQ(chain.NearestPoint({3, 4}, &nearest, &station), 4) << "the closing segment is not tried";
    EXPECT_POINT_NEAR(nearest, 3, 0, 1e-12);
    EXPECT_DOUBLE_EQ(chain.NearestPoint({10, -1}, nullptr, &station), 1);
    EXPECT_DOUBLE_EQ(station, 10) << "tie at the corner: the earlier segment";

    CGeVertexList one;
    one.AddXY(1, 1);
    // With a single vertex the distance and station come back as 0, and the nearest point is not
    // written.
    nearest.Set(7, 7);
    EXPECT_EQ(one.NearestPoint({0, 0}, &nearest, &station), 0);
    EXPECT_EQ(station, 0);
    EXPECT_POINT_NEAR(nearest, 7, 7, 0);

    CGePoint foot;
    // The first point is the one projected, and the second picks the segment. (5, 5) is equally
    // far from the first two segments, so (9, 0) selects the bottom one and (10, 4) the right one.
    EXPECT_TRUE(chain.NearestSegment({5, 5}, {9, 0}, 0, foot));
    EXPECT_POINT_NEAR(foot, 5, 0, 1e-12);
    EXPECT_TRUE(chain.NearestSegment({5, 5}, {10, 4}, 0, foot));
    EXPECT_POINT_NEAR(foot, 10, 5, 1e-12);
    EXPECT_TRUE(chain.NearestSegment({5, 0}, {5, 0}, 0.001, foot)) << "on the first line: only the second";
    EXPECT_POINT_NEAR(foot, 10, 0, 1e-12);
    // The first foot lies 2 beyond its segment: refused with a tolerance of 1, taken with 3.
    EXPECT_TRUE(chain.NearestSegment({12, 5}, {12, 0}, 1, foot));
    EXPECT_POINT_NEAR(foot, 10, 5, 1e-12);
    EXPECT_TRUE(chain.NearestSegment({12, 5}, {12, 0}, 3, foot));
    EXPECT_POINT_NEAR(foot, 12, 0, 1e-12);
    CGeVertexList empty;
    EXPECT_FALSE(empty.NearestSegment({1, 1}, {1, 1}, 1, foot));
    CGeVertexList line;
    // The point lies on the only line there is, which rules that line out, so no segment remains
    // to return.
    Fill(line, {{0, 0}, {10, 0}});
    EXPECT_FALSE(line.NearestSegment({5, 0}, {1, 1}, 1, foot));
}

// Stretches between cuts inside segments, on vertices (within the rounding of a computed station)
// and on the ends; appended stretches join into one chain.
TEST_F(GePolygonTest, StationsAndStretches)
{
    CGeVertexList list;
    Fill(list, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false);
    // Stretches are cut by path length, so the stations are computed after the list is filled.
    // They are 0, 10, 20 and 30 here.
    list.ComputeStations();
    EXPECT_DOUBLE_EQ(list.Last()->station, 30);
    // A cut within rounding of a vertex counts as that vertex: from 10 - 1e-9 the output starts
    // with (10, 0) once, not with a cut point and then the vertex.
    struct Case {
        const char* name;
        double from, to;
        CGePoint fromPoint, toPoint;
        std::vector<CGePoint> points;
    };
    const std::vector<Case> cases = {
        {"inside segments", 5, 15, {5, 0}, {10, 5}, {{5, 0}, {10, 0}, {10, 5}}},
        {"from a vertex", 10, 15, {10, 0}, {10, 5}, {{10, 0}, {10, 5}}},
        {"to a vertex", 5, 10, {5, 0}, {10, 0}, {{5, 0}, {10, 0}}},
        {"vertex by a rounded station", 10 - 1e-9, 20 + 1e-9, {10, 0}, {10, 10}, {{10, 0}, {10, 10}}},
        {"the whole chain", 0, 30, {0, 0}, {0, 10}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGeVertexList out;
        list.AppendStretch(c.from, c.fromPoint, c.to, c.toPoint, out);
        ASSERT_EQ(out.Count(), c.points.size());
        size_t i = 0;
        for (const CGeVertex* v = out.First(); v; v = v->NextVertex(), ++i)
            EXPECT_POINT_NEAR(v->point, c.points[i].x, c.points[i].y, 0);
    }
    // A drawn closed path ends on its start: over its end, one chain with the start once.
    Fill(list, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, false);
    list.ComputeStations();
    CGeVertexList joined;
    // The path is 40 long. The first stretch adds (0, 5) and (0, 0); the second begins on that
    // same (0, 0) and adds only (5, 0), which leaves three points.
    list.AppendStretch(35, {0, 5}, 40, {0, 0}, joined);
    list.AppendStretch(0, {0, 0}, 5, {5, 0}, joined);
    ASSERT_EQ(joined.Count(), 3u);
    EXPECT_POINT_NEAR(joined.First()->NextVertex()->point, 0, 0, 0);
}

TEST_F(GePolygonTest, RotatingAListUsesOneCosineAndSine)
{
    CGeVertexList list;
    Fill(list, kUnitSquare);
    // A half turn about (1, 1) sends (0, 0) to (2, 2) and (0, 1) to (2, 1). The first and last
    // vertices are checked, so the turn must reach the whole list.
    list.Rotate({1, 1}, kPi);
    CGePoint p;
    ASSERT_TRUE(list.GetPoint(0, p));
    EXPECT_POINT_NEAR(p, 2, 2, 1e-15);
    ASSERT_TRUE(list.GetPoint(3, p));
    EXPECT_POINT_NEAR(p, 2, 1, 1e-15);
}

} // namespace ge_polygon_test
