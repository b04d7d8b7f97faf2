// The kinds' own operations against the real engine: vertex walks, conversions to polylines,
// comparisons, point transformations and the block reference's attributes and links.
#include "app/model/model_fixture.h"

#include "app/model/curve_entities.h"
#include "app/model/dimension_entities.h"
#include "app/model/line_entities.h"
#include "app/model/plane_segment.h"
#include "app/model/symbol_entities.h"
#include "app/model/terrain_entities.h"
#include "app/model/text_entities.h"

#include "platform/core/number_text.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>

namespace {

using model_test::ModelTest;
constexpr double pi = std::numbers::pi;

// The callbacks share the signature TransformPoints expects: old coordinates in, new ones through
// pointers, and 1 for success. This one also writes nz, unlike the three below, so code that calls
// them cannot count on nz being set.
int Identity(double x, double y, double z, double* nx, double* ny, double* nz, int)
{
    *nx = x, *ny = y, *nz = z;
    return 1;
}

int Double(double x, double y, double, double* nx, double* ny, double*, int)
{
    *nx = 2 * x, *ny = 2 * y;
    return 1;
}

int Shift(double x, double y, double, double* nx, double* ny, double*, int)
{
    *nx = x + 100, *ny = y + 200;
    return 1;
}

// A quarter turn counter-clockwise about the origin.
int Turn(double x, double y, double, double* nx, double* ny, double*, int)
{
    *nx = -y, *ny = x;
    return 1;
}

// Adds a 10 by 10 square to the block, counter-clockwise from (x0, y0), and returns a wrapper for
// it. The entity belongs to the block and stays there when the wrapper goes.
cPline Square(KxHandle block, bool closed, double x0 = 0, double y0 = 0)
{
    cPline p;
    p.AddToBlock(block, 0, closed, 0);
    // Only the first pair names its type; the list's element type is deduced from it and the bare
    // braces follow.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
        p.AddVertex(nullptr, x0 + x, y0 + y, 0);
    p.Update(); // the engine measures the polyline when it is updated
    return p;
}

TEST_F(ModelTest, PolylineVertexWalkAndExtents)
{
    cPline closed = Square(modelSpace, true);
    double x = 0, y = 0, z = 0;
    int pathEnd = 0;
    // GetVertex answers the index to ask for next, or -1 past the end. Index 4 of a closed
    // four-vertex polyline gives vertex 0 again and answers 5; on an open one it already answers
    // -1.
    EXPECT_EQ(closed.GetVertex(4, x, y, &z, pathEnd), 5) << "a closed walk ends on its first vertex again";
    EXPECT_EQ(x, 0);
    EXPECT_EQ(closed.GetVertex(5, x, y, &z, pathEnd), -1);
    cPline open = Square(modelSpace, false);
    EXPECT_EQ(open.GetVertex(4, x, y, &z, pathEnd), -1);
    EXPECT_EQ(open.GetVertex(2, x, y, &z, pathEnd), 3);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);

    cPline empty;
    empty.AddToBlock(modelSpace, 0, 0, 0);
    EXPECT_EQ(empty.GetVertex(0, x, y, &z, pathEnd), -1);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    // With no vertex to widen it, the box stays inverted, its minimum at 9e99 and its maximum at
    // -9e99. The answer is still 1, so a caller must look at the box itself to recognise an empty
    // polyline.
    EXPECT_EQ(empty.GetExtents(xmin, ymin, xmax, ymax), 1);
    EXPECT_EQ(xmin, 9e99);
    EXPECT_EQ(xmax, -9e99);
    EXPECT_EQ(closed.GetExtents(xmin, ymin, xmax, ymax), 1);
    EXPECT_EQ(xmax, 10);
    EXPECT_EQ(ymin, 0);

    // Answers the number of vertices shifted, here 4, each going from height 0 to 2.
    EXPECT_EQ(closed.ShiftZ(2), 4);
    EXPECT_EQ(closed.GetVertexZ(3), 2);
    EXPECT_EQ(closed.AllVerticesHaveZ(), 1);
    // A height of 0 counts as no height, so setting all vertices to 0 turns the answer from 1 to
    // 0.
    closed.SetZ(0);
    EXPECT_EQ(closed.AllVerticesHaveZ(), 0);

    // The first call repeats the starting vertex at the end, taking the count from 4 to 5. A
    // second call finds the ends already together and adds nothing, and an open polyline is left
    // at 4.
    closed.CloseWithVertex();
    EXPECT_EQ(closed.GetVertexCount(), 5);
    closed.CloseWithVertex();
    EXPECT_EQ(closed.GetVertexCount(), 5);
    open.CloseWithVertex();
    EXPECT_EQ(open.GetVertexCount(), 4);
}

