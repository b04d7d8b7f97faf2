/*
 * Checks the intersections of segments, construction lines, circles, arcs, ellipses and vertex
 * lists, taken in pairs. Without an output array a call puts its points in a shared result buffer,
 * which the tests read through GetIntersectCount and GetIntersectPoint; with an array it fills
 * that and leaves the buffer as it was. Flag bits free a bounded operand, so that a segment counts
 * as an infinite line or an arc as a full circle. Which bit belongs to which operand differs
 * between the functions. Expected points are compared by position, so the tests also fix the order
 * of the results.
 */
#include "foundation/ge_intersect.h"

#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using kx::CGeArc;
using kx::CGeCircle;
using kx::CGeEllipse;
using kx::CGeLine;
using kx::CGePoint;
using kx::CGeVertexList;
using kx::CGeXline;
using kx::kPi;

class GeIntersect : public ::testing::Test {
protected:
    // The result buffer and the tolerance outlast a single call, so a test must not depend on what
    // the one before it left there.
    void SetUp() override { kx::ResetEngineContext(); }
};

// Copies the shared buffer. Call it before the next buffer-mode intersection, which replaces the
// contents.
std::vector<CGePoint> BufferPoints()
{
    std::vector<CGePoint> points(kx::GetIntersectCount());
    for (uint32_t i = 0; i < points.size(); ++i)
        EXPECT_TRUE(kx::GetIntersectPoint(i, points[i]));
    return points;
}

void ExpectPoints(const std::vector<CGePoint>& actual, const std::vector<CGePoint>& expected, double eps,
                  const char* label)
{
    // Without equal sizes the loop could read past the end of actual. The fatal failure ends this
    // helper and not the calling test.
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, eps) << label << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, eps) << label << " point " << i;
    }
}

// Appends to the list, so it expects an empty one. A closed list gains the segment from its last
// point to its first; the first point must not be repeated.
void Fill(CGeVertexList& list, const std::vector<CGePoint>& points, bool closed)
{
    for (const CGePoint& p : points)
        list.AddPoint(p);
    list.SetClosed(closed);
}

// The last argument is the sweep from the start angle and not the end angle, both in radians. A
// start of π/2 with a sweep of π covers 90° to 270°, the left half.
CGeArc Arc(double radius, CGePoint centre, double start, double sweep)
{
    CGeArc arc;
    arc.radius = radius;
    arc.center = centre;
    arc.startAngle = start;
    arc.sweep = sweep;
    return arc;
}

// Centred on the origin, with a and b as semi-axes. The default sweep of 0 stands for the full
// ellipse.
CGeEllipse Ellipse(double a, double b, double rotation = 0, double start = 0, double sweep = 0)
{
    CGeEllipse e;
    e.Set({0, 0}, rotation, start, sweep, a, b);
    return e;
}

TEST_F(GeIntersect, CircleAgainstSegment)
{
    struct Case {
        const char* label;
        CGePoint centre;
        CGeLine segment;
        int lineFlag;
        double tolerance;
        std::vector<CGePoint> expected;
    };
    const CGeLine s10(0, 0, 10, 0);
    // The tolerance decides how far a line may pass outside the circle and still count as
    // touching. A centre height of 5.00000005 misses by 5e-8, inside the band of 1e-7, and gives
    // the one point (5, 0). A height of 5.00005 misses by 5e-5 and touches only with the wider
    // band of 1e-4. A short segment that ends at x = 4 loses the crossing at x = 10 unless the
    // flag makes it a line.
    const Case cases[] = {
        {"two crossings in travel order", {5, 0}, s10, 0, 1e-7, {{0, 0}, {10, 0}}},
        {"reversed segment", {5, 0}, CGeLine(10, 0, 0, 0), 0, 1e-7, {{10, 0}, {0, 0}}},
        {"tangent", {5, 5}, s10, 0, 1e-7, {{5, 0}}},
        {"inside the tangency band", {5, 5.00000005}, s10, 0, 1e-7, {{5, 0}}},
        {"outside the band", {5, 5.00005}, s10, 0, 1e-7, {}},
        {"wider band", {5, 5.00005}, s10, 0, 1e-4, {{5, 0}}},
        {"short segment", {5, 0}, CGeLine(0, 0, 4, 0), 0, 1e-7, {{0, 0}}},
        {"short segment as a line", {5, 0}, CGeLine(0, 0, 4, 0), 1, 1e-7, {{0, 0}, {10, 0}}},
        {"slanted",
         {0, 0},
         CGeLine(-10, -10, 10, 10),
         0,
         1e-7,
         {{-5 / std::sqrt(2.0), -5 / std::sqrt(2.0)}, {5 / std::sqrt(2.0), 5 / std::sqrt(2.0)}}},
    };
    for (const Case& c : cases) {
        // The tolerance stays in force until it is set again, so it is set for each row.
        kx::SetIntersectTolerance(c.tolerance);
        const CGeCircle circle(5, c.centre);
        EXPECT_EQ(kx::GeIntersectCircleSeg(circle, c.segment, nullptr, c.lineFlag), int(c.expected.size())) << c.label;
        ExpectPoints(BufferPoints(), c.expected, 1e-9, c.label);
        CGePoint array[2];
        // The same call in array mode must return the same points in the same order. A line meets
        // a circle at most twice, so two places are enough.
        const int n = kx::GeIntersectCircleSeg(circle, c.segment, array, c.lineFlag);
        ExpectPoints(std::vector<CGePoint>(array, array + n), c.expected, 1e-9, c.label);
    }
}

