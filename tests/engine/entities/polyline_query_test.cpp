// Questions about a polyline's segments, inside and sides, its simplified vertex list and the rounding
// and filleting of its corners.
#include "entities/polyline.h"

#include "foundation/ge_polygon.h"

#include "polyline_test_support.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace kx;
using polyline_test_support::VertexSpec;

class PolylineQueryTest : public polyline_test_support::PolylineFixture {
protected:
    // Walks the list from its head and compares pointers, so a null or foreign vertex matches
    // nothing and gives -1. The segment test uses -1 for a point that lies on no segment.
    static int IndexOf(const KxDbPolyline& polyline, const KxVertex* vertex)
    {
        int i = 0;
        for (const KxVertex* v = polyline.FirstVertex(); v; v = v->NextVertex(), ++i)
            if (v == vertex)
                return i;
        return -1;
    }
};

TEST_F(PolylineQueryTest, SegmentAtAPointFollowsLinesAndArcs)
{
    // (0, 0) → (10, 0) bulging counter-clockwise below the chord, then up to (10, 10).
    KxDbPolyline* polyline = MakePolyline(kPlineFitBulge, {{0, 0, 0, 1, 0, 0, 0}, {10, 0}, {10, 10}});
    // The arc has radius 5 and its lowest point at (5, −5). The point (10.05, 5) is 0.05 off the
    // upright segment, within the tolerance of 0.1, while (5, 0) lies on the chord, 5 away from
    // the drawn arc, and finds nothing.
    const struct {
        CGePoint point;
        int vertex;
    } cases[] = {{{5, -5}, 0}, {{10.05, 5}, 1}, {{5, 0}, -1}, {{20, 20}, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(IndexOf(*polyline, polyline->GetSegment(c.point, 0.1)), c.vertex) << c.point;
}

TEST_F(PolylineQueryTest, ContainmentAndSignedDistanceWorkOnTheDrawnPath)
{
    KxDbPolyline* square = Square(kPlineFitBulge, 0);
    EXPECT_EQ(square->ContainsPoint({5, 5}), kGeInside);
    EXPECT_EQ(square->ContainsPoint({15, 5}), kGeOutside);
    EXPECT_EQ(square->ContainsPoint({10, 5}), kGeOnBoundary);
    // The bottom side bulging down to a half circle holds its lens.
    square->FirstVertex()->bulge = 1;
    // The half circle reaches down to y = −5. The bulge was written straight into the vertex with
    // no refresh after it, so the answer has to come from the vertices as they stand.
    EXPECT_EQ(square->ContainsPoint({5, -4}), kGeInside);
    EXPECT_EQ(NewPolyline(*block)->ContainsPoint({0, 0}), kGeOutside);

    // Looking along the segment, the right side counts positive and the left side negative. The
    // call answers false for a point on the line, which has no side, and for (20, 1), which lies
    // past the end.
    KxDbPolyline* line = MakePolyline(kPlineFitBulge, {{0, 0}, {10, 0}});
    double distance = 0;
    ASSERT_TRUE(line->GetSignedDistance({5, -2}, distance));
    EXPECT_DOUBLE_EQ(distance, 2);
    ASSERT_TRUE(line->GetSignedDistance({5, 3}, distance));
    EXPECT_DOUBLE_EQ(distance, -3);
    EXPECT_FALSE(line->GetSignedDistance({5, 0}, distance));
    EXPECT_FALSE(line->GetSignedDistance({20, 1}, distance));
}

TEST_F(PolylineQueryTest, SimplifiedListHoldsThePathPointsOnlyWhenTheyAreMore)
{
    KxDbPolyline* open = Square(kPlineFitBulge, 0, false);
    EXPECT_FALSE(open->Simplify(true, 10));
    EXPECT_EQ(open->SimplifiedCount(), 0);
    EXPECT_EQ(open->FirstSimplifiedVertex(), nullptr);

    // Closing adds the return to the first point: five path points against four vertices, so the
    // list is kept.
    KxDbPolyline* closed = Square(kPlineFitBulge, 0);
    ASSERT_TRUE(closed->Simplify(true, 10));
    EXPECT_EQ(closed->SimplifiedCount(), 5);
    EXPECT_EQ(closed->FirstSimplifiedVertex()->flags, kVertexGenerated);
    // With false as its first argument the call drops the list and still answers true.
    EXPECT_TRUE(closed->Simplify(false, 10));
    EXPECT_EQ(closed->SimplifiedCount(), 0);
    EXPECT_EQ(closed->FirstSimplifiedVertex(), nullptr);

    // Two closed runs of two vertices: three points each, the first run's last one ending its path.
    KxDbPolyline* twoRuns =
        MakePolyline(kPlineFitBulge, {{0, 0}, {10, 0, 0, 0, 0, 0, kVertexPathEnd}, {20, 0}, {30, 0}}, true);
    // No refresh runs here to derive this flag from the vertex's path-end mark, so it is set by
    // hand.
    twoRuns->plineFlags |= kPlineMultiPath;
    ASSERT_TRUE(twoRuns->Simplify(true, 0));
    ASSERT_EQ(twoRuns->SimplifiedCount(), 6);
    std::vector<uint8_t> flags;
    for (const KxVertex* v = twoRuns->FirstSimplifiedVertex(); v; v = v->NextVertex())
        flags.push_back(v->flags);
    const uint8_t g = kVertexGenerated, end = kVertexGenerated | kVertexPathEnd;
    EXPECT_EQ(flags, (std::vector<uint8_t>{g, g, end, g, g, g}));
}

TEST_F(PolylineQueryTest, RoundParamsOfACorner)
{
    KxDbPolyline* rounded = Square(kPlineFitRound, 2, false);
    CGePoint t1, t2;
    double bulge = 0;
    // At a right angle the tangent length equals the radius, so radius 2 at (10, 0) touches the
    // legs at (8, 0) and (10, 2). The quarter circle between them has the bulge tan(90°/4).
    ASSERT_TRUE(rounded->GetRoundParams(*rounded->VertexAt(1), t1, bulge, t2));
    EXPECT_POINT_NEAR(t1, 8, 0, 1e-12);
    EXPECT_POINT_NEAR(t2, 10, 2, 1e-12);
    EXPECT_NEAR(bulge, std::tan(std::numbers::pi / 8), 1e-12);

    rounded->VertexAt(2)->bulge = 20; // legs too short
    KxDbPolyline* bulged = Square(kPlineFitBulge, 2);
    const struct {
        const KxDbPolyline* polyline;
        int vertex;
    } refused[] = {{rounded, 0}, {rounded, 2}, {bulged, 1}};
    // The outputs still hold the accepted corner's results on the first pass, so a refusal has to
    // overwrite them. Refused are an open end, a radius of 20 on legs of 10, and a polyline whose
    // fit is not round.
    for (const auto& c : refused) {
        const KxVertex& v = *c.polyline->VertexAt(c.vertex);
        EXPECT_FALSE(c.polyline->GetRoundParams(v, t1, bulge, t2)) << c.vertex;
        EXPECT_EQ(t1, v.point);
        EXPECT_EQ(t2, v.point);
        EXPECT_EQ(bulge, 0);
    }
}

TEST_F(PolylineQueryTest, FilletCornerPutsAnArcVertexBeforeTheMovedCorner)
{
    const double quarter = std::tan(std::numbers::pi / 8);
    KxDbPolyline* open = MakePolyline(kPlineFitBulge, {{0, 0, 0, 0, 0, 1, 0}, {10, 0, 0, 0, 3, 0, 0}, {10, 10}});
    ASSERT_TRUE(open->CanFilletCorner(*open->VertexAt(1)));
    ASSERT_TRUE(open->FilletCorner(*open->VertexAt(1), 2));
    const std::vector<VertexSpec> got = Vertices(*open);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], (VertexSpec{0, 0, 0, 0, 0, 1, 0}));
    EXPECT_POINT_NEAR(CGePoint(got[1].x, got[1].y), 8, 0, 1e-12);
    EXPECT_NEAR(got[1].value, quarter, 1e-12);
    // The widths run on across the arc: it starts with the end width 1 of the segment arriving and
    // ends with the start width 3 of the one leaving.
    EXPECT_EQ(got[1].startWidth, 1);
    EXPECT_EQ(got[1].endWidth, 3);
    EXPECT_POINT_NEAR(CGePoint(got[2].x, got[2].y), 10, 2, 1e-12);
    EXPECT_EQ(got[2].value, 0);
    EXPECT_EQ(got[3], (VertexSpec{10, 10, 0, 0, 0, 0, 0}));

    // The first corner of a closed square: its arc vertex becomes the head.
    KxDbPolyline* square = Square(kPlineFitBulge, 0);
    // The pointer is used again after the fillet: the given vertex itself moves on to (1, 0), and
    // the new arc vertex at (0, 1) goes in front of it.
    KxVertex* first = square->FirstVertex();
    ASSERT_TRUE(square->FilletCorner(*first, 1));
    EXPECT_POINT_NEAR(square->FirstVertex()->point, 0, 1, 1e-12);
    EXPECT_NEAR(square->FirstVertex()->bulge, quarter, 1e-12);
    EXPECT_POINT_NEAR(first->point, 1, 0, 1e-12);
    EXPECT_EQ(square->VertexCount(), 5);
}