TEST_F(ModelTest, LinesConvertToPolylinesAndCompareUpToAnOffset)
{
    cLine line(EngineApi::kxBlockAddLine(modelSpace, 1, 2, 11, 2));
    double x = 0, y = 0;
    int pathEnd = 0;
    // A caller that needs no height may pass a null z pointer.
    EXPECT_EQ(line.GetVertex(0, x, y, nullptr, pathEnd), 1);
    EXPECT_EQ(x, 1);

    cLine reversed(EngineApi::kxBlockAddLine(modelSpace, 11, 2, 1, 2));
    double dx = 0, dy = 0;
    // The fourth argument allows the ends to be swapped to find a match. The swap is made on the
    // other entity and is not undone, so the comparison can modify its argument.
    EXPECT_EQ(line.MatchWithOffset(reversed.GetHandle(), dx, dy, 1, 0.01), 1.0);
    EXPECT_EQ(reversed.GetStartX(), 1) << "the other line is left with its ends swapped";
    cLine moved(EngineApi::kxBlockAddLine(modelSpace, 4, 6, 14, 6));
    // The offset runs from this line to the other: 4 - 1 = 3 and 6 - 2 = 4.
    EXPECT_EQ(line.MatchWithOffset(moved.GetHandle(), dx, dy, 0, 0.01), 1.0);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 4);
    cLine longer(EngineApi::kxBlockAddLine(modelSpace, 0, 0, 20, 0));
    // A length of 20 against 10 gives -3, the answer for a size that differs, where SameSize gives
    // a plain 0.
    EXPECT_EQ(line.MatchWithOffset(longer.GetHandle(), dx, dy, 0, 0.01), -3.0);
    EXPECT_EQ(line.SameSize(longer.GetHandle(), 0.01), 0);
    EXPECT_EQ(line.SameSize(moved.GetHandle(), 0.01), 1);

    line.SetColor(u"1");
    // The colour goes over to the new polyline and the line is erased. The wrapper keeps the
    // erased line's handle, so the returned handle is the one to carry on with.
    const KxHandle polyline = line.ToPolyline();
    cPline converted(polyline);
    EXPECT_EQ(converted.GetVertexCount(), 2);
    EXPECT_EQ(converted.GetVertexX(1), 11);
    EXPECT_EQ(converted.GetColor(), u"1");
    EXPECT_TRUE(line.IsErased());
}

TEST_F(ModelTest, PolylinesCompareUpToAnOffsetAndInReverse)
{
    cPline a = Square(modelSpace, false);
    cPline shifted = Square(modelSpace, false, 10, 5);
    double dx = 0, dy = 0;
    EXPECT_EQ(a.MatchWithOffset(shifted.GetHandle(), dx, dy, 0, 0.01), 1.0);
    EXPECT_EQ(dx, 10);
    EXPECT_EQ(dy, 5);
    // Even an exact copy fails with a zero tolerance, because a difference of 0 is not less than
    // 0; callers need a positive tolerance.
    EXPECT_EQ(a.MatchWithOffset(shifted.GetHandle(), dx, dy, 0, 0), -4.0) << "the first-vertex test is strict";

    cPline reversed = Square(modelSpace, false);
    reversed.Reverse();
    reversed.Update();
    EXPECT_EQ(a.MatchWithOffset(reversed.GetHandle(), dx, dy, 1, 0.01), -4.0);
    // Both values still hold what the earlier comparisons left in them. They are cleared before
    // the second try, which then matches.
    dx = dy = 0;
    EXPECT_EQ(a.MatchWithOffset(reversed.GetHandle(), dx, dy, 1, 0.01), 1.0);
    EXPECT_EQ(reversed.GetVertexX(1), 10) << "the other polyline stays reversed";
    // Size is compared without regard to position, so the shift by (10, 5) does not matter.
    EXPECT_EQ(a.SameSize(shifted.GetHandle(), 0.01), 1);
    cLine line(EngineApi::kxBlockAddLine(modelSpace, 0, 0, 1, 0));
    // Entities of different kinds are turned down with -1 before any geometry is compared.
    EXPECT_EQ(a.MatchWithOffset(line.GetHandle(), dx, dy, 0, 0.01), -1.0);
}

