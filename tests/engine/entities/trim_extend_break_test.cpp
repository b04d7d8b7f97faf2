// Intersections of entity pairs, and trim, extend and break built on them.
#include "entity_test_support.h"

#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/ellipse.h"
#include "entities/entity_creation.h"
#include "entities/entity_intersections.h"
#include "entities/line.h"
#include "entities/point.h"
#include "entities/polyline.h"
#include "entities/rectangle.h"
#include "entities/trim_extend_break.h"
#include "entities/xline.h"
#include "foundation/ge_intersect.h"

#include <array>
#include <cmath>
#include <numbers>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace trim_extend_break_test {

using namespace kx;

namespace {

// Checks, on small drawings with results worked out by hand, how pairs of entities cross and how
// trimming, extending and breaking replace an entity with new ones. A test adds entities to the
// block, selects those that are to cut or bound, calls the operation with a pick point and
// collects what was appended to the block afterwards. The operations report success as a bool and
// leave the results in the block, so the new entities are found by their place after the last one
// made beforehand. Crossings pass through a buffer shared between calls, which a helper copies out
// at once.
constexpr double kPi = std::numbers::pi;

// Copies the crossings out of the shared buffer, because the next successful call to
// IntersectEntities replaces them. The list is sized by the returned count and not by what the
// buffer holds, since an unsupported pair returns 0 while the points of the previous call are
// still readable. A negative count is taken as 0 before the cast to size_t.
std::vector<CGePoint> Crossings(const KxDbEntity& a, const KxDbEntity& b, int flags)
{
    const int count = IntersectEntities(a, b, flags);
    std::vector<CGePoint> points(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        GetIntersectPoint(uint32_t(i), points[size_t(i)]);
    return points;
}

// Holds the helpers shared by the tests below. Selected entities serve as the cutting or bounding
// edges, so a test that needs a different set calls Unselect first, or SetUp to start the next
// case afresh.
class TrimExtendBreakTest : public EntityTest {
protected:
    // The entities made after the ones given, in block order.
    std::vector<KxDbEntity*> MadeAfter(KxDbEntity* last) const
    {
        // The walk starts after the given entity, which must not be null. Tests pass the newest
        // entity just before the operation, so the source and the edges stay out of the list. The
        // pointers are kept across Undo, after which the pieces can still be asked whether they
        // are erased.
        std::vector<KxDbEntity*> made;
        for (KxDbEntity* e = last->NextEntity(); e; e = e->NextEntity())
            made.push_back(e);
        return made;
    }
    KxDbLine* Edge(double x)
    {
        // The edge spans y from -5 to 5, so it cuts what lies near the x axis and misses anything
        // further out. It is selected at once and is also the newest entity, which makes it a fit
        // starting point for MadeAfter.
        KxDbLine* edge = AddLinePts(*block, {x, -5}, {x, 5});
        block->SelectEnt(*edge, true);
        return edge;
    }
    // These casts are unchecked, so they hold only where the operation is known to give that type:
    // lines give lines, circles and arcs give arcs, ellipses give ellipses. Check the number of
    // pieces before casting an element.
    static const KxDbLine& AsLine(const KxDbEntity* e) { return *static_cast<const KxDbLine*>(e); }
    static const KxDbArc& AsArc(const KxDbEntity* e) { return *static_cast<const KxDbArc*>(e); }
    static const KxDbEllipse& AsEllipse(const KxDbEntity* e) { return *static_cast<const KxDbEllipse*>(e); }
    // 4 by 2 about the origin, its major axis along x; an arc from the start angle by the sweep.
    KxDbEllipse* Ellipse(double startAngle = 0, double sweep = 0)
    {
        // The 4 and 2 are half-axes: the curve runs through (4, 0) and (0, 2). Leaving both angles
        // at 0 gives the whole ellipse, as a sweep of 0 stands for the full turn and not for an
        // empty arc.
        return AddEllipse(*block, {0, 0}, 4, 2, 0, startAngle, sweep);
    }
};

TEST_F(TrimExtendBreakTest, IntersectionsFollowTheExtendBitsOfEachOperand)
{
    // Two diagonals of the same square, which cross at its centre (5, 5) within both lines, so no
    // bit is needed.
    KxDbLine* a = AddLinePts(*block, {0, 0}, {10, 10});
    KxDbLine* b = AddLinePts(*block, {0, 10}, {10, 0});
    EXPECT_EQ(Crossings(*a, *b, 0).size(), 1u);
    EXPECT_POINT_NEAR(Crossings(*a, *b, 0)[0], 5, 5, 1e-9);

    // Crossing at (20, 0) only when the first line is lengthened; the second reaches it.
    KxDbLine* shortLine = AddLinePts(*block, {0, 0}, {10, 0});
    KxDbLine* upright = AddLinePts(*block, {20, -5}, {20, 5});
    KxDbLine* farUpright = AddLinePts(*block, {20, 5}, {20, 15});
    EXPECT_EQ(Crossings(*shortLine, *upright, 0).size(), 0u);
    // Bit 1 lengthens the first operand and bit 2 the second, so 3 lengthens both. The upright
    // from y 5 to 15 needs both bits: the first line must grow from x 10 to 20 and the upright
    // must grow down to y 0.
    EXPECT_EQ(Crossings(*shortLine, *upright, 1).size(), 1u);
    EXPECT_EQ(Crossings(*shortLine, *farUpright, 1).size(), 0u) << "the second line is not lengthened";
    EXPECT_EQ(Crossings(*shortLine, *farUpright, 3).size(), 1u);

    // A line ending 1 short of a circle: its crossings only when taken as a line, and only when it is
    // the operand the bit names.
    KxDbCircle* circle = AddCircleAt(*block, {14, 0}, false, 3);
    EXPECT_EQ(Crossings(*shortLine, *circle, 0).size(), 0u);
    // The circle about (14, 0) with radius 3 meets the x axis at 11 and 17, both beyond the line's
    // end at 10. The crossing nearer the line comes first in the buffer.
    ASSERT_EQ(Crossings(*shortLine, *circle, 1).size(), 2u);
    EXPECT_POINT_NEAR(Crossings(*shortLine, *circle, 1)[0], 11, 0, 1e-9);
    // With the operands swapped, bit 1 names the circle, which has nothing to lengthen, and the
    // line is reached by bit 2 instead.
    EXPECT_EQ(Crossings(*circle, *shortLine, 1).size(), 0u);
    EXPECT_EQ(Crossings(*circle, *shortLine, 2).size(), 2u);
    KxDbLine* through = AddLinePts(*block, {0, 0}, {20, 0});
    EXPECT_EQ(Crossings(*through, *circle, 0).size(), Crossings(*circle, *through, 0).size());

    // An arc meets a circle on its own sweep, or, taken whole, also beyond.
    KxDbArc* arc = AddArcCenter(*block, {0, 0}, 5, 0, kPi / 2);
    KxDbCircle* crossing = AddCircleAt(*block, {5, 0}, false, 5);
    // Both circles have radius 5 and their centres lie 5 apart, so they cross at 60 degrees above
    // and below the x axis, at x 2.5. The quarter arc from 0 to 90 degrees holds the upper
    // crossing; the lower one appears when the arc is taken as a whole circle.
    EXPECT_EQ(Crossings(*arc, *crossing, 0).size(), 1u);
    EXPECT_EQ(Crossings(*arc, *crossing, 1).size(), 2u);

    // A rectangle first ignores the bits.
    KxDbRect* rect = AddRect(*block, {5, 0}, 0, 4, 4, 0, 0);
    // The square spans x from 3 to 7 and the line stops at 1. Lengthened, the line meets the sides
    // at 3 and 7, which gives the 2 crossings once the line is the first operand.
    KxDbLine* beside = AddLinePts(*block, {0, 0}, {1, 0});
    EXPECT_EQ(Crossings(*rect, *beside, 1).size(), Crossings(*rect, *beside, 0).size());
    EXPECT_EQ(Crossings(*beside, *rect, 1).size(), 2u);
}

TEST_F(TrimExtendBreakTest, UnsupportedPairsLeaveTheBufferAndTheBufferStopsAtItsLimit)
{
    KxDbLine* a = AddLinePts(*block, {0, 0}, {10, 10});
    KxDbLine* b = AddLinePts(*block, {0, 10}, {10, 0});
    // Fills the buffer with one known crossing, so that the calls on the unsupported pair below
    // have something they could wrongly overwrite.
    ASSERT_EQ(IntersectEntities(*a, *b, 0), 1);
    // The point lies exactly on the line, and on the crossing already found, so the 0 shows that
    // the pair is not handled rather than that the two are apart.
    KxDbPoint* point = AddPoint(*block, {5, 5});
    EXPECT_EQ(IntersectEntities(*point, *a, 0), 0);
    EXPECT_EQ(IntersectEntities(*a, *point, 0), 0);
    CGePoint kept;
    ASSERT_TRUE(GetIntersectPoint(0, kept));
    EXPECT_POINT_NEAR(kept, 5, 5, 1e-9);

    // A zigzag crossing a straight polyline 1,200 times.
    KxDbPolyline* zigzag = NewPolyline(*block);
    // The 1201 vertices alternate between y -1 and 1, so each of the 1200 segments crosses the x
    // axis once at its middle. The straight polyline reaches one unit past both ends, so no
    // crossing is lost there.
    for (int i = 0; i <= 1200; ++i)
        zigzag->AddVertex({double(i), i % 2 ? 1.0 : -1.0}, 0, 0, 0);
    KxDbPolyline* straight = NewPolyline(*block);
    straight->AddVertex({-1, 0}, 0, 0, 0);
    straight->AddVertex({1201, 0}, 0, 0, 0);
    // The returned count is the number of points stored, cut off at 1000, and not the number of
    // crossings that exist. Callers can therefore use it as the bound for reading the buffer.
    EXPECT_EQ(IntersectEntities(*zigzag, *straight, 0), 1000);
}

TEST_F(TrimExtendBreakTest, ConstructionLinesAreNeverLengthenedAndRaysStopAtTheirBase)
{
    // The ray starts at the origin and runs towards positive x. The line at x -5 lies behind its
    // base, so even with both bits set the two stay apart: bit 2 makes the line longer, but the
    // ray is not carried back.
    KxDbXline* ray = AddXline(*block, {0, 0}, 0, true);
    KxDbLine* behind = AddLinePts(*block, {-5, -1}, {-5, 1});
    KxDbLine* ahead = AddLinePts(*block, {5, -1}, {5, 1});
    KxDbLine* high = AddLinePts(*block, {5, 1}, {5, 2});
    EXPECT_EQ(Crossings(*ray, *behind, 3).size(), 0u) << "the ray's bit is dropped";
    EXPECT_EQ(Crossings(*ray, *ahead, 0).size(), 1u);
    EXPECT_EQ(Crossings(*ray, *high, 0).size(), 0u);
    // The line at x 5 starts at y 1, so it has to be lengthened down to the ray. Bit 2 does this,
    // as the line is the second operand.
    EXPECT_EQ(Crossings(*ray, *high, 2).size(), 1u);
    ray->SetRay(false);
    KxDbLine* farBehind = AddLinePts(*block, {-5000, -1}, {-5000, 1});
    EXPECT_EQ(Crossings(*farBehind, *ray, 0).size(), 1u);
}

TEST_F(TrimExtendBreakTest, TrimLineKeepsTheOuterPiecesWithTheirHeights)
{
    // The heights run from 0 to 10 over a length of 10, so Z equals x at any point of the line. A
    // piece that starts at x 7 must then start at height 7, which shows that heights are
    // interpolated at the cuts.
    struct Case {
        const char* name;
        CGePoint pick;
        std::vector<std::array<double, 4>> pieces; // start x, end x, start Z, end Z
    };
    const std::vector<Case> cases = {
        {"between", {5, 0}, {{0, 3, 0, 3}, {7, 10, 7, 10}}},
        {"before the first", {1, 0}, {{3, 10, 3, 10}}},
        {"past the last", {9, 0}, {{0, 7, 0, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up again for each case, since edges still selected from the case
        // before would add cuts. The pointers into the old drawing are not used beyond this call.
        SetUp();
        // Steps are pushed for undo while this switch is on. With it off, as in the next test, the
        // undo stack stays empty and the Undo below would have nothing to take back.
        block->undoStepSwitch = 1;
        KxDbLine* line = AddLinePts(*block, {0, 0}, {10, 0});
        line->PutHeights(line->StartZ(), 10);
        Edge(3);
        KxDbEntity* last = Edge(7);
        ASSERT_TRUE(TrimEntity(*line, c.pick, *block));
        EXPECT_TRUE(line->IsErased());
        const std::vector<KxDbEntity*> made = MadeAfter(last);
        ASSERT_EQ(made.size(), c.pieces.size());
        for (size_t i = 0; i < made.size(); ++i) {
            const KxDbLine& piece = AsLine(made[i]);
            EXPECT_POINT_NEAR(piece.Start(), c.pieces[i][0], 0, 1e-9);
            EXPECT_POINT_NEAR(piece.End(), c.pieces[i][1], 0, 1e-9);
            EXPECT_NEAR(piece.StartZ(), c.pieces[i][2], 1e-9);
            EXPECT_NEAR(piece.EndZ(), c.pieces[i][3], 1e-9);
        }
        // One Undo must take back the whole trim: the source returns and all its pieces go, so
        // erasing and adding belong to a single step.
        ASSERT_TRUE(block->Undo());
        EXPECT_FALSE(line->IsErased());
        for (KxDbEntity* piece : made)
            EXPECT_TRUE(piece->IsErased());
    }
}

TEST_F(TrimExtendBreakTest, TrimNeedsACutOnTheNeededSideAndTakesFiftyAtMost)
{
    KxDbLine* line = AddLinePts(*block, {0, 0}, {60, 0});
    EXPECT_FALSE(TrimEntity(*line, {5, 0}, *block)) << "no cutting edge";
    Edge(30);
    EXPECT_FALSE(TrimEntity(*line, {5, 0}, *OtherBlock())) << "the line is not the other block's";
    // Drops the edge at 30, so that the cuts are exactly those at 1 to 51 added next, in rising
    // order.
    block->Unselect();
    KxDbEntity* last = nullptr;
    for (int x = 1; x <= 51; ++x)
        last = Edge(x);
    // The pick at 50.5 lies between the cuts at 50 and 51. With 50 cuts taken, it is past the last
    // one, so all from 50 to 60 goes and one piece ends at 50. If the 51st counted, a second piece
    // from 51 to 60 would stay.
    ASSERT_TRUE(TrimEntity(*line, {50.5, 0}, *block));
    const std::vector<KxDbEntity*> made = MadeAfter(last);
    ASSERT_EQ(made.size(), 1u);
    // The 51st crossing is ignored.
    EXPECT_POINT_NEAR(AsLine(made[0]).End(), 50, 0, 1e-9);
    EXPECT_EQ(block->UndoStack().Count(), 0) << "outside a command no step is pushed";
}

TEST_F(TrimExtendBreakTest, TrimCircleNeedsTwoCutsAndKeepsTheOtherSide)
{
    KxDbCircle* circle = AddCircleAt(*block, {0, 0}, false, 2);
    // This line starts at the centre and crosses the circle once, at (2, 0). One cut does not
    // divide a closed curve into two parts, so the trim is refused.
    KxDbLine* once = AddLinePts(*block, {0, 0}, {5, 0});
    block->SelectEnt(*once, true);
    EXPECT_FALSE(TrimEntity(*circle, {0, 2}, *block));
    block->Unselect();
    KxDbLine* across = AddLinePts(*block, {-5, 0}, {5, 0});
    block->SelectEnt(*across, true);
    // The pick lies slightly off the circle, about 2.06 from the centre against a radius of 2. Its
    // direction is what places it on the upper half between the cuts at 0 and 180 degrees.
    ASSERT_TRUE(TrimEntity(*circle, {0.5, 2}, *block));
    const std::vector<KxDbEntity*> made = MadeAfter(across);
    ASSERT_EQ(made.size(), 1u);
    const KxDbArc& arc = AsArc(made[0]);
    // The lower half from the left, reaching 0.0001 past each cut.
    EXPECT_NEAR(arc.startAngle, kPi - 0.00005, 1e-9);
    // The overlap is a length, turned into an angle by the radius: 0.0001 / 2 is 0.00005 at each
    // end. The start moves back by that much and the sweep grows by twice as much.
    EXPECT_NEAR(arc.sweep, kPi + 0.0001, 1e-9);
}

TEST_F(TrimExtendBreakTest, TrimPolylineWithArcsGivesStraightSegments)
{
    KxDbPolyline* polyline = NewPolyline(*block);
    // The cut at x 15 lies on the last straight segment, well away from the half circle, and yet
    // the arc is turned into chords as well. Kept as an arc, the piece would have just 3 vertices:
    // (0, 0), (10, 0) and (15, 0).
    polyline->AddVertex({0, 0}, 1, 0, 0); // a half circle to (10, 0)
    polyline->AddVertex({10, 0}, 0, 0, 0);
    polyline->AddVertex({20, 0}, 0, 0, 0);
    KxDbEntity* last = Edge(15);
    ASSERT_TRUE(TrimEntity(*polyline, {18, 0}, *block));
    const std::vector<KxDbEntity*> made = MadeAfter(last);
    ASSERT_EQ(made.size(), 1u);
    const auto& piece = *static_cast<const KxDbPolyline*>(made[0]);
    EXPECT_GT(piece.VertexCount(), 3);
    for (const KxVertex* v = piece.FirstVertex(); v; v = v->NextVertex())
        EXPECT_EQ(v->bulge, 0);
    EXPECT_POINT_NEAR(piece.LastVertex()->point, 15, 0, 1e-9);
}

// A closed outline cut by upright lines, or by edges through its corners: exactly the piece picked
// goes, whatever vertex its list starts at and whichever way it runs, the piece over the path's end
// included; what stays is one open piece from the cut after the pick round to the cut before it.
TEST_F(TrimExtendBreakTest, TrimClosedOutlineRemovesExactlyThePickedPieceFromAnyStartVertex)
{
    // The square has sides of 60 and a perimeter of 240, and the kept length is 240 less the piece
    // removed. For the left part cut at x 40, the piece removed is 20 + 60 + 20, so 140 stays; for
    // the bottom middle it is 20, so 220 stays.
    struct Case {
        const char* name;
        std::vector<double> edges; // x of the upright cutting lines
        CGePoint pick;
        double kept;                                       // length of what stays
        CGePoint from, to;                                 // the cuts that bound the piece removed (either order)
        std::vector<std::array<CGePoint, 2>> slanted = {}; // further cutting lines, from and to
    };
    const std::array<CGePoint, 2> diagonal = {CGePoint(10, 10), CGePoint(90, 90)};
    // Touches the outline at its corner (80, 20) only, from outside.
    const std::array<CGePoint, 2> touching = {CGePoint(70, 10), CGePoint(90, 30)};
    // Snapped to the corner (80, 20), ending there.
    const std::array<CGePoint, 2> toCorner = {CGePoint(90, 0), CGePoint(80, 20)};
    const std::vector<Case> cases = {
        {"left half by its side", {50}, {20, 50}, 120, {50, 20}, {50, 80}},
        {"left half by its bottom", {50}, {30, 20}, 120, {50, 20}, {50, 80}},
        {"left half by its top", {50}, {30, 80}, 120, {50, 20}, {50, 80}},
        {"right half", {50}, {80, 50}, 120, {50, 20}, {50, 80}},
        {"right half by its bottom", {50}, {70, 20}, 120, {50, 20}, {50, 80}},
        {"bottom middle", {40, 60}, {50, 20}, 220, {40, 20}, {60, 20}},
        {"top middle", {40, 60}, {50, 80}, 220, {40, 80}, {60, 80}},
        {"left part", {40, 60}, {20, 50}, 140, {40, 20}, {40, 80}},
        {"right part", {40, 60}, {80, 50}, 140, {60, 20}, {60, 80}},
        {"diagonal, by the right side", {}, {80, 50}, 120, {80, 80}, {20, 20}, {diagonal}},
        {"diagonal, by the bottom", {}, {30, 20}, 120, {80, 80}, {20, 20}, {diagonal}},
        {"diagonal, by the top", {}, {50, 80}, 120, {80, 80}, {20, 20}, {diagonal}},
        {"diagonal, by the left side near a corner", {}, {20, 79}, 120, {80, 80}, {20, 20}, {diagonal}},
        {"corner touched, by the right side", {50}, {80, 50}, 150, {80, 20}, {50, 80}, {touching}},
        {"corner touched, by the bottom", {50}, {70, 20}, 210, {50, 20}, {80, 20}, {touching}},
        {"edge ending on a corner", {50}, {60, 20}, 210, {50, 20}, {80, 20}, {toCorner}},
    };
    const std::vector<CGePoint> square = {{20, 20}, {80, 20}, {80, 80}, {20, 80}};
    for (const Case& c : cases) {
        // Every start vertex and both senses of the polyline, then the rectangle of the same outline.
        for (int variant = 0; variant <= 8; ++variant) {
            SCOPED_TRACE(testing::Message() << c.name << ", variant " << variant);
            SetUp();
            block->undoStepSwitch = 1;
            KxDbEntity* outline = nullptr;
            if (variant < 8) {
                KxDbPolyline* polyline = NewPolyline(*block);
                for (size_t k = 0; k < square.size(); ++k) {
                    // Variants 0 to 3 run through the corners counter-clockwise from a different
                    // start, and 4 to 7 clockwise. Subtracting k from the size keeps the unsigned
                    // sum from wrapping below 0. Variant 5 gives 5, 4, 3, 2, which modulo 4 are
                    // the corners 1, 0, 3, 2.
                    const size_t at = size_t(variant % 4) + (variant < 4 ? k : square.size() - k);
                    polyline->AddVertex(square[at % square.size()], 0, 0, 0);
                }
                polyline->SetClosed(true);
                outline = polyline;
            } else {
                // The rectangle is given by its centre and size and covers the same square from 20
                // to 80. Trimmed, it leaves an open polyline like the others, so the checks below
                // serve for both.
                outline = AddRect(*block, {50, 50}, 0, 60, 60, 0, 0);
            }
            // Stays null until an edge is added, so each case must have at least one upright or
            // slanted edge: MadeAfter reads from this pointer.
            KxDbEntity* last = nullptr;
            for (double x : c.edges) {
                last = AddLinePts(*block, {x, 10}, {x, 90});
                block->SelectEnt(*last, true);
            }
            for (const auto& [from, to] : c.slanted) {
                last = AddLinePts(*block, from, to);
                block->SelectEnt(*last, true);
            }
            ASSERT_TRUE(TrimEntity(*outline, c.pick, *block));
            EXPECT_TRUE(outline->IsErased());
            const std::vector<KxDbEntity*> made = MadeAfter(last);
            ASSERT_EQ(made.size(), 1u) << "one piece stays";
            const auto& piece = *static_cast<const KxDbPolyline*>(made[0]);
            EXPECT_FALSE(piece.IsClosed());
            EXPECT_NEAR(piece.GetLength(), c.kept, 1e-9);
            const CGePoint first = piece.FirstVertex()->point, end = piece.LastVertex()->point;
            // The cuts that bound the removed piece are also the ends of the one that stays. Its
            // direction depends on the outline's sense, so either order is accepted.
            const bool inOrder = PointsEqual(first, c.from) && PointsEqual(end, c.to);
            const bool reversed = PointsEqual(first, c.to) && PointsEqual(end, c.from);
            EXPECT_TRUE(inOrder || reversed) << first.x << "," << first.y << " to " << end.x << "," << end.y;
            ASSERT_TRUE(block->Undo());
            EXPECT_FALSE(outline->IsErased());
            EXPECT_TRUE(piece.IsErased());
        }
    }
}

// A lens cut by a line through its tips: the arc picked goes and the other stays whole, from either
// tip and in either sense.
TEST_F(TrimExtendBreakTest, TrimLensThroughItsTipsKeepsTheOtherArc)
{
    // Bulge 0.5 over a chord of 10: radius 6.25, each arc 6.25 · 4 atan 0.5 long.
    const double arcLength = 6.25 * 4 * std::atan(0.5);
    for (int variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(testing::Message() << "variant " << variant);
        SetUp();
        // The two bits of the variant choose the starting tip and the sign of the bulge. In two of
        // the four variants the upper arc is the first segment and in the other two the second, so
        // the piece picked is tried on both sides of the list's start.
        const bool fromRight = variant & 1;
        const double bulge = variant & 2 ? -0.5 : 0.5;
        KxDbPolyline* lens = NewPolyline(*block);
        lens->AddVertex(fromRight ? CGePoint(10, 0) : CGePoint(0, 0), bulge, 0, 0);
        lens->AddVertex(fromRight ? CGePoint(0, 0) : CGePoint(10, 0), bulge, 0, 0);
        lens->SetClosed(true);
        KxDbLine* edge = AddLinePts(*block, {-5, 0}, {15, 0});
        block->SelectEnt(*edge, true);
        // The height of an arc over its chord is the bulge times half the chord, here 0.5 · 5 =
        // 2.5, so the pick is the top of the upper arc.
        ASSERT_TRUE(TrimEntity(*lens, {5, 2.5}, *block)) << "the upper arc picked at its middle";
        const std::vector<KxDbEntity*> made = MadeAfter(edge);
        ASSERT_EQ(made.size(), 1u);
        const auto& piece = *static_cast<const KxDbPolyline*>(made[0]);
        // The piece consists of chords and is slightly shorter than the true arc of about 11.59,
        // hence the tolerance of one per cent. Both arcs have the same length, so the test of y
        // below is what tells which one stayed.
        EXPECT_NEAR(piece.GetLength(), arcLength, 0.01 * arcLength);
        for (const KxVertex* v = piece.FirstVertex(); v; v = v->NextVertex())
            EXPECT_LE(v->point.y, 1e-9);
    }
}

// An open path whose cut falls on a vertex or an end: the piece picked goes, both senses.
TEST_F(TrimExtendBreakTest, TrimOpenPathCutOnAVertexOrAnEnd)
{
    // The first edge touches the corner (80, 20), where the two arms of 60 meet. The other passes
    // through the end (80, 80), so it divides nothing: the whole path is one piece, and picking it
    // erases the path with no replacement. The trim still counts as done.
    struct Case {
        const char* name;
        CGePoint edgeFrom, edgeTo, pick;
        double kept; // 0: nothing stays
    };
    const std::vector<Case> cases = {
        {"the bottom arm picked", {70, 10}, {90, 30}, {50, 20}, 60},
        {"the upright arm picked", {70, 10}, {90, 30}, {80, 60}, 60},
        {"cut on the end, all of it picked", {70, 90}, {90, 70}, {50, 20}, 0},
    };
    const std::vector<CGePoint> ell = {{20, 20}, {80, 20}, {80, 80}};
    for (const Case& c : cases) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (reversed ? ", reversed" : ""));
            SetUp();
            block->undoStepSwitch = 1;
            KxDbPolyline* path = NewPolyline(*block);
            for (size_t k = 0; k < ell.size(); ++k)
                path->AddVertex(ell[reversed ? ell.size() - 1 - k : k], 0, 0, 0);
            KxDbLine* edge = AddLinePts(*block, c.edgeFrom, c.edgeTo);
            block->SelectEnt(*edge, true);
            ASSERT_TRUE(TrimEntity(*path, c.pick, *block));
            EXPECT_TRUE(path->IsErased());
            const std::vector<KxDbEntity*> made = MadeAfter(edge);
            ASSERT_EQ(made.size(), c.kept > 0 ? 1u : 0u);
            if (c.kept > 0) {
                const auto& piece = *static_cast<const KxDbPolyline*>(made[0]);
                EXPECT_NEAR(piece.GetLength(), c.kept, 1e-9);
                // Two vertices are the bare arm. A crossing found again on the neighbouring arm
                // could leave a third vertex on the corner without changing the length, so the
                // length alone would not show it.
                EXPECT_EQ(piece.VertexCount(), 2) << "no sliver at the cut vertex";
            }
            ASSERT_TRUE(block->Undo());
            EXPECT_FALSE(path->IsErased());
        }
    }
}

// A line through a circle: the piece holding the pick goes, bounded by the nearest crossing (or the
// line's end) on either side; a line that was only that piece goes whole, and no trim ever leaves a
// line of no length.
TEST_F(TrimExtendBreakTest, TrimLineThroughACircleRemovesThePieceAtThePickAndLeavesNoEmptyLine)
{
    // The circle about (10, 15) with radius 8 cuts the vertical line at y 7 and 23. Pieces keep
    // the direction of their source: drawn from 30 down to 0, the line leaves 30 to 23 first and
    // then 7 to 0.
    struct Case {
        const char* name;
        CGePoint start, end, pick;
        std::vector<std::array<double, 2>> pieces; // start y, end y of each line left
    };
    const std::vector<Case> cases = {
        {"inside, picked from below", {10, 0}, {10, 30}, {10, 12}, {{0, 7}, {23, 30}}},
        {"inside, picked from above", {10, 30}, {10, 0}, {10, 12}, {{30, 23}, {7, 0}}},
        {"upper end", {10, 0}, {10, 30}, {10, 27}, {{0, 23}}},
        {"inside, after the upper end went", {10, 0}, {10, 23}, {10, 12}, {{0, 7}}},
        {"inside, the line ending on both crossings", {10, 7}, {10, 23}, {10, 12}, {}},
        {"lower end, the line ending on the crossing", {10, 0}, {10, 7}, {10, 3}, {}},
        {"outside, the line ending on the crossing", {10, 7}, {10, -3}, {10, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        KxDbLine* line = AddLinePts(*block, c.start, c.end);
        KxDbCircle* circle = AddCircleAt(*block, {10, 15}, false, 8);
        block->SelectEnt(*circle, true);
        block->undoStepSwitch = 1;
        // A trim that leaves no piece still succeeds and erases the line. This happens where the
        // line ends exactly on its crossings, since a piece from 7 to 7 would have no length.
        ASSERT_TRUE(TrimEntity(*line, c.pick, *block));
        EXPECT_TRUE(line->IsErased());
        const std::vector<KxDbEntity*> made = MadeAfter(circle);
        ASSERT_EQ(made.size(), c.pieces.size());
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_POINT_NEAR(AsLine(made[i]).Start(), 10, c.pieces[i][0], 1e-9);
            EXPECT_POINT_NEAR(AsLine(made[i]).End(), 10, c.pieces[i][1], 1e-9);
        }
        ASSERT_TRUE(block->Undo());
        EXPECT_FALSE(line->IsErased());
        for (KxDbEntity* piece : made)
            EXPECT_TRUE(piece->IsErased());
    }
}

TEST_F(TrimExtendBreakTest, ExtendMovesTheEndNearerThePick)
{
    KxDbLine* line = AddLinePts(*block, {0, 0}, {10, 0});
    line->PutHeights(line->StartZ(), 10);
    Edge(-4);
    KxDbEntity* last = Edge(12);
    // The pick at x 9 is nearer the end at 10 than the start at 0, so the end moves to the edge at
    // 12 and the edge at -4 plays no part. The result is a new line, collected like the pieces of
    // a trim.
    ASSERT_TRUE(ExtendEntity(*block, 0.1, *line, {9, 0}));
    std::vector<KxDbEntity*> made = MadeAfter(last);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_POINT_NEAR(AsLine(made[0]).Start(), 0, 0, 0);
    EXPECT_POINT_NEAR(AsLine(made[0]).End(), 12, 0, 1e-9);
    // The new end keeps the line's grade instead of dropping to 0.
    EXPECT_NEAR(AsLine(made[0]).StartZ(), 0, 1e-12);
    // The line climbs 1 per unit of length, from 0 to 10 over 10 units, so 2 units further on it
    // stands at 12.
    EXPECT_NEAR(AsLine(made[0]).EndZ(), 12, 1e-9);

    // An arc picked on its second half reaches the crossing of its circle beyond its end, and 0.0001
    // further at each end.
    block->Unselect();
    // The earlier edges had to be unselected first: the one at x -4 crosses this circle at (-4,
    // 3), which the lengthened arc would reach before (-5, 0).
    KxDbArc* arc = AddArcCenter(*block, {0, 0}, 5, 0, kPi / 2);
    // The edge stops at x -1, so it meets the full circle at (-5, 0) and not at (5, 0). That puts
    // the new end at 180 degrees.
    KxDbLine* arcEdge = AddLinePts(*block, {-10, 0}, {-1, 0});
    block->SelectEnt(*arcEdge, true);
    ASSERT_TRUE(ExtendEntity(*block, 0.1, *arc, {-1, 5}));
    made = MadeAfter(arcEdge);
    ASSERT_EQ(made.size(), 1u);
    // Reaching 0.0001 further at each end of a circle of radius 5 adds 2 · 0.0001 / 5 = 0.00004 to
    // the sweep.
    EXPECT_NEAR(AsArc(made[0]).sweep, kPi + 0.00004, 1e-9);
    EXPECT_POINT_NEAR(AsArc(made[0]).GetEndPoint(), -5, -0.0001, 1e-6);
}

TEST_F(TrimExtendBreakTest, ExtendPolylineRefusesClosedAndFittedOnes)
{
    Edge(-3);
    KxDbPolyline* polyline = NewPolyline(*block);
    for (CGePoint p : {CGePoint(0, 0), CGePoint(5, 0), CGePoint(5, 5)})
        polyline->AddVertex(p, 0, 0, 0);
    KxDbPolyline* closed = NewPolyline(*block);
    for (CGePoint p : {CGePoint(0, 1), CGePoint(5, 1), CGePoint(5, 4)})
        closed->AddVertex(p, 0, 0, 0);
    closed->SetClosed(true);
    // A closed polyline has no free end to move, so it is refused even though the pick lies on it.
    EXPECT_FALSE(ExtendEntity(*block, 0.5, *closed, {1, 1}));
    polyline->SetFitType(kPlineFitQuad);
    EXPECT_FALSE(ExtendEntity(*block, 0.5, *polyline, {1, 0}));
    // The fit type decides, and not the shape: the same vertices are refused as a quadratic fit
    // but accepted as a bulge fit. The next refusal comes from the pick, which is 3 from the first
    // segment and 4 from the last.
    polyline->SetFitType(kPlineFitBulge);
    EXPECT_FALSE(ExtendEntity(*block, 0.5, *polyline, {1, 3})) << "far from both end segments";
    KxDbEntity* last = block->LastEntity();
    ASSERT_TRUE(ExtendEntity(*block, 0.5, *polyline, {1, 0.2}));
    // The first vertex moves from (0, 0) along its own segment to the edge at x -3, so the count
    // stays at 3. The use of at() makes the test fail with an exception if nothing was made.
    const auto& piece = *static_cast<const KxDbPolyline*>(MadeAfter(last).at(0));
    EXPECT_POINT_NEAR(piece.FirstVertex()->point, -3, 0, 1e-9);
    EXPECT_EQ(piece.VertexCount(), 3);
}

TEST_F(TrimExtendBreakTest, BreakCutsAtOnePointOrRemovesThePieceBetweenTwo)
{
    KxDbLine* line = AddLinePts(*block, {0, 0}, {10, 0});
    line->PutHeights(line->StartZ(), 10);
    // The second break point comes before the block and the first point after it. With the last
    // argument true, the first point alone is used. A break at the line's start is refused, as it
    // would cut off a piece of no length.
    EXPECT_FALSE(BreakEntity(*line, {0, 0}, *block, {0, 0}, true)) << "at the start";
    KxDbEntity* last = block->LastEntity();
    ASSERT_TRUE(BreakEntity(*line, {4, 0}, *block, {4, 0}, true));
    std::vector<KxDbEntity*> made = MadeAfter(last);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_POINT_NEAR(AsLine(made[0]).End(), 4, 0, 1e-9);
    EXPECT_POINT_NEAR(AsLine(made[1]).Start(), 4, 0, 1e-9);
    // Both pieces get the height 4 at the cut, interpolated from 0 at x 0 to 10 at x 10, so the
    // profile stays continuous there.
    EXPECT_NEAR(AsLine(made[0]).EndZ(), 4, 1e-9);
    EXPECT_NEAR(AsLine(made[1]).StartZ(), 4, 1e-9);
    EXPECT_NEAR(AsLine(made[1]).EndZ(), 10, 1e-12);

    KxDbLine* second = AddLinePts(*block, {0, 0}, {10, 0});
    last = second;
    // The points lie one unit above and below the line and are dropped onto it at x 7 and 3. What
    // lies between them goes and the outer pieces stay, in the order of the line.
    ASSERT_TRUE(BreakEntity(*second, {7, 1}, *block, {3, -1}, false));
    made = MadeAfter(last);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_POINT_NEAR(AsLine(made[0]).End(), 3, 0, 1e-9);
    EXPECT_POINT_NEAR(AsLine(made[1]).Start(), 7, 0, 1e-9);

    KxDbCircle* circle = AddCircleAt(*block, {0, 0}, false, 1);
    // Two points only 0.0005 radians apart are too close to remove a piece, and a single point
    // cannot divide a full circle, so both calls are refused.
    EXPECT_FALSE(BreakEntity(*circle, {std::cos(0.0005), std::sin(0.0005)}, *block, {1, 0}, false));
    EXPECT_FALSE(BreakEntity(*circle, {0, 1}, *block, {1, 0}, true));
    last = block->LastEntity();
    ASSERT_TRUE(BreakEntity(*circle, {0, 1}, *block, {1, 0}, false));
    made = MadeAfter(last);
    ASSERT_EQ(made.size(), 1u);
    // The piece removed runs counter-clockwise from the first point at 0 degrees to the second at
    // 90, so the arc left starts at 90 degrees and covers the other 270. Swapping the points would
    // remove the long part instead.
    EXPECT_NEAR(AsArc(made[0]).startAngle, kPi / 2, 1e-9);
    EXPECT_NEAR(AsArc(made[0]).sweep, 1.5 * kPi, 1e-9);
}

TEST_F(TrimExtendBreakTest, BreakClosedPolylineLeavesOneOpenPieceRoundTheStart)
{
    KxDbPolyline* square = NewPolyline(*block);
    for (CGePoint p : {CGePoint(0, 0), CGePoint(10, 0), CGePoint(10, 10), CGePoint(0, 10)})
        square->AddVertex(p, 0, 0, 0);
    square->SetClosed(true);
    // One point on a closed path would not separate anything, so a single break is refused, as for
    // a circle.
    EXPECT_FALSE(BreakEntity(*square, {5, 0}, *block, {5, 0}, true));
    KxDbEntity* last = block->LastEntity();
    // First point on the bottom side, second on the right side: the piece between them goes.
    ASSERT_TRUE(BreakEntity(*square, {10, 5}, *block, {5, 0}, false));
    const std::vector<KxDbEntity*> made = MadeAfter(last);
    ASSERT_EQ(made.size(), 1u);
    const auto& piece = *static_cast<const KxDbPolyline*>(made[0]);
    EXPECT_FALSE(piece.IsClosed());
    EXPECT_POINT_NEAR(piece.FirstVertex()->point, 10, 5, 1e-9);
    EXPECT_POINT_NEAR(piece.LastVertex()->point, 5, 0, 1e-9);
    // What stays runs (10, 5), (10, 10), (0, 10), (0, 0), (5, 0). It passes over the list's first
    // vertex at (0, 0), which must appear once and not twice.
    EXPECT_EQ(piece.VertexCount(), 5);
}

// Break points snapped to vertices: a square loses what runs from the first point along its path to
// the second, from whichever vertex its list starts; an open L loses the piece between them.
TEST_F(TrimExtendBreakTest, BreakPolylineFromAVertex)
{
    const std::vector<CGePoint> square = {{20, 20}, {80, 20}, {80, 80}, {20, 80}};
    for (int variant = 0; variant < 8; ++variant) {
        SCOPED_TRACE(testing::Message() << "variant " << variant);
        SetUp();
        const bool counterClockwise = variant < 4;
        KxDbPolyline* polyline = NewPolyline(*block);
        for (size_t k = 0; k < square.size(); ++k) {
            const size_t at = size_t(variant % 4) + (counterClockwise ? k : square.size() - k);
            polyline->AddVertex(square[at % square.size()], 0, 0, 0);
        }
        polyline->SetClosed(true);
        KxDbEntity* last = block->LastEntity();
        ASSERT_TRUE(BreakEntity(*polyline, {80, 34}, *block, {80, 20}, false));
        const std::vector<KxDbEntity*> made = MadeAfter(last);
        ASSERT_EQ(made.size(), 1u);
        const auto& piece = *static_cast<const KxDbPolyline*>(made[0]);
        EXPECT_FALSE(piece.IsClosed());
        // The points are 14 apart on the right side. Counter-clockwise, the path goes from the
        // first straight up to the second, so 14 of 240 is removed and 226 stays. Clockwise, it
        // goes the long way round and 14 stays.
        EXPECT_NEAR(piece.GetLength(), counterClockwise ? 226 : 14, 1e-9);
    }
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "L reversed" : "L");
        SetUp();
        const std::vector<CGePoint> ell = {{20, 20}, {80, 20}, {80, 80}};
        KxDbPolyline* polyline = NewPolyline(*block);
        for (size_t k = 0; k < ell.size(); ++k)
            polyline->AddVertex(ell[reversed ? ell.size() - 1 - k : k], 0, 0, 0);
        // The first point is chosen as the vertex where the list starts, in either sense. Nothing
        // lies before it on an open path, and such a break is refused.
        EXPECT_FALSE(BreakEntity(*polyline, {80, 34}, *block, ell[reversed ? 2 : 0], false)) << "from an end";
        KxDbEntity* last = block->LastEntity();
        ASSERT_TRUE(BreakEntity(*polyline, {80, 34}, *block, {80, 20}, false));
        const std::vector<KxDbEntity*> made = MadeAfter(last);
        ASSERT_EQ(made.size(), 2u);
        const double a = static_cast<const KxDbPolyline*>(made[0])->GetLength();
        const double b = static_cast<const KxDbPolyline*>(made[1])->GetLength();
        // The break takes the 14 units above the corner, leaving the bottom arm of 60 and the 46
        // from y 34 to 80. The order of the two depends on the path's sense, so they are compared
        // by size.
        EXPECT_NEAR(std::min(a, b), 46, 1e-9);
        EXPECT_NEAR(std::max(a, b), 60, 1e-9);
    }
}

// Crossings with ellipses come from a point approximation of the curve.
constexpr double kOnEllipse = 1e-3;

TEST_F(TrimExtendBreakTest, EllipsesMeetEveryKindInEitherOrder)
{
    KxDbEllipse* ellipse = Ellipse();
    KxDbPolyline* polyline = NewPolyline(*block);
    polyline->AddVertex({-10, 1.5}, 0, 0, 0);
    polyline->AddVertex({10, 1.5}, 0, 0, 0);
    KxDbEllipse* upright = AddEllipse(*block, {0, 0}, 4, 2, kPi / 2, 0, 0);
    struct Case {
        const char* name;
        KxDbEntity* other;
        size_t count;
    };
    // The counts can be checked by hand. A full circle of radius 3 would meet the ellipse 4 times,
    // and its upper half keeps 2. The square's uprights at x -3 and 3 meet it twice each, while
    // its sides at y -3 and 3 lie beyond the half-axis of 2.
    const Case cases[] = {
        {"line", AddLinePts(*block, {-10, 0}, {10, 0}), 2},
        {"polyline", polyline, 2},
        {"circle", AddCircleAt(*block, {4, 0}, false, 1), 2},
        {"upper half circle arc", AddArcCenter(*block, {0, 0}, 3, 0, kPi), 2},
        {"construction line", AddXline(*block, {0, 0}, kPi / 2, false), 2},
        {"ellipse across", upright, 4},
        {"rectangle", AddRect(*block, {0, 0}, 0, 6, 6, 0, 0), 4},
    };
    for (const Case& c : cases) {
        const std::vector<CGePoint> ab = Crossings(*ellipse, *c.other, 0);
        const std::vector<CGePoint> ba = Crossings(*c.other, *ellipse, 0);
        EXPECT_EQ(ab.size(), c.count) << c.name;
        EXPECT_EQ(ba.size(), c.count) << c.name;
        for (const CGePoint& p : ab)
            EXPECT_NEAR(p.x * p.x / 16 + p.y * p.y / 4, 1, kOnEllipse) << c.name;
    }

    // The upper half arc meets a line below the centre only when taken whole, by the bit naming it.
    KxDbEllipse* upperHalf = Ellipse(0, kPi);
    // The line at y -1 meets the lower half of the ellipse at x about -3.46 and 3.46, which the
    // upper half arc does not cover.
    KxDbLine* below = AddLinePts(*block, {-10, -1}, {10, -1});
    EXPECT_EQ(Crossings(*upperHalf, *below, 0).size(), 0u);
    EXPECT_EQ(Crossings(*upperHalf, *below, 1).size(), 2u);
    EXPECT_EQ(Crossings(*below, *upperHalf, 1).size(), 0u);
    EXPECT_EQ(Crossings(*below, *upperHalf, 2).size(), 2u);
}

TEST_F(TrimExtendBreakTest, TrimEllipseKeepsTheOtherSideInItsOwnFrame)
{
    // Major axis along y: the line along x cuts it at (-2, 0) and (2, 0); picked at the top, the lower
    // half stays, starting at polar angle pi/2 of the ellipse's frame and reaching 0.01 past each cut.
    KxDbEllipse* upright = AddEllipse(*block, {0, 0}, 4, 2, kPi / 2, 0, 0);
    KxDbLine* once = AddLinePts(*block, {0, 0}, {5, 0});
    block->SelectEnt(*once, true);
    EXPECT_FALSE(TrimEntity(*upright, {0, 4}, *block)) << "one cut";
    block->Unselect();
    KxDbLine* across = AddLinePts(*block, {-5, 0}, {5, 0});
    block->SelectEnt(*across, true);
    ASSERT_TRUE(TrimEntity(*upright, {0, 4}, *block));
    std::vector<KxDbEntity*> made = MadeAfter(across);
    ASSERT_EQ(made.size(), 1u);
    // The overlap of 0.01 becomes an angle by dividing by 3, the mean of the half-axes 4 and 2.
    // That is about 0.0033, large enough for the tolerance of 0.001 to notice if it were left out.
    const double beta = 0.01 / 3;
    // Angles are measured from the ellipse's own major axis. With the frame turned by 90 degrees,
    // its angle pi/2 points to (-2, 0), and the lower half runs from there over (0, -4) to (2, 0).
    EXPECT_NEAR(AsEllipse(made[0]).startAngle, kPi / 2 - beta, kOnEllipse);
    EXPECT_NEAR(AsEllipse(made[0]).sweep, kPi + 2 * beta, kOnEllipse);
    EXPECT_NEAR(AsEllipse(made[0]).rotation, kPi / 2, 0);
    EXPECT_TRUE(upright->IsErased());

    // An elliptic arc cut once and picked before the cut keeps the piece after it.
    block->Unselect();
    KxDbEllipse* upperHalf = Ellipse(0, kPi);
    KxDbLine* edge = Edge(0);
    // An open arc needs one cut, here at (0, 2). The pick on the right lies before it, so the
    // quarter from 90 to 180 degrees stays. The sweep grows at both ends, also at the arc's own
    // end, where nothing was cut.
    ASSERT_TRUE(TrimEntity(*upperHalf, {3, 1.3}, *block));
    made = MadeAfter(edge);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(AsEllipse(made[0]).startAngle, kPi / 2 - beta, kOnEllipse);
    EXPECT_NEAR(AsEllipse(made[0]).sweep, kPi / 2 + 2 * beta, kOnEllipse);
}

TEST_F(TrimExtendBreakTest, ExtendEllipseReachesTheCrossingOfItsWholeCurve)
{
    KxDbEllipse* full = Ellipse();
    // At y -1 the ellipse has x² = 16 · (1 - 1/4) = 12, so its crossings are at x -2 sqrt 3 and 2
    // sqrt 3. The edge stops at x -1 and reaches just the left one.
    KxDbLine* edge = AddLinePts(*block, {-10, -1}, {-1, -1});
    block->SelectEnt(*edge, true);
    // A whole ellipse has no end that could be moved, so there is nothing to extend.
    EXPECT_FALSE(ExtendEntity(*block, 0.1, *full, {-4, 0}));

    // A quarter from (4, 0) to (0, 2), picked near its end: the end goes round to (-2 sqrt 3, -1).
    KxDbEllipse* quarter = Ellipse(0, kPi / 2);
    ASSERT_TRUE(ExtendEntity(*block, 0.1, *quarter, {-1, 2}));
    const std::vector<KxDbEntity*> made = MadeAfter(quarter);
    ASSERT_EQ(made.size(), 1u);
    // The sweep is a polar angle, taken from the direction to the point: half a turn and a further
    // 16 degrees or so. The parameter of the ellipse equation at the same point would be 30
    // degrees past the half turn.
    const double reached = kPi + std::atan2(1, 2 * std::sqrt(3.0));
    EXPECT_NEAR(AsEllipse(made[0]).sweep, reached + 2 * 0.0001 / 3, kOnEllipse);
    EXPECT_POINT_NEAR(AsEllipse(made[0]).GetEndPoint(), -2 * std::sqrt(3.0), -1, 1e-2);
}

TEST_F(TrimExtendBreakTest, BreakEllipseRemovesThePieceBetweenItsPoints)
{
    KxDbEllipse* full = Ellipse();
    EXPECT_FALSE(BreakEntity(*full, {0, 2}, *block, {4, 0}, true));
    // The points are about 0.00025 radians apart seen from the centre, too little to remove a
    // piece.
    EXPECT_FALSE(BreakEntity(*full, {4, 0.001}, *block, {4, 0}, false));
    KxDbEntity* last = block->LastEntity();
    ASSERT_TRUE(BreakEntity(*full, {0, 2}, *block, {4, 0}, false));
    std::vector<KxDbEntity*> made = MadeAfter(last);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(AsEllipse(made[0]).startAngle, kPi / 2, 1e-9);
    EXPECT_NEAR(AsEllipse(made[0]).sweep, 1.5 * kPi, 1e-9);

    struct Case {
        const char* name;
        CGePoint first, second;
        bool single;
        std::vector<std::pair<double, double>> pieces; // start angle, sweep
    };
    // The point (2, 2 sqrt 3) lies at 60 degrees and (-2, 2 sqrt 3) at 120. Both are 4 from the
    // centre and so off the curve: the break uses their direction, and the expected pieces are
    // thirds of the half turn.
    const double third = kPi / 3;
    const std::vector<Case> cases = {
        {"single", {2, 2 * std::sqrt(3.0)}, {}, true, {{0, third}, {third, 2 * third}}},
        {"two points in either order",
         {-2, 2 * std::sqrt(3.0)},
         {2, 2 * std::sqrt(3.0)},
         false,
         {{0, third}, {2 * third, third}}},
        {"second below, nearer the end", {2, 2 * std::sqrt(3.0)}, {-4, -1}, false, {{0, third}}},
        {"second below, nearer the start", {2, 2 * std::sqrt(3.0)}, {4, -1}, false, {{third, 2 * third}}},
    };
    for (const Case& c : cases) {
        KxDbEllipse* upperHalf = Ellipse(0, kPi);
        // In the last two cases the second point lies about 14 degrees outside the arc, past its
        // end or before its start. It then counts as the nearer end, so what lies between the
        // first point and that end goes and one piece stays.
        ASSERT_TRUE(BreakEntity(*upperHalf, c.second, *block, c.first, c.single)) << c.name;
        // The half ellipse was made just before the break, so the pieces of earlier cases precede
        // it in the block and are not counted.
        made = MadeAfter(upperHalf);
        ASSERT_EQ(made.size(), c.pieces.size()) << c.name;
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_NEAR(AsEllipse(made[i]).startAngle, c.pieces[i].first, 1e-9) << c.name;
            EXPECT_NEAR(AsEllipse(made[i]).sweep, c.pieces[i].second, 1e-9) << c.name;
        }
    }
}

} // namespace

} // namespace trim_extend_break_test