TEST_F(GeIntersect, ArrayModeLeavesTheBufferAlone)
{
    // Fills the buffer with two known points, which must survive the array-mode calls that follow.
    kx::GeIntersectCircles(CGeCircle(5, {0, 0}), CGeCircle(5, {8, 0}));
    ASSERT_EQ(kx::GetIntersectCount(), 2u);
    CGePoint array[2];
    EXPECT_EQ(kx::GeIntersectCircleSeg(CGeCircle(1, {0, 0}), CGeLine(-2, 0, 2, 0), array, 0), 2);
    // Flag 2 completes the arc. Its sweep of 1 radian holds (1, 0) but not (−1, 0), so without the
    // flag one point would be lost.
    EXPECT_EQ(kx::GeIntersectArcSeg(2, CGeLine(-2, 0, 2, 0), Arc(1, {0, 0}, 0, 1), array), 2);
    CGeVertexList list;
    Fill(list, {{0, -1}, {0, 1}}, false);
    EXPECT_EQ(kx::GeIntersectSegVertexList(CGeLine(-1, 0, 1, 0), list, 0, array, 2), 1);
    EXPECT_EQ(kx::GetIntersectCount(), 2u);
    ExpectPoints(BufferPoints(), {{4, -3}, {4, 3}}, 1e-12, "buffer kept");
}