TEST_F(ModelTest, SplittingPathsMakesOneClosedPolylinePerPath)
{
    cPline source;
    source.AddToBlock(modelSpace, 0, 1, 0);
    // One polyline holds two squares of side 4, the second 10 to the right: vertices 0 to 3, then
    // 4 to 7.
    for (int k = 0; k < 2; ++k)
        for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 4.0}, {0.0, 4.0}})
            source.AddVertex(nullptr, x + 10 * k, y, 0);
    // The mark sits on the last vertex of each path, so the two paths end at indices 3 and 7.
    source.SetVertexPathEnd(3, true);
    source.SetVertexPathEnd(7, true);
    source.SetColor(u"3");
    source.Update();
    // Kept because SplitPaths moves the wrapper on to another entity, after which the source can
    // be reached only through this handle.
    const KxHandle original = source.GetHandle();
    ASSERT_EQ(source.GetProp3303(), 2);

    std::vector<gPolyline*> rings;
    ASSERT_EQ(cPline::ToNodeLists(original, rings), 2);
    EXPECT_EQ(rings[0]->Count(), 4);
    // Each list numbers its nodes from 0, so node 3 of the second ring is source vertex 7, at x =
    // 0 + 10.
    EXPECT_EQ(rings[1]->Get(3)->x, 10);
    // The lists are allocated for the caller, who has to delete them.
    for (gPolyline* ring : rings)
        delete ring;

    source.SplitPaths();
    EXPECT_TRUE(cEnt(original).IsErased());
    // The block's listing still includes erased entities, so the source has to be filtered out to
    // leave the two pieces.
    std::vector<KxHandle> pieces;
    for (KxHandle e : Entities(modelSpace))
        if (!cEnt(e).IsErased())
            pieces.push_back(e);
    ASSERT_EQ(pieces.size(), 2u);
    // After the split the wrapper stands for the last piece made, not for the source.
    EXPECT_EQ(source.GetHandle(), pieces[1]);
    for (size_t k = 0; k < 2; ++k) {
        cPline piece(pieces[k]);
        // The engine measures a polyline on update, so this has to come before the area is read.
        piece.Update();
        EXPECT_TRUE(piece.IsClosed());
        // At least four rather than exactly four, which leaves room for a repeated closing vertex.
        EXPECT_GE(piece.GetVertexCount(), 4);
        for (int i = 0; i < 4; ++i) {
            // Vertices 1 and 2 are the right-hand corners: for the second piece, vertex 2 is at 4
            // + 10 = 14.
            EXPECT_EQ(piece.GetVertexX(i), (i == 1 || i == 2 ? 4 : 0) + 10.0 * k) << k << " " << i;
            EXPECT_EQ(piece.GetVertexY(i), i >= 2 ? 4 : 0) << k << " " << i;
        }
        EXPECT_EQ(piece.GetColor(), u"3");
        EXPECT_NEAR(piece.Area(), 16, 1e-9);
    }

    cPline open = Square(modelSpace, false);
    // A polyline with no path marks yields no lists at all, not one list of its vertices.
    EXPECT_EQ(cPline::ToNodeLists(open.GetHandle(), rings), 0);
}

TEST_F(ModelTest, NearestSegmentAndExplosionIntoSegments)
{
    cPline p = Square(modelSpace, false);
    double fx = 0, fy = 0;
    // The last argument is the greatest distance allowed. (4, -1) has its foot at (4, 0) on side
    // 0, at distance 1. (11, 6) is 1 away from side 1, and (4, 50) is 40 from the top side, beyond
    // the limit of 5.
    EXPECT_EQ(p.NearestSegment(fx, fy, 4, -1, 5), 0);
    EXPECT_EQ(fx, 4);
    EXPECT_EQ(fy, 0);
    EXPECT_EQ(p.NearestSegment(fx, fy, 11, 6, 5), 1);
    EXPECT_EQ(p.NearestSegment(fx, fy, 4, 50, 5), -1);
    // Behind the first vertex: no segment holds the foot.
    EXPECT_EQ(p.NearestSegment(fx, fy, -3, -1, 5), -1);

    cPoint near;
    near.Create(modelSpace, 4, 0.5, 0);
    double distance = 0;
    // The point's insertion (4, 0.5) lies half a unit above the bottom side, within the limit of
    // 1; the distance comes back through the reference.
    EXPECT_EQ(p.IsNearInsertion(near.GetHandle(), distance, 1), 1);
    EXPECT_DOUBLE_EQ(distance, 0.5);

    p.ExplodeToSegments(nullptr, true);
    EXPECT_TRUE(p.IsErased());
    int segments = 0;
    for (KxHandle e : Entities(modelSpace))
        if (EntityTypeOf(e) == kxEntPolyline && !cEnt(e).IsErased()) {
            EXPECT_EQ(cPline(e).GetVertexCount(), 2);
            ++segments;
        }
    // An open polyline of four vertices has three sides, each now a two-vertex polyline of its
    // own.
    EXPECT_EQ(segments, 3);

    cPline widths;
    widths.AddToBlock(modelSpace, 0, 0, 0);
    // The last two arguments give the segment's widths: 1 for the first segment and 2 for the
    // second. That difference makes the explosion refuse, and the source survives.
    widths.AddVertex2(nullptr, 0, 0, 0, 0, 1, 1);
    widths.AddVertex2(nullptr, 5, 0, 0, 0, 2, 2);
    widths.AddVertex(nullptr, 9, 0, 0);
    widths.ExplodeToSegments(nullptr, true);
    EXPECT_FALSE(widths.IsErased()) << "segments of different widths are left alone";
}

