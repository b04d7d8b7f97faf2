// Polylines taken apart into lines and arcs, straight polylines and one polyline per path.
#include "database/exploded_copy.h"
#include "entities/arc.h"
#include "entities/line.h"
#include "entities/polyline.h"

#include "foundation/engine_options.h"
#include "foundation/ge_vertex_list.h"

#include "polyline_test_support.h"

#include <vector>

namespace {

using namespace kx;
using polyline_test_support::VertexSpec;

// Wraps the explode call with the checks shared by the tests that go through it, and reduces the
// pieces to their kinds for easy comparison.
class PolylineExplodeTest : public polyline_test_support::PolylineFixture {
protected:
    // The pieces the explode made, in order, each checked to carry the source's colour and not its
    // selection mark.
    std::vector<KxDbEntity*> Explode(KxDbPolyline& source)
    {
        // Gives the source a colour the pieces must take over and a selection mark they must not.
        source.SetColor(5);
        source.SetFlagBits(kEntFlagSelected, true);
        const int before = block->CountEnts();
        int count = -1;
        KxDbEntity* first = nullptr;
        EXPECT_TRUE(source.Explode(&count, &first));
        std::vector<KxDbEntity*> pieces;
        // The pieces are neighbours in the block, starting with the first one made. The loop stops
        // at the reported count, so entities further on are not taken for pieces.
        for (KxDbEntity* e = first; e && int(pieces.size()) < count; e = e->NextEntity()) {
            EXPECT_EQ(e->Color(), 5u);
            EXPECT_FALSE(e->IsSelected());
            pieces.push_back(e);
        }
        EXPECT_EQ(int(pieces.size()), count);
        // The count grows by the full number of pieces, so exploding leaves the source itself in
        // the block.
        EXPECT_EQ(block->CountEnts(), before + count);
        return pieces;
    }