TEST_F(GeIntersect, CircleAgainstCircle)
{
    struct Case {
        const char* label;
        CGeCircle p, q;
        std::vector<CGePoint> expected;
    };
    // For the first row the common chord lies halfway, at x = 4, and y = ±√(25 − 16) = ±3. Circles
    // touch from inside when the centre distance equals the difference of the radii, 5 − 2 = 3.
    // Coincident circles share all their points, yet one is reported: the point at angle 0, here
    // (2 + 5, 2).
    const Case cases[] = {
        {"two crossings", CGeCircle(5, {0, 0}), CGeCircle(5, {8, 0}), {{4, -3}, {4, 3}}},
        {"touching outside", CGeCircle(5, {0, 0}), CGeCircle(5, {10, 0}), {{5, 0}}},
        {"q inside p touching", CGeCircle(5, {0, 0}), CGeCircle(2, {3, 0}), {{5, 0}}},
        {"p inside q touching", CGeCircle(2, {3, 0}), CGeCircle(5, {0, 0}), {{5, 0}}},
        {"apart", CGeCircle(1, {0, 0}), CGeCircle(1, {5, 0}), {}},
        {"one inside the other", CGeCircle(5, {0, 0}), CGeCircle(1, {1, 0}), {}},
        {"concentric", CGeCircle(5, {2, 2}), CGeCircle(3, {2, 2}), {}},
        {"coincident", CGeCircle(5, {2, 2}), CGeCircle(5, {2, 2}), {{7, 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kx::GeIntersectCircles(c.p, c.q), int(c.expected.size())) << c.label;
        ExpectPoints(BufferPoints(), c.expected, 1e-9, c.label);
    }
}

TEST_F(GeIntersect, ArcsKeepOnlyPointsOnTheArcsTheFlagsLeaveBounded)
{
    // Circles of radius 5 at (0, 0) and (8, 0) cross at (4, ±3); (4, 3) lies on a1 only.
    const CGeArc a1 = Arc(5, {0, 0}, 0, kPi / 2);
    // This arc runs from (13, 0) to (8, 5), so both crossings at x = 4 lie off it.
    const CGeArc a2 = Arc(5, {8, 0}, 0, kPi / 2);
    struct Case {
        int flags;
        std::vector<CGePoint> expected;
    };
    // Bit 0 completes the first arc and bit 1 the second. Nothing is found while a2 stays bounded.
    // With both free, (4, 3) comes first, the reverse of the order GeIntersectCircles gives for
    // the same two circles.
    const Case cases[] = {{0, {}}, {2, {{4, 3}}}, {1, {}}, {3, {{4, 3}, {4, -3}}}};
    for (const Case& c : cases) {
        EXPECT_EQ(kx::GeIntersectArcs(a1, a2, c.flags), int(c.expected.size())) << c.flags;
        ExpectPoints(BufferPoints(), c.expected, 1e-9, "arcs");
    }
    EXPECT_EQ(kx::GeIntersectCircleArc(CGeCircle(5, {8, 0}), a1, 0), 1);
    ExpectPoints(BufferPoints(), {{4, 3}}, 1e-9, "circle and arc");
    // Bit 1 completes the arc, which brings back (4, −3).
    EXPECT_EQ(kx::GeIntersectCircleArc(CGeCircle(5, {8, 0}), a1, 2), 2);
}

TEST_F(GeIntersect, ArcAgainstSegment)
{
    const CGeArc upper = Arc(5, {5, 0}, 0, kPi); // upper half: its ends (10, 0) and (0, 0)
    const CGeLine chord(0, 1, 10, 1);
    // The flags come first in this function. Bit 0 makes the segment a line and bit 1 makes the
    // arc a full circle.
    EXPECT_EQ(kx::GeIntersectArcSeg(0, chord, upper, nullptr), 2);
    EXPECT_EQ(kx::GeIntersectArcSeg(0, CGeLine(0, -1, 10, -1), upper, nullptr), 0);
    EXPECT_EQ(kx::GeIntersectArcSeg(2, CGeLine(0, -1, 10, -1), upper, nullptr), 2);
    EXPECT_EQ(kx::GeIntersectArcSeg(0, CGeLine(5, 6, 5, 8), upper, nullptr), 0);
    // The line x = 5 meets the full circle at (5, 5) and (5, −5), but the arc is still bounded and
    // keeps just the upper point.
    EXPECT_EQ(kx::GeIntersectArcSeg(1, CGeLine(5, 6, 5, 8), upper, nullptr), 1) << "segment taken as a line";
    ExpectPoints(BufferPoints(), {{5, 5}}, 1e-9, "line through the top");
    // An arc of no radius meets a line through its centre at most in one (tangent) point.
    EXPECT_EQ(kx::GeIntersectArcSeg(2, CGeLine(0, 0, 10, 0), Arc(0, {5, 0}, 0, 1), nullptr), 1);
    ExpectPoints(BufferPoints(), {{5, 0}}, 1e-12, "zero radius");
}

TEST_F(GeIntersect, SegmentsAndConstructionLines)
{
    EXPECT_EQ(kx::GeIntersectSegSeg(CGeLine(0, 0, 2, 2), CGeLine(0, 2, 2, 0), 0), 1);
    ExpectPoints(BufferPoints(), {{1, 1}}, 1e-12, "crossing segments");
    // Parallel segments give no point.
    EXPECT_EQ(kx::GeIntersectSegSeg(CGeLine(0, 0, 2, 0), CGeLine(0, 1, 2, 1), 0), 0);
    EXPECT_EQ(kx::GetIntersectCount(), 0u) << "a buffer-mode call replaces the previous result";

    // The bool makes the construction line a ray that starts at its base point; otherwise it runs
    // both ways.
    const CGeXline ray({0, 0}, 0, true);
    const CGeXline line({0, 0}, 0, false);
    EXPECT_EQ(kx::GeIntersectXlineSeg(ray, CGeLine(-5, -1, -5, 1), 2), 0) << "a ray is never lengthened";
    EXPECT_EQ(kx::GeIntersectXlineSeg(line, CGeLine(-5, -1, -5, 1), 0), 1);
    ExpectPoints(BufferPoints(), {{-5, 0}}, 1e-6, "line behind its base point");
    EXPECT_EQ(kx::GeIntersectXlineSeg(ray, CGeLine(5, 1, 5, 2), 0), 0);
    EXPECT_EQ(kx::GeIntersectXlineSeg(ray, CGeLine(5, 1, 5, 2), 1), 1) << "bit 0 frees the segment";
    ExpectPoints(BufferPoints(), {{5, 0}}, 1e-6, "segment as a line");

    EXPECT_EQ(kx::GeIntersectXlines(line, CGeXline({3, -4}, kPi / 2, true)), 1);
    ExpectPoints(BufferPoints(), {{3, 0}}, 1e-6, "two construction lines");
    // The ray starts at (3, 4) and goes up, away from y = 0. The next check swaps the operands, so
    // the ray limit must hold in either position.
    EXPECT_EQ(kx::GeIntersectXlines(line, CGeXline({3, 4}, kPi / 2, true)), 0) << "the ray points away";
    EXPECT_EQ(kx::GeIntersectXlines(CGeXline({3, 4}, kPi / 2, true), line), 0);
    // The base point itself belongs to the ray.
    EXPECT_EQ(kx::GeIntersectXlines(line, CGeXline({3, 0}, kPi / 4, true)), 1) << "crossing at the base point";
}

TEST_F(GeIntersect, ARayFindsNothingBehindItsBasePoint)
{
    // The crossing behind the base lies within the long segment's end tolerance (1e-5 of 2e9 or 1e9)
    // and must still not count.
    const CGeXline ray({0, 0}, 0, true);
    CGeVertexList wall;
    // An open outline that y = 0 crosses at x = −5 and at x = 5, one on each side of the ray's
    // base.
    Fill(wall, {{-5, -1}, {-5, 1}, {5, 1}, {5, -1}}, false);
    EXPECT_EQ(kx::GeIntersectXlineVertexList(ray, wall, 0), 1);
    ExpectPoints(BufferPoints(), {{5, 0}}, 1e-6, "only ahead of the base");
    EXPECT_EQ(kx::GeIntersectEllipseXline(CGeXline({0, 0}, 0, true), Ellipse(4, 2), 0), 1);
    ExpectPoints(BufferPoints(), {{4, 0}}, 2e-3, "ellipse ahead of the base");
    // The same direction without the ray limit finds both ends of the ellipse, so the single point
    // above is due to that limit.
    EXPECT_EQ(kx::GeIntersectEllipseXline(CGeXline({0, 0}, 0, false), Ellipse(4, 2), 0), 2);
}

TEST_F(GeIntersect, SegmentAgainstVertexList)
{
    CGeVertexList square, open;
    Fill(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    Fill(open, {{0, 0}, {1, 0}, {1, 5}}, false);
    struct Case {
        const char* label;
        // A reference, so the lists must outlive the rows.
        const CGeVertexList& list;
        CGeLine segment;
        int flags;
        std::vector<CGePoint> expected;
    };
    // Points come in the order of the list's segments and not along the cutting segment: crossing
    // the square from the left still reports (10, 5) first. A corner belongs to two sides but is
    // reported once. Flag 2 turns the end segments of an open list into whole lines, which is why
    // the first segment, from (0, 0) to (1, 0), is also met at x = 3, past its inner vertex. In
    // the last row the square's closing side, if extended, would give (0, 20).
    const Case cases[] = {
        {"across the square", square, CGeLine(-1, 5, 11, 5), 0, {{10, 5}, {0, 5}}},
        {"through the last vertex once", square, CGeLine(-5, 15, 5, 5), 0, {{0, 10}}},
        {"through another corner once", square, CGeLine(5, -5, 15, 5), 0, {{10, 0}}},
        {"segment as a line", square, CGeLine(4, 5, 6, 5), 1, {{10, 5}, {0, 5}}},
        {"end segments kept bounded", open, CGeLine(-5, -1, -5, 1), 0, {}},
        {"first segment extended backwards", open, CGeLine(-5, -1, -5, 1), 2, {{-5, 0}}},
        {"first segment extended forwards", open, CGeLine(3, -1, 3, 1), 2, {{3, 0}}},
        {"last segment extended", open, CGeLine(0, 7, 2, 7), 2, {{1, 7}}},
        {"a closed list never extends", square, CGeLine(-5, 20, 5, 20), 2, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kx::GeIntersectSegVertexList(c.segment, c.list, c.flags), int(c.expected.size())) << c.label;
        ExpectPoints(BufferPoints(), c.expected, 1e-9, c.label);
    }
    CGePoint one[1];
    // The last argument is the capacity. A full array ends the output, and the return value counts
    // the points stored, not the crossings that exist.
    EXPECT_EQ(kx::GeIntersectSegVertexList(CGeLine(-1, 5, 11, 5), square, 0, one, 1), 1) << "array capacity";
    EXPECT_EQ(one[0].x, 10);

    CGeVertexList single;
    // One point makes no segment, so there is nothing to cross.
    Fill(single, {{0, 0}}, false);
    EXPECT_EQ(kx::GeIntersectSegVertexList(CGeLine(-1, 0, 1, 0), single, 0), 0);
    EXPECT_EQ(kx::GeIntersectXlineVertexList(CGeXline({-5, 0.5}, 0, true), open, 0), 1);
    ExpectPoints(BufferPoints(), {{1, 0.5}}, 1e-9, "ray against the open list");
    // At y = 7 the ray passes above the list's last segment, which ends at (1, 5). Here bit 0
    // frees the list, whereas GeIntersectSegVertexList uses bit 1 for that.
    EXPECT_EQ(kx::GeIntersectXlineVertexList(CGeXline({0, 7}, 0, true), open, 1), 1) << "bit 0 extends the list";
}

TEST_F(GeIntersect, VertexListAgainstVertexList)
{
    CGeVertexList a, b;
    Fill(a, {{0, 0}, {10, 0}, {10, 10}}, false);
    Fill(b, {{5, -5}, {5, 5}, {15, 5}}, false);
    // The first segment of a meets x = 5 at (5, 0), and its second meets y = 5 at (10, 5).
    EXPECT_EQ(kx::GeIntersectVertexLists(a, b, 0), 2);
    ExpectPoints(BufferPoints(), {{5, 0}, {10, 5}}, 1e-9, "a's segments first");

    CGeVertexList c;
    Fill(c, {{20, -2}, {20, 8}}, false);
    EXPECT_EQ(kx::GeIntersectVertexLists(a, c, 0), 0);
    EXPECT_EQ(kx::GeIntersectVertexLists(a, c, 2), 0) << "c's segment as a line is parallel to a's last";
    EXPECT_EQ(kx::GeIntersectVertexLists(a, c, 1), 1) << "a's first segment extended to x = 20";
    ExpectPoints(BufferPoints(), {{20, 0}}, 1e-9, "extended a");
}

TEST_F(GeIntersect, CirclesAndArcsAgainstVertexLists)
{
    CGeVertexList square;
    Fill(square, {{-10, -1}, {10, -1}, {10, 1}, {-10, 1}}, true);
    // Each long side, y = −1 and y = 1, cuts the circle at x = ±√24 ≈ ±4.9. The short sides at x =
    // ±10 lie outside it.
    EXPECT_EQ(kx::GeIntersectCircleVertexList(square, CGeCircle(5, {0, 0}), 0), 4);
    EXPECT_EQ(kx::GeIntersectArcVertexList(0, square, Arc(5, {0, 0}, 0, kPi)), 2);
    // Bit 1 completes the arc and brings back the two points on y = −1, which the upper half
    // lacks.
    EXPECT_EQ(kx::GeIntersectArcVertexList(2, square, Arc(5, {0, 0}, 0, kPi)), 4);

    CGeVertexList stub;
    // The segment lies wholly inside the circle and touches it nowhere. It is the first and the
    // last segment at once, so bit 0 extends it in both directions.
    Fill(stub, {{-1, 0}, {1, 0}}, false);
    EXPECT_EQ(kx::GeIntersectCircleVertexList(stub, CGeCircle(5, {0, 0}), 0), 0);
    EXPECT_EQ(kx::GeIntersectCircleVertexList(stub, CGeCircle(5, {0, 0}), 1), 2);
    ExpectPoints(BufferPoints(), {{-5, 0}, {5, 0}}, 1e-9, "extended stub");
    // The extended segment meets the circle at x = ±5, and the arc from 90° to 270° keeps the left
    // point.
    EXPECT_EQ(kx::GeIntersectArcVertexList(1, stub, Arc(5, {0, 0}, kPi / 2, kPi)), 1);
    ExpectPoints(BufferPoints(), {{-5, 0}}, 1e-9, "left half arc");
}

TEST_F(GeIntersect, TheBufferNeverHoldsMoreThanAThousandPoints)
{
    // A zigzag crossing y = 0 at 1500 places.
    CGeVertexList zigzag, flat;
    std::vector<CGePoint> points;
    for (int i = 0; i <= 1500; ++i)
        points.push_back({double(i), i % 2 ? 1.0 : -1.0});
    Fill(zigzag, points, false);
    Fill(flat, {{-1, 0}, {2000, 0}}, false);
    const CGeLine axis(-1, 0, 2000, 0);
    // The returned count is capped as well, so it does not tell that 500 crossings were dropped.
    EXPECT_EQ(kx::GeIntersectSegVertexList(axis, zigzag, 0), 1000);
    EXPECT_EQ(kx::GeIntersectVertexLists(zigzag, flat, 0), 1000);
    CGePoint last;
    EXPECT_TRUE(kx::GetIntersectPoint(999, last));
    // Segment i crosses y = 0 halfway, at i + 0.5, so index 999 holds x = 999.5. The cap keeps the
    // first thousand points in list order.
    EXPECT_NEAR(last.x, 999.5, 1e-9);
    EXPECT_FALSE(kx::GetIntersectPoint(1000, last));

    // Each zigzag segment meets a long horizontal line through the circle twice: cap at 1000.
    CGeVertexList tall;
    std::vector<CGePoint> teeth;
    for (int i = 0; i <= 700; ++i)
        teeth.push_back({double(i) * 0.001, i % 2 ? 10.0 : -10.0});
    Fill(tall, teeth, false);
    // The 700 teeth reach y = ±10, beyond the radius, and their x range of 0 to 0.7 is centred on
    // the circle. That makes 1400 crossings before the cap.
    EXPECT_EQ(kx::GeIntersectCircleVertexList(tall, CGeCircle(5, {0.35, 0}), 0), 1000);
}

TEST_F(GeIntersect, EllipsesThroughTheirPointLists)
{
    const CGeEllipse full = Ellipse(4, 2);
    // The ellipse is replaced by chords between points on it, so results may lie slightly inside
    // the true curve.
    const double approx = 2e-3;
    EXPECT_EQ(kx::GeIntersectEllipseSeg(full, CGeLine(-10, 0, 10, 0), 0), 2);
    // The points follow the ellipse from its start angle 0, so (4, 0) comes first although the
    // segment starts on the left.
    ExpectPoints(BufferPoints(), {{4, 0}, {-4, 0}}, approx, "segment through the centre");
    EXPECT_EQ(kx::GeIntersectEllipseSeg(full, CGeLine(-10, 0, 0, 0), 0), 1);
    EXPECT_EQ(kx::GeIntersectEllipseSeg(full, CGeLine(-1, 0, 0, 0), 1), 2) << "segment as a line";
    EXPECT_EQ(kx::GeIntersectEllipseSeg(full, CGeLine(-10, 0.1, 10, 0.1), 0), 2);

    const CGeEllipse quarter = Ellipse(4, 2, 0, 0, kPi / 2);
    // The line y = 1 meets the full ellipse at x = ±4·√(1 − 1/4) ≈ ±3.46, and the quarter from 0°
    // to 90° holds just the positive one.
    EXPECT_EQ(kx::GeIntersectEllipseSeg(quarter, CGeLine(-10, 1, 10, 1), 0), 1);
    EXPECT_EQ(kx::GeIntersectEllipseSeg(quarter, CGeLine(-10, 1, 10, 1), 2), 2) << "made full";
    EXPECT_EQ(kx::GeIntersectEllipseXline(CGeXline({-10, -1}, 0, false), quarter, 0), 0);
    // Here bit 0 completes the ellipse, whereas GeIntersectEllipseSeg uses bit 1 for that.
    EXPECT_EQ(kx::GeIntersectEllipseXline(CGeXline({-10, -1}, 0, false), quarter, 1), 2);
    EXPECT_EQ(quarter.sweep, kPi / 2) << "the ellipse itself is not changed";

    // The radius of 3 lies between the semi-axes 2 and 4, so the circle crosses the ellipse once
    // in each quadrant.
    EXPECT_EQ(kx::GeIntersectEllipseCircle(full, CGeCircle(3, {0, 0}), 0), 4);
    for (const CGePoint& p : BufferPoints())
        EXPECT_NEAR(p.x * p.x / 16 + p.y * p.y / 4, 1, 5e-3);
    EXPECT_EQ(kx::GeIntersectEllipseArc(full, Arc(3, {0, 0}, 0, kPi / 2), 0), 1);
    // Bit 0 completes the arc in this function, which brings all four crossings back.
    EXPECT_EQ(kx::GeIntersectEllipseArc(full, Arc(3, {0, 0}, 0, kPi / 2), 1), 4);

    // The same ellipse turned a quarter: crossings at (±4/√5, ±4/√5).
    EXPECT_EQ(kx::GeIntersectEllipses(full, Ellipse(4, 2, kPi / 2), 0), 4);
    // By symmetry |x| = |y| at the crossings: x²/16 + x²/4 = 1 gives x² = 16/5, so x ≈ 1.789.
    const double x = 4 / std::sqrt(5.0);
    // Comparing absolute values leaves the order and the quadrant of the points open.
    for (const CGePoint& p : BufferPoints()) {
        EXPECT_NEAR(std::fabs(p.x), x, 1e-2);
        EXPECT_NEAR(std::fabs(p.y), x, 1e-2);
    }
    EXPECT_EQ(kx::GeIntersectEllipses(quarter, Ellipse(4, 2, kPi / 2), 0), 1);
    EXPECT_EQ(kx::GeIntersectEllipses(quarter, Ellipse(4, 2, kPi / 2), 1), 4);

    CGeVertexList cross;
    Fill(cross, {{-10, 0.5}, {10, 0.5}}, false);
    EXPECT_EQ(kx::GeIntersectEllipseVertexList(quarter, cross, 0), 1);
    // Bit 1 completes the quarter ellipse, so y = 0.5 is also met on the left side.
    EXPECT_EQ(kx::GeIntersectEllipseVertexList(quarter, cross, 2), 2);
}

TEST_F(GeIntersect, AShortEllipticArcIsApproximatedByFivePoints)
{
    // A 3° arc of a circle-shaped ellipse of radius 10: points every 0.75°. The ray at 1° meets the
    // chord from 0.75° to 1.5°, whose mid-direction is 1.125°.
    const CGeEllipse arc = Ellipse(10, 10, 0, 0, 3 * kPi / 180);
    const double deg = kPi / 180;
    // Fatal on a mismatch, because the first point is read below without another check.
    ASSERT_EQ(kx::GeIntersectEllipseXline(CGeXline({0, 0}, deg, true), arc, 0), 1);
    const std::vector<CGePoint> points = BufferPoints();
    // The chord lies 10·cos 0.375° from the centre, half a step being 0.375°. The ray leaves the
    // chord's normal by 1.125° − 1° = 0.125°, so it travels that distance divided by cos 0.125°,
    // about 9.99981. A true circle would give 10, which the tolerance of 1e-9 tells apart, so the
    // test fixes the number of points too.
    const double expected = 10 * std::cos(0.375 * deg) / std::cos(0.125 * deg);
    EXPECT_NEAR(std::hypot(points[0].x, points[0].y), expected, 1e-9);
}

} // namespace