TEST_F(ModelTest, CurvedKindsBecomePolylinesWithTheirExtents)
{
    cCercle circle(EngineApi::kxBlockAddCircle(modelSpace, 10, 20, 5, 0));
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    circle.GetExtents(xmin, ymin, xmax, ymax);
    // Centre plus and minus the radius: 10 - 5, 20 - 5, 10 + 5 and 20 + 5.
    EXPECT_EQ(std::vector<double>({xmin, ymin, xmax, ymax}), std::vector<double>({5, 15, 15, 25}));
    cPline fromCircle(circle.ToPolyline());
    EXPECT_TRUE(circle.IsErased());
    EXPECT_TRUE(fromCircle.IsClosed());
    // The circle becomes two half circles between its leftmost and rightmost points, x = 5 and x =
    // 15. A bulge is the tangent of a quarter of the arc's angle, so a half turn gives 1, and the
    // minus sign means clockwise.
    ASSERT_EQ(fromCircle.GetVertexCount(), 2);
    EXPECT_EQ(fromCircle.GetVertexX(0), 5);
    EXPECT_EQ(fromCircle.GetVertexX(1), 15);
    EXPECT_NEAR(EngineApi::kxPropGetFloat(EngineApi::kxPlineGetVer(fromCircle.GetHandle(), 0), kxPropVertexBulge), -1,
                1e-12);

    struct ArcCase {
        double total, bulge;
    };
    // The expected bulge is tan(total / 4): a quarter turn gives tan(pi / 8), about 0.414. Three
    // quarters clockwise give -tan(3 pi / 8), about -2.414, written here with square roots. The
    // second case checks that sign and size hold beyond a half circle.
    for (const ArcCase c :
         {ArcCase{pi / 2, std::tan(pi / 8)}, ArcCase{-3 * pi / 2, -(1 + std::sqrt(0.5)) / std::sqrt(0.5)}}) {
        cArc arc(EngineApi::kxBlockAddArc(modelSpace, 0, 0, 1, c.total > 0 ? 0 : pi / 2, c.total));
        ASSERT_NEAR(arc.GetTotalAngle(), c.total, 1e-9);
        cPline fromArc(arc.ToPolyline());
        EXPECT_NEAR(EngineApi::kxPropGetFloat(EngineApi::kxPlineGetVer(fromArc.GetHandle(), 0), kxPropVertexBulge),
                    c.bulge, 1e-9)
            << c.total;
        // With radius 1 the arc's length equals its angle, so this checks that the polyline really
        // follows the same arc.
        EXPECT_NEAR(fromArc.Length(), std::fabs(c.total), 1e-6) << c.total;
    }

    cArc quarter(EngineApi::kxBlockAddArc(modelSpace, 0, 0, 1, 0, pi / 2));
    // The box of the first-quadrant arc runs from its end (0, 1) to its start (1, 0). Asking for
    // it must not use up the arc as ToPolyline would.
    quarter.GetExtents(xmin, ymin, xmax, ymax);
    EXPECT_NEAR(xmin, 0, 1e-9);
    EXPECT_NEAR(xmax, 1, 1e-9);
    EXPECT_NEAR(ymax, 1, 1e-9);
    EXPECT_FALSE(quarter.IsErased());

    cRect rect;
    // The rectangle is placed by its centre. Turned by a quarter, its 4 by 2 sides swap
    // directions, so it reaches 1 to each side and 2 up and down.
    rect.Create(modelSpace, 0, 0, 0, 4, 2, pi / 2);
    rect.GetExtents(xmin, ymin, xmax, ymax);
    EXPECT_NEAR(xmin, -1, 1e-9);
    EXPECT_NEAR(ymin, -2, 1e-9);
    EXPECT_NEAR(xmax, 1, 1e-9);
    EXPECT_NEAR(ymax, 2, 1e-9);
    EXPECT_FALSE(rect.IsErased());
    cPline fromRect(rect.ToPolyline());
    fromRect.Update();
    EXPECT_EQ(fromRect.GetVertexCount(), 4);
    EXPECT_NEAR(fromRect.Area(), 8, 1e-9);
    double px = 0, py = 0;
    fromRect.GetExtents(px, py, xmax, ymax);
    EXPECT_NEAR(px, -1, 1e-9);
    EXPECT_NEAR(ymax, 2, 1e-9);

    cCercle a(EngineApi::kxBlockAddCircle(modelSpace, 0, 0, 5, 0));
    cCercle b(EngineApi::kxBlockAddCircle(modelSpace, 3, 3, 4.5, 0));
    double dx = 0, dy = 0;
    // The radii 5 and 4.5 differ by 0.5: too much for a tolerance of 0.1, accepted with 1. The
    // centres' distance plays no part, since it is reported as the offset.
    EXPECT_EQ(a.SameSize(b.GetHandle(), 0.1), 0);
    EXPECT_EQ(a.MatchWithOffset(b.GetHandle(), dx, dy, 0, 0.1), -3.0);
    EXPECT_EQ(a.MatchWithOffset(b.GetHandle(), dx, dy, 0, 1), 1.0);
}