TEST_F(PolylineQueryTest, FilletCornerRefusalsChangeNothing)
{
    KxDbPolyline* open = MakePolyline(kPlineFitBulge, {{0, 0}, {10, 0, 0, 0.5, 0, 0, 0}, {10, 10}, {0, 10}});
    const std::vector<VertexSpec> before = Vertices(*open);
    const struct {
        int vertex;
        double radius;
        bool canFillet;
    } cases[] = {
        {0, 2, false}, // open start
        {3, 2, false}, // open end
        {1, 2, false}, // its own segment is an arc
        {2, 2, false}, // the segment arriving is an arc
    };
    // CanFilletCorner and FilletCorner must agree, and a refused fillet may not leave a half-made
    // corner behind, so the whole vertex list is compared afterwards.
    for (const auto& c : cases) {
        EXPECT_EQ(open->CanFilletCorner(*open->VertexAt(c.vertex)), c.canFillet) << c.vertex;
        EXPECT_FALSE(open->FilletCorner(*open->VertexAt(c.vertex), c.radius)) << c.vertex;
    }
    EXPECT_EQ(Vertices(*open), before);

    KxDbPolyline* square = Square(kPlineFitBulge, 0);
    const std::vector<VertexSpec> squareBefore = Vertices(*square);
    // This corner is straight and the square closed, so the radius alone is refused: zero,
    // negative, or 20, whose tangent is longer than the sides of 10.
    for (double radius : {0.0, -1.0, 20.0})
        EXPECT_FALSE(square->FilletCorner(*square->VertexAt(2), radius)) << radius;
    EXPECT_EQ(Vertices(*square), squareBefore);
}

} // namespace