    static std::vector<int> Kinds(const std::vector<KxDbEntity*>& pieces)
    {
        std::vector<int> kinds;
        for (const KxDbEntity* e : pieces)
            kinds.push_back(e->TypeCode());
        return kinds;
    }
};

TEST_F(PolylineExplodeTest, LinesAndArcsBecomeOneEntityPerSegment)
{
    EXPECT_EQ(Kinds(Explode(*Square(kPlineFitBulge, 0))), (std::vector<int>{kEntLine, kEntLine, kEntLine, kEntLine}));
    KxDbPolyline* bulged = Square(kPlineFitBulge, 0);
    // The bulge sits at the segment's start, so the side from (10, 0) to (10, 10) becomes a half
    // circle about its middle, (10, 5), with radius 5.
    bulged->VertexAt(1)->bulge = 1;
    const std::vector<KxDbEntity*> pieces = Explode(*bulged);
    ASSERT_EQ(Kinds(pieces), (std::vector<int>{kEntLine, kEntArc, kEntLine, kEntLine}));
    const auto* arc = static_cast<const KxDbArc*>(pieces[1]);
    EXPECT_POINT_NEAR(arc->center, 10, 5, 1e-12);
    EXPECT_NEAR(arc->radius, 5, 1e-12);
    // A closed polyline has one segment more than its vertices show: the last piece runs from the
    // last vertex back to the first.
    const auto* closing = static_cast<const KxDbLine*>(pieces[3]);
    EXPECT_POINT_NEAR(closing->Start(), 0, 10, 0);
    EXPECT_POINT_NEAR(closing->End(), 0, 0, 0);
    // A polyline without vertices is no failure: the explode succeeds and makes nothing.
    EXPECT_TRUE(Explode(*NewPolyline(*block)).empty());
}

TEST_F(PolylineExplodeTest, FittedCurveBecomesAStraightPolylineThroughItsDrawnPath)
{
    // Set before the path is taken, because the drawn path and the explode must divide the curve
    // alike for their points to match.
    CurrentOptions().splineSegments = 4;
    for (bool closed : {false, true}) {
        KxDbPolyline* curve = Square(kPlineFitCubic, 0, closed);
        curve->constWidth = 1;
        // The constant width is there to be lost: the flags expected below hold the closed bit or
        // nothing.
        curve->plineFlags |= kPlineConstWidth;
        CGeVertexList drawn;
        ASSERT_TRUE(curve->GetGePath(drawn));
        const std::vector<KxDbEntity*> pieces = Explode(*curve);
        ASSERT_EQ(Kinds(pieces), (std::vector<int>{kEntPolyline})) << closed;
        const auto* straight = static_cast<const KxDbPolyline*>(pieces[0]);
        EXPECT_EQ(straight->fitType, kPlineFitBulge);
        EXPECT_EQ(straight->plineFlags, closed ? kPlineClosed : 0u);
        // A closed path repeats its first point; the closed polyline does not.
        ASSERT_EQ(straight->VertexCount(), int(drawn.Count()) - (closed ? 1 : 0)) << closed;
        uint32_t k = 0;
        for (const KxVertex* v = straight->FirstVertex(); v; v = v->NextVertex(), ++k) {
            CGePoint expected;
            ASSERT_TRUE(drawn.GetPoint(k, expected));
            EXPECT_EQ(v->point, expected) << k;
            EXPECT_EQ(v->bulge, 0);
        }
    }
}

// Here the pieces are single lines rather than one straight polyline, because the curve goes
// through KxExplodedCopy instead of its own Explode.
TEST_F(PolylineExplodeTest, FittedCurveGivesTheLinesOfItsDrawnPathToAnExplodedDrawing)
{
    KxDbPolyline* curve = Square(kPlineFitQuad, 0, false);
    CGeVertexList drawn;
    ASSERT_TRUE(curve->GetGePath(drawn));
    std::vector<KxDbEntity*> pieces;
    KxExplodedCopy(*block).ExplodeEntity(*curve);
    // The copy puts its lines behind the curve in the block, so they are collected from there to
    // the end.
    for (KxDbEntity* piece = curve->NextEntity(); piece; piece = piece->NextEntity())
        pieces.push_back(piece);
    // An open path of n points gives n - 1 lines, and line k runs from point k to point k + 1.
    ASSERT_EQ(pieces.size() + 1, drawn.Count());
    for (uint32_t k = 0; k < pieces.size(); ++k) {
        ASSERT_EQ(pieces[k]->TypeCode(), kEntLine);
        CGePoint start, end;
        drawn.GetPoint(k, start);
        drawn.GetPoint(k + 1, end);
        EXPECT_EQ(static_cast<const KxDbLine*>(pieces[k])->Start(), start) << k;
        EXPECT_EQ(static_cast<const KxDbLine*>(pieces[k])->End(), end) << k;
    }
}

TEST_F(PolylineExplodeTest, EveryPathBecomesAPolylineDrawnLikeTheSource)
{
    const uint8_t end = kVertexPathEnd;
    // Two paths in one polyline: the path-end mark closes the first after two vertices and the
    // second after three. The third values, 1 to 5, show where a vertex ended up.
    KxDbPolyline* paths = MakePolyline(kPlineFitRound,
                                       {{0, 0, 1, 2, 0, 0, 0},
                                        {10, 0, 2, 2, 0, 0, end},
                                        {20, 0, 3, 2, 0, 0, 0},
                                        {30, 0, 4, 2, 0, 0, 0},
                                        {30, 9, 5, 2, 0, 0, end}},
                                       true);
    paths->plineFlags |= kPlineMultiPath | kPlineChamfer;
    const std::vector<KxDbEntity*> pieces = Explode(*paths);
    ASSERT_EQ(Kinds(pieces), (std::vector<int>{kEntPolyline, kEntPolyline}));
    const auto& first = static_cast<const KxDbPolyline&>(*pieces[0]);
    const auto& second = static_cast<const KxDbPolyline&>(*pieces[1]);
    for (const KxDbPolyline* piece : {&first, &second}) {
        EXPECT_EQ(piece->fitType, kPlineFitRound);
        // A piece holds a single path, so the multi-path bit goes while the closed and chamfer
        // bits stay.
        EXPECT_EQ(piece->plineFlags, kPlineClosed | kPlineChamfer);
        EXPECT_TRUE(piece->HasFlag(kEntFlagRefresh));
    }
    // Positions, third values and radii are carried over, but the path-end mark is dropped from
    // the last vertex of both pieces.
    EXPECT_EQ(Vertices(first), (std::vector<VertexSpec>{{0, 0, 1, 2, 0, 0, 0}, {10, 0, 2, 2, 0, 0, 0}}));
    EXPECT_EQ(Vertices(second),
              (std::vector<VertexSpec>{{20, 0, 3, 2, 0, 0, 0}, {30, 0, 4, 2, 0, 0, 0}, {30, 9, 5, 2, 0, 0, 0}}));
    // The vertices are copied out, not moved, so the source still has its five.
    EXPECT_EQ(paths->VertexCount(), 5);
}

} // namespace