TEST_F(ModelTest, PointTransformationsCarryRotationsAndScales)
{
    cText text;
    text.Create(modelSpace, u"Cote", 1, 1);
    text.SetAngle(3);
    // A transformation that moves nothing must leave the angle alone; rebuilding it from
    // transformed points could otherwise make it drift.
    EXPECT_NE(text.TransformPoints(Identity), 0);
    EXPECT_NEAR(text.GetAngle(), 3, 1e-9);
    text.TransformPoints(Turn);
    EXPECT_NEAR(text.GetX(), -1, 1e-9);
    // Angles are compared modulo a full turn: 3 + pi / 2 may come back as that value or less 2 pi,
    // and remainder maps both to 0.
    EXPECT_NEAR(std::remainder(text.GetAngle() - (3 + pi / 2), 2 * pi), 0, 1e-9);

    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    cText upright(EngineApi::kxBlockAddText2(modelSpace, u"AB", 5, 6, 0, 2, 1, 0, 0));
    upright.GetExtents(xmin, ymin, xmax, ymax);
    EXPECT_NEAR(xmin, upright.GetBoxX(), 1e-9) << "the box starts at the baseline's start";
    EXPECT_NEAR(ymin, upright.GetBoxY(), 1e-9);
    EXPECT_NEAR(xmax, upright.GetBoxX() + upright.GetTextWidth(), 1e-9);
    EXPECT_NEAR(ymax, upright.GetBoxY() + 2, 1e-9);
    // Turned by a quarter, the text runs upwards and its height of 2 points to the left. The box
    // therefore lies left of the baseline, and the text width becomes its vertical extent.
    cText turned(EngineApi::kxBlockAddText2(modelSpace, u"AB", 5, 6, 0, 2, 1, pi / 2, 0));
    ASSERT_EQ(turned.GetExtents(xmin, ymin, xmax, ymax), 1);
    EXPECT_NEAR(xmin, turned.GetBoxX() - 2, 1e-9);
    EXPECT_NEAR(xmax, turned.GetBoxX(), 1e-9);
    EXPECT_NEAR(ymin, turned.GetBoxY(), 1e-9);
    EXPECT_NEAR(ymax, turned.GetBoxY() + turned.GetTextWidth(), 1e-9);

    cMText mtext(EngineApi::kxBlockAddMText(modelSpace, u"M", 1, 2, 10, 0, 0, 1.5, 1));
    mtext.TransformPoints(Double);
    // The scale is drawn from the transformed points, so doubling coordinates takes the height
    // from 1.5 to 3 as well as moving x from 1 to 2.
    EXPECT_NEAR(mtext.GetCharHeight(), 3, 1e-9);
    EXPECT_NEAR(mtext.GetX(), 2, 1e-9);
    EXPECT_NEAR(EngineApi::kxPropGetFloat(mtext.GetHandle(), kxPropMTextWidthFactor), 2, 1e-9);

    cXline ray(EngineApi::kxBlockAddXline(modelSpace, 1, 1, pi, 1));
    ray.TransformPoints(Identity);
    // The direction is a vector and not a second point: an angle of pi from (1, 1) gives cos(pi) =
    // -1, where a point one unit away would have x = 0.
    EXPECT_NEAR(ray.GetDirX(), -1, 1e-9);
    EXPECT_TRUE(ray.IsRay());

    cDimRot dim(EngineApi::kxBlockAddDimRot(modelSpace, 0, 0, 10, 0, 5, 3, 0, u""));
    dim.TransformPoints(Turn);
    // The rotation has to turn with the measured points: the second one goes from (10, 0) to (0,
    // 10), and a rotation left at 0 would measure nothing between them.
    EXPECT_NEAR(std::remainder(dim.GetRotation() - pi / 2, 2 * pi), 0, 1e-9);
    double x = 0, y = 0, z = 0;
    int pathEnd = 0;
    dim.GetVertex(1, x, y, &z, pathEnd);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 10, 1e-9);

    cLeader leader(EngineApi::kxBlockAddLeader(modelSpace, u"N", 5, 5, 1, 0, 0, 0, 0));
    // Read before the move, because the engine chooses the knee's place and only its displacement
    // can be predicted.
    double third = EngineApi::kxPropGetFloat(leader.GetHandle(), kxPropLeaderKneeX);
    leader.TransformPoints(Shift);
    EXPECT_NEAR(leader.GetTextX(), 105, 1e-9);
    EXPECT_NEAR(leader.GetOriginY(), 200, 1e-9);
    // The wrapper moves the text and the origin only; the engine lays the knee out again from them.
    EXPECT_NEAR(EngineApi::kxPropGetFloat(leader.GetHandle(), kxPropLeaderKneeX), third + 100, 1e-9);

    cTin tin(EngineApi::kxBlockAddTIN(modelSpace));
    EngineApi::kxTinAddPoint(tin.GetHandle(), 0, 0, 0, 1);
    EngineApi::kxTinAddPoint(tin.GetHandle(), 0, 10, 0, 2);
    EngineApi::kxTinAddPoint(tin.GetHandle(), 0, 0, 10, 3);
    EXPECT_EQ(tin.GetVertex(3, x, y, &z, pathEnd), -1);
    tin.TransformPoints(Shift);
    // Shift leaves nz unwritten, yet the height 3 is kept, while (0, 10) becomes (100, 210).
    EXPECT_EQ(tin.GetVertex(2, x, y, &z, pathEnd), 3);
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({100, 210, 3}));
    // Setting the index just past the last point appends one, so the count goes from 3 to 4; an
    // index further out changes nothing. Both calls answer -1, so only the count tells them apart.
    EXPECT_EQ(tin.SetVertex(3, 0, 7, 7, 7), -1);
    EXPECT_EQ(tin.GetPointCount(), 4);
    EXPECT_EQ(tin.SetVertex(5, 0, 7, 7, 7), -1);
    EXPECT_EQ(tin.GetPointCount(), 4);

    cEllipse ellipse(EngineApi::kxBlockAddEllipse(modelSpace, 1, 1, 4, 2, 0, 0, 2 * pi));
    EXPECT_EQ(ellipse.TransformPoints(Shift), 1);
    EXPECT_NEAR(ellipse.GetCenterX(), 101, 1e-9);
    EXPECT_NEAR(ellipse.GetCenterY(), 201, 1e-9);
    EXPECT_NEAR(ellipse.GetRadius1(), 4, 1e-9) << "a shift neither turns nor scales";
    EXPECT_NEAR(ellipse.GetRadius2(), 2, 1e-9);

    cHatch hatch;
    hatch.Create(modelSpace, u"", u"SOLID", 1, 0);
    // The boundary is built in a fixed order: start it, add a loop's points, end that loop, repeat
    // for the next one, then end the boundary.
    EngineApi::kxHatchBoundStart(hatch.GetHandle());
    for (auto [px, py] : {std::pair{0, 0}, {4, 0}, {4, 4}, {0, 4}})
        EngineApi::kxHatchBoundPoint(hatch.GetHandle(), px, py);
    hatch.EndLoop();
    for (auto [px, py] : {std::pair{1, 1}, {2, 1}, {2, 2}})
        EngineApi::kxHatchBoundPoint(hatch.GetHandle(), px, py);
    hatch.EndLoop();
    hatch.EndBoundary();
    // The hatch itself moves, loop by loop; no other is made.
    const size_t entities = Entities(modelSpace).size();
    const std::u16string pattern = hatch.GetSecondText();
    EXPECT_EQ(hatch.TransformPoints(Shift), 1);
    EXPECT_EQ(Entities(modelSpace).size(), entities);
    EXPECT_EQ(hatch.GetLoopSize(0), 4);
    EXPECT_EQ(hatch.GetLoopSize(1), 3);
    // Vertex indices run on across the loops: after the four of the first, index 4 is the second
    // loop's first point, (1, 1) moved to (101, 201).
    EXPECT_EQ(hatch.GetVertex(4, x, y, &z, pathEnd), 5);
    EXPECT_EQ(x, 101);
    EXPECT_EQ(y, 201);
    EXPECT_EQ(hatch.GetSecondText(), pattern);
}

TEST_F(ModelTest, BlockReferencesListTheirAttributesAndUnlinkTheirLinks)
{
    const KxHandle bare = EngineApi::kxDrwAddBlock(drawing, u"NU", 0, 0);
    EngineApi::kxBlockAddCircle(bare, 0, 0, 1, 0);
    cBlockRef plain;
    plain.Create(modelSpace, bare, 0, 0, 0, 1, 0);
    // A block without attributes gives a single blank, so a caller cannot test for an empty
    // string.
    EXPECT_EQ(plain.GetAttributeValues(), u" ");

    const KxHandle symbol = EngineApi::kxDrwAddBlock(drawing, u"BORNE", 0, 0);
    EngineApi::kxBlockAddCircle(symbol, 0, 0, 1, 0);
    EngineApi::kxBlockAddAttDef(symbol, 0, u"NUM", u"Numero", u"12", 0, 0, 0, 1, 1, 0, 0);
    EngineApi::kxBlockAddAttDef(symbol, 0, u"ALT", u"Altitude", u"", 0, 0, 0, 1, 1, 0, 0);
    cBlockRef reference;
    reference.Create(modelSpace, symbol, 2, 3, 0, 1, 0);
    // Each value is followed by a bar, even an empty one: "12" and "" become "12||", which keeps
    // the values in step with the definitions.
    EXPECT_EQ(reference.GetAttributeValues(), u"12||");
    TaggedLines lines;
    EXPECT_EQ(reference.ListAttributes(lines), 2);
    ASSERT_EQ(lines.size(), 2u);
    // Each line pairs a text with the attribute's handle. The text joins tag, prompt, value and
    // style name with bars and ends with a blank.
    EXPECT_EQ(lines[0].first, u"NUM|Numero|12|" + cAtt(lines[0].second).GetStyleName() + u" ");
    cAtt attribute(lines[0].second);
    EXPECT_EQ(attribute.GetTag(), u"NUM");
    EXPECT_EQ(attribute.GetValue(), u"12");

    cBlockRef moved;
    moved.Create(modelSpace, symbol, 5, 7, 0, 1, 0);
    double dx = 0, dy = 0;
    EXPECT_EQ(reference.MatchWithOffset(moved.GetHandle(), dx, dy, 0, 0.01), 1.0);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 4);
    cBlockRef turned;
    turned.Create(modelSpace, symbol, 2, 3, 0, 1, 0.1);
    // The insertion points coincide and only the angle differs, by 0.1, which is enough to refuse
    // the match with -3.
    EXPECT_EQ(reference.MatchWithOffset(turned.GetHandle(), dx, dy, 0, 0.01), -3.0);
    double x = 0, y = 0, z = 9;
    int pathEnd = 0;
    // A reference has one vertex, its insertion point, so index 1 is already past the end.
    EXPECT_EQ(reference.GetVertex(1, x, y, &z, pathEnd), -1);
    EXPECT_EQ(reference.GetVertex(0, x, y, &z, pathEnd), 1);
    EXPECT_EQ(z, 0);

    // The first reference links the other two; unlinking clears their links to it.
    moved.SetXDataValue(u"SCO", u"x");
    turned.SetXDataValue(u"SCO", u"x");
    // Two ids are mixed with pieces that name no entity, 0 and x, which the walk over the links
    // must step over.
    const std::u16string links =
        platform::FormatInteger(moved.GetId()) + u"|0|x|" + platform::FormatInteger(turned.GetId());
    reference.SetXDataValue(u"SCO", links);
    // For a block reference this call does not split anything: it clears the links held by the
    // entities it refers to and keeps its own list, so the erasing below still finds them.
    reference.SplitPaths();
    EXPECT_EQ(moved.GetXDataValue(u"SCO"), u"");
    EXPECT_EQ(turned.GetXDataValue(u"SCO"), u"");
    EXPECT_EQ(reference.GetXDataValue(u"SCO"), links);

    // Links that run in a circle are erased once each.
    moved.SetXDataValue(u"SCO", platform::FormatInteger(reference.GetId()));
    // The links now lead from the reference to moved and back again, so the walk must not follow
    // an entity twice or it would never end.
    reference.EraseLinked(1);
    EXPECT_TRUE(reference.IsErased());
    EXPECT_TRUE(moved.IsErased());
    EXPECT_TRUE(turned.IsErased());
}

TEST_F(ModelTest, ConversionsKeepCirclesAndReplaceArcsAndRectanglesByPolylines)
{
    cCercle circle(EngineApi::kxBlockAddCircle(modelSpace, 0, 0, 5, 0));
    cArc arc(EngineApi::kxBlockAddArc(modelSpace, 0, 0, 1, 0, pi / 2));
    cRect rect;
    rect.Create(modelSpace, 0, 0, 0, 4, 2, 0);
    // New entities are listed after the existing ones, so this count is the index at which the
    // replacements begin.
    const int before = int(Entities(modelSpace).size());
    // The order matters below: the arc is converted before the rectangle, so its polyline comes
    // first among the new ones.
    for (cEnt* e : std::initializer_list<cEnt*>{&circle, &arc, &rect})
        e->TransformPoints(Shift);
    EXPECT_FALSE(circle.IsErased()) << "a circle stays one";
    EXPECT_EQ(std::vector<double>({circle.GetX(), circle.GetY(), circle.GetRadius()}),
              std::vector<double>({100, 200, 5}));
    EXPECT_TRUE(arc.IsErased());
    EXPECT_TRUE(rect.IsErased());

    std::vector<cPline> made;
    const auto all = Entities(modelSpace);
    for (size_t k = before; k < all.size(); ++k)
        if (!cEnt(all[k]).IsErased())
            made.emplace_back(all[k]);
    ASSERT_EQ(made.size(), 2u);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    EXPECT_EQ(made[0].GetVertexCount(), 2);
    // The arc's start (1, 0) moves to (101, 200) and its end (0, 1) to (100, 201).
    EXPECT_NEAR(made[0].GetVertexX(0), 101, 1e-9);
    EXPECT_NEAR(made[0].GetVertexY(1), 201, 1e-9);
    EXPECT_NEAR(EngineApi::kxPropGetFloat(EngineApi::kxPlineGetVer(made[0].GetHandle(), 0), kxPropVertexBulge),
                std::tan(pi / 8), 1e-9)
        << "the bulge stays";
    made[1].GetExtents(xmin, ymin, xmax, ymax);
    // The 4 by 2 rectangle about the origin, from (-2, -1) to (2, 1), is carried by (100, 200).
    EXPECT_EQ(std::vector<double>({xmin, ymin, xmax, ymax}), std::vector<double>({98, 199, 102, 201}));
}

TEST_F(ModelTest, AttributesAndGeometryCopiedBetweenEntities)
{
    cWText target(EngineApi::kxBlockAddTextWin(modelSpace, u"A", 0, 0));
    cWText source(EngineApi::kxBlockAddTextWin(modelSpace, u"B", 5, 5));
    source.SetHeight(3.5);
    source.SetColor(u"2");
    cText single;
    single.Create(modelSpace, u"C", 1, 1);
    single.SetColor(u"5");
    // A source of another kind is ignored without any error, so the target keeps its own colour.
    target.CopyAttributesFrom(single.GetHandle());
    EXPECT_NE(target.GetColor(), u"5") << "only another window-font text gives its attributes";
    target.CopyAttributesFrom(source.GetHandle());
    EXPECT_EQ(target.GetColor(), u"2");
    EXPECT_DOUBLE_EQ(target.GetHeight(), 3.5);

    cArc filled(EngineApi::kxBlockAddArc(modelSpace, 0, 0, 2, 0, pi));
    filled.SetFilled(true);
    filled.SetSector(true);
    cArc plain(EngineApi::kxBlockAddArc(modelSpace, 9, 9, 1, 0, pi / 2));
    // What is copied is the filled and sector settings. The radius stays 1, although the source
    // has 2.
    plain.CopyGeometryFrom(filled.GetHandle());
    EXPECT_TRUE(plain.IsFilled());
    EXPECT_TRUE(plain.IsSector());
    EXPECT_DOUBLE_EQ(plain.GetRadius(), 1);

    // A reference copied from another drawing refers to this drawing's block of the same name.
    const KxHandle here = EngineApi::kxDrwAddBlock(drawing, u"BORNE", 0, 0);
    EngineApi::kxBlockAddPoint(here, 0, 0);
    const KxHandle other = EngineApi::kxCreateDrawing();
    // Spelled in lower case on purpose: the block is matched by name without regard to case, and
    // BORNE in this drawing must be found.
    const KxHandle there = EngineApi::kxDrwAddBlock(other, u"borne", 0, 0);
    EngineApi::kxBlockAddPoint(there, 0, 0);
    const KxHandle otherSpace = EngineApi::kxDrwGetFirstObject(other, kxRecordBlock);
    cBlockRef foreign;
    foreign.Create(otherSpace, there, 0, 0, 0, 1, 0);
    const KxHandle lone = EngineApi::kxDrwAddBlock(drawing, u"SEUL", 0, 0);
    EngineApi::kxBlockAddPoint(lone, 0, 0);
    cBlockRef local;
    local.Create(modelSpace, lone, 0, 0, 0, 1, 0);
    local.CopyGeometryFrom(foreign.GetHandle());
    // A reference cannot point to a block of another drawing, so the foreign block's handle is
    // exchanged for the local one with the same name.
    EXPECT_EQ(local.GetRefBlock(), here);
    // This drawing was created here and is deleted last, because the foreign reference and its
    // block live in it.
    EngineApi::kxDeleteDrawing(other);
}

TEST_F(ModelTest, SharedWrappersFollowTheirHandle)
{
    const KxHandle point = EngineApi::kxBlockAddPoint(modelSpace, 4, 5);
    // Points the kind's shared wrapper at this entity. Another call for the same kind would
    // redirect it, so code that needs the entity for longer should hold a wrapper of its own, as
    // here.
    const cEnt plain = RebindStaticWrapper(point);
    EXPECT_EQ(plain.GetHandle(), point);
    ASSERT_NE(StaticWrapper(107), nullptr);
    EXPECT_EQ(StaticWrapper(107)->GetHandle(), point);
    EXPECT_EQ(dynamic_cast<cPoint*>(StaticWrapper(107))->GetX(), 4);

    cMline mline(EngineApi::kxBlockAddMline(modelSpace, 0, 0));
    RebindStaticWrapper(mline.GetHandle());
    EXPECT_EQ(StaticWrapper(127)->GetHandle(), nullptr) << "the multiline's shared wrapper is never rebound";
}

} // namespace
