/*
 * Exercises the terrain model in memory: a list of points and a list of triangles whose corners
 * point into it. Small surfaces with heights that can be worked out by hand are built first, then
 * queried for heights, contours, edges and line crossings, or edited. Corner order matters
 * throughout: a clockwise triangle has a negative plane c, Normalize brings triangles to that
 * turn, and SwapDiagonal needs neighbours that agree on it. InterLine stores its crossings in the
 * model, where GetInterPoint reads them until the next InterLine replaces them.
 */
#include "foundation/engine_context.h"
#include "terrain/tin_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace kx;

// gtest builds a new fixture for each test, so the model starts empty and the corner pointers stay
// null until BuildSquare runs.
class TinModelTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineContext(); }

    // The unit square (0,0)-(10,10) split along (0,0)-(10,10), both triangles clockwise.
    void BuildSquare(double z00 = 0, double z10 = 0, double z11 = 0, double z01 = 0)
    {
        p00 = tin.AddPoint(u"A", 0, 0, z00);
        p10 = tin.AddPoint(u"B", 10, 0, z10);
        p11 = tin.AddPoint(u"C", 10, 10, z11);
        p01 = tin.AddPoint(u"D", 0, 10, z01);
        // The lower triangle runs the diagonal from p00 to p11 and the upper one from p11 back to
        // p00, the opposite directions SwapDiagonal asks for. Lower is added first, so it has id 0
        // and comes first in list searches.
        lower = tin.AddTrian(p00, p11, p10);
        upper = tin.AddTrian(p00, p01, p11);
    }

    CVyTIN tin;
    CTinPoint* p00 = nullptr;
    CTinPoint* p10 = nullptr;
    CTinPoint* p11 = nullptr;
    CTinPoint* p01 = nullptr;
    CTinTrian* lower = nullptr;
    CTinTrian* upper = nullptr;
};

TEST_F(TinModelTest, NewModelHasTheDefaults)
{
    EXPECT_EQ(tin.PointCount(), 0);
    EXPECT_EQ(tin.TrianCount(), 0);
    EXPECT_EQ(tin.ContourStep(), 1.0);
    EXPECT_EQ(tin.reservedCount, 5);
    EXPECT_EQ(tin.vectorMinLength, 10);
    EXPECT_EQ(tin.vectorScale, 30.0);
    // The loop indexes this list by kTinFlagCount, so a new flag needs an entry here as well.
    const bool flags[] = {true, true, false, true, true, true, true, false, false, true, true};
    for (int i = 0; i < kTinFlagCount; ++i)
        EXPECT_EQ(tin.flags[i], flags[i]) << i;
    EXPECT_EQ(tin.colors[kTinTriangleColor], 0xFF0000);
    EXPECT_EQ(tin.colors[kTinContourColor], 0x009B00);
    EXPECT_EQ(tin.colors[kTinReservedColor3], 0x00FFFF);
}

// Name and description are kept together: clearing one leaves the other.
TEST_F(TinModelTest, APointsNameAndDescriptionChangeApart)
{
    CTinPoint* p = tin.AddPoint(u"", 0, 0, 0);
    EXPECT_TRUE(p->Name().empty());
    EXPECT_TRUE(p->Description().empty());
    p->SetDescription(u"borne");
    p->SetName(u"B7");
    // A refused name does not leave the old one in place: B7 is gone afterwards, while the
    // description is kept.
    p->SetName(std::u16string(100, u'x')); // refused: the point has no name
    EXPECT_TRUE(p->Name().empty());
    EXPECT_EQ(p->Description(), u"borne");
    p->SetName(u"B8");
    p->SetDescription(u"");
    EXPECT_EQ(p->Name(), u"B8");
    EXPECT_TRUE(p->Description().empty());
}

TEST_F(TinModelTest, PointsAreNumberedAndNamedByTheRules)
{
    CTinPoint* a = tin.AddPoint(u"P1", 1, 2, 3);
    CTinPoint* b = tin.AddPoint(std::u16string(100, u'x'), 0, 0, 0);
    // 99 characters is the longest name that is kept.
    CTinPoint* c = tin.AddPoint(std::u16string(99, u'y'), 0, 0, 0);
    EXPECT_EQ(a->number, 0);
    EXPECT_EQ(b->number, 1);
    EXPECT_EQ(c->number, 2);
    EXPECT_EQ(a->Name(), u"P1");
    EXPECT_TRUE(b->Name().empty()); // 100 characters: no name
    EXPECT_EQ(c->Name().size(), 99u);
    EXPECT_EQ(a->type, 255);
    EXPECT_EQ(a->kind, kTinKind);
    EXPECT_EQ(a->marker, 11351);
    EXPECT_EQ(a->id, 0u);
    EXPECT_EQ(tin.PointCount(), 3);
}

TEST_F(TinModelTest, AddTrianRefusesNullAndRepeatedCorners)
{
    CTinPoint* p = tin.AddPoint(u"", 0, 0, 0);
    CTinPoint* q = tin.AddPoint(u"", 1, 0, 0);
    CTinPoint* r = tin.AddPoint(u"", 0, 1, 0);
    // The three repeats cover each pair of corners in turn: first and second, second and third,
    // first and third.
    EXPECT_EQ(tin.AddTrian(p, p, q), nullptr);
    EXPECT_EQ(tin.AddTrian(p, q, q), nullptr);
    EXPECT_EQ(tin.AddTrian(r, q, r), nullptr);
    EXPECT_EQ(tin.AddTrian(p, nullptr, q), nullptr);
    // Refused triangles use up no id, so the first accepted one still gets 0.
    EXPECT_EQ(tin.nextTrianId, 0);
    CTinTrian* t = tin.AddTrian(p, q, r);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->TrianId(), 0);
    EXPECT_EQ(t->marker, 11352);
    EXPECT_EQ(tin.nextTrianId, 1);
}

TEST_F(TinModelTest, PlaneNormalBoxAndCentroidFollowTheCorners)
{
    // z = 2x + 3y + 1 over a counter-clockwise triangle.
    CTinPoint* p = tin.AddPoint(u"", 0, 0, 1);
    // The heights come from the formula: 2·4 + 1 = 9 here, and 3·2 + 1 = 7 for r.
    CTinPoint* q = tin.AddPoint(u"", 4, 0, 9);
    CTinPoint* r = tin.AddPoint(u"", 0, 2, 7);
    CTinTrian* t = tin.AddTrian(p, q, r);
    const TinPlane plane = t->Plane();
    EXPECT_GT(plane.c, 0); // twice the plan area, counter-clockwise
    // Seen from p, the edges in plan are (4, 0) and (0, 2), so c = 4·2 − 0·0 = 8 for an area of 4.
    EXPECT_DOUBLE_EQ(plane.c, 8);
    // GetZ needs points strictly inside. The furthest sample, (2, 0.5), has 2/4 + 0.5/2 = 0.75,
    // still below the 1 of the sloping edge.
    for (double x : {0.5, 1.0, 2.0})
        for (double y : {0.25, 0.5}) {
            double z = 0;
            ASSERT_TRUE(tin.GetZ(x, y, &z));
            EXPECT_NEAR(z, 2 * x + 3 * y + 1, 1e-12);
        }
    const double length = std::sqrt(plane.a * plane.a + plane.b * plane.b + plane.c * plane.c);
    EXPECT_NEAR(t->Normal().z, plane.c / length, 1e-15);
    const TinBox box = t->Box();
    EXPECT_EQ(box.min.x, 0);
    EXPECT_EQ(box.max.x, 4);
    EXPECT_EQ(box.min.z, 1);
    EXPECT_EQ(box.max.z, 9);
    // The centroid is the mean of the corners: (0 + 4 + 0)/3 in x and (1 + 9 + 7)/3 in z.
    EXPECT_NEAR(t->Centroid().x, 4.0 / 3, 1e-15);
    EXPECT_NEAR(t->Centroid().z, 17.0 / 3, 1e-15);
    EXPECT_FALSE(t->IsFlat());

    // Collinear corners: no plane, a zero normal rather than NaN.
    CTinTrian* line = tin.AddTrian(p, q, tin.AddPoint(u"", 8, 0, 0));
    // AddTrian accepts this triangle because its corners are three different points, but all of
    // them lie on y = 0, so the plan area is zero.
    EXPECT_EQ(line->Plane().c, 0);
    EXPECT_EQ(line->Normal().x, 0);
    EXPECT_EQ(line->Normal().z, 0);
}

// A corner moved the way the point properties move it: heights, box, flatness and contours answer
// for the corners as they now are.
TEST_F(TinModelTest, DerivedValuesFollowAMovedCorner)
{
    CTinPoint* p = tin.AddPoint(u"", 0, 0, 0);
    CTinPoint* q = tin.AddPoint(u"", 4, 0, 0);
    CTinPoint* r = tin.AddPoint(u"", 0, 4, 0);
    CTinTrian* t = tin.AddTrian(p, q, r);
    ASSERT_TRUE(t->IsFlat());
    // The field is written directly and nothing tells the triangle, so a height, box or flatness
    // remembered from AddTrian would be out of date here.
    r->z = 8; // now z = 2y
    EXPECT_FALSE(t->IsFlat());
    EXPECT_EQ(t->Box().max.z, 8);
    double z = 0;
    ASSERT_TRUE(tin.GetZ(1, 1, &z));
    EXPECT_NEAR(z, 2, 1e-12);
    // ContourAt is given no array size, so callers must provide kMaxContourSegments places in each
    // of the three arrays.
    CGeLine segments[CTinTrian::kMaxContourSegments];
    double levels[CTinTrian::kMaxContourSegments];
    int32_t flags[CTinTrian::kMaxContourSegments];
    // Level 0 runs along the lower edge, level 4 across; level 8 meets only the top corner.
    EXPECT_EQ(t->ContourAt(segments, levels, flags, 4.0), 2);
    EXPECT_EQ(levels[1], 4);
    // With z = 2y, height 4 lies at y = 2 on both sloping edges, so the segment is level.
    EXPECT_NEAR(segments[1].y1, 2, 1e-12);
    EXPECT_NEAR(segments[1].y2, 2, 1e-12);
}

TEST_F(TinModelTest, GetZFindsNothingOnEdgesAndCorners)
{
    // These heights put both triangles on z = x + y, so expected values can be added up directly.
    BuildSquare(0, 10, 20, 10);
    // A value the surface never has, to show that a failed query does not write to z.
    double z = -1;
    EXPECT_FALSE(tin.GetZ(0, 0, &z));     // corner
    // A point must be strictly inside a triangle, so one on the shared diagonal belongs to neither
    // side.
    EXPECT_FALSE(tin.GetZ(5, 5, &z));     // shared diagonal
    EXPECT_FALSE(tin.GetZ(5, 0, &z));     // border edge
    EXPECT_FALSE(tin.GetZ(11, 5, &z));    // outside
    EXPECT_EQ(z, -1);                     // untouched
    EXPECT_TRUE(tin.GetZ(7, 2, nullptr)); // no out pointer needed
    ASSERT_TRUE(tin.GetZ(7, 2, &z));
    EXPECT_NEAR(z, 7 + 2, 1e-12);
    EXPECT_EQ(tin.TrianAtPoint(7, 2), lower);
    EXPECT_EQ(tin.TrianAtPoint(2, 7), upper);
}

TEST_F(TinModelTest, NormalizeTurnsCounterClockwiseTrianglesOnly)
{
    CTinPoint* a = tin.AddPoint(u"", 0, 0, 0);
    CTinPoint* b = tin.AddPoint(u"", 10, 0, 5);
    CTinPoint* c = tin.AddPoint(u"", 0, 10, 0);
    CTinTrian* ccw = tin.AddTrian(a, b, c);
    CTinTrian* cw = tin.AddTrian(a, c, b);
    tin.Normalize();
    // The turn is made by exchanging the second and third corners; the first stays where it was.
    EXPECT_EQ(ccw->corner[0], a);
    EXPECT_EQ(ccw->corner[1], c);
    EXPECT_EQ(ccw->corner[2], b);
    EXPECT_LT(ccw->Plane().c, 0); // the plane follows the new order
    // This one was clockwise already, and its order must not be touched.
    EXPECT_EQ(cw->corner[1], c);
    EXPECT_EQ(cw->corner[2], b);
}

TEST_F(TinModelTest, DeletePointRemovesItsTrianglesAndKeepsThePoint)
{
    BuildSquare();
    CTinPoint* lonely = tin.AddPoint(u"", 50, 50, 0);
    // The result is the number of triangles removed, not whether the point was found; a point
    // without triangles gives 0.
    EXPECT_EQ(tin.DeletePoint(lonely), 0);
    EXPECT_EQ(tin.DeletePoint(p10), 1);
    EXPECT_EQ(tin.TrianCount(), 1);
    EXPECT_EQ(tin.triangles.Head(), upper);
    // p00 was a corner of both triangles, but lower went with p10, so only upper is left to count.
    EXPECT_EQ(tin.DeletePoint(p00), 1);
    EXPECT_EQ(tin.TrianCount(), 0);
    EXPECT_EQ(tin.PointCount(), 5);
}

TEST_F(TinModelTest, ErasePointTakesItsTrianglesAndForgetsItsReferences)
{
    BuildSquare();
    // p10 is listed twice so that clearing only its first place would be noticed.
    tin.references = {p10, p00, p10};
    tin.referencesPresent = true;
    EXPECT_TRUE(tin.ErasePoint(p10));
    EXPECT_EQ(tin.PointCount(), 3);
    EXPECT_EQ(tin.TrianCount(), 1);
    // Erased points leave a null in their place instead of shortening the list, so p00 keeps its
    // index.
    EXPECT_EQ(tin.references, (std::vector<CTinPoint*>{nullptr, p00, nullptr}));

    CVyTIN other;
    CTinPoint* stranger = other.AddPoint(u"", 1, 1, 1);
    // The point belongs to another model's list, so it is refused and this model stays as it was.
    EXPECT_FALSE(tin.ErasePoint(stranger));
    EXPECT_EQ(tin.PointCount(), 3);
}

TEST_F(TinModelTest, ExtentsAndZRangeCoverThePoints)
{
    // Values set by hand, to tell a range that was kept from one that was computed.
    tin.zMin = -7;
    tin.zMax = 7;
    tin.UpdateExtents();
    EXPECT_FALSE(tin.extents.IsNonZero());
    EXPECT_EQ(tin.zMin, -7); // no points: z range kept
    // The limits are spread over the three points, so no single one of them gives the whole box.
    tin.AddPoint(u"", 5, 5, 3);
    tin.AddPoint(u"", -2, 8, 9);
    tin.AddPoint(u"", 4, -1, -4);
    tin.UpdateExtents();
    EXPECT_EQ(tin.extents.x1, -2);
    EXPECT_EQ(tin.extents.y1, -1);
    EXPECT_EQ(tin.extents.x2, 5);
    EXPECT_EQ(tin.extents.y2, 8);
    // The earlier range of −7 to 7 is replaced, not widened: otherwise the minimum would still be
    // −7.
    EXPECT_EQ(tin.zMin, -4);
    EXPECT_EQ(tin.zMax, 9);
}

TEST_F(TinModelTest, PointPickIsStrictAndTakesTheFirstInListOrder)
{
    CTinPoint* first = tin.AddPoint(u"", 1, 1, 0);
    tin.AddPoint(u"", 1.05, 1, 0);
    EXPECT_EQ(tin.GetPointByPos(1.02, 1, 0.1), first);
    EXPECT_EQ(tin.GetPointByPos(2, 1, 0.95), nullptr); // (1.05, 1) on the square's side
    // A square of zero size has no inside, so even a point exactly at its centre is not found.
    EXPECT_EQ(tin.GetPointByPos(1, 1, 0), nullptr);
    EXPECT_EQ(tin.GetPointByPos(1, 1, -1), nullptr);
}

TEST_F(TinModelTest, ClearKeepsNameSettingsAndCrossings)
{
    BuildSquare();
    tin.SetName(u"Site");
    tin.SetContourStep(2.5);
    tin.references.push_back(p00);
    tin.referencesPresent = true;
    // The line y = 5 meets the left border, the diagonal and the right border; Clear must leave
    // these three alone.
    ASSERT_EQ(tin.InterLine(-1, 5, 11, 5), 3);
    tin.UpdateExtents();
    tin.Clear();
    EXPECT_EQ(tin.PointCount(), 0);
    EXPECT_EQ(tin.TrianCount(), 0);
    // Both counters start again at 0, so points and triangles added after Clear are numbered as in
    // a new model.
    EXPECT_EQ(tin.nextPointNumber, 0);
    EXPECT_EQ(tin.nextTrianId, 0);
    EXPECT_FALSE(tin.extents.IsNonZero());
    EXPECT_TRUE(tin.references.empty());
    EXPECT_FALSE(tin.referencesPresent);
    EXPECT_EQ(tin.Name(), u"Site");
    EXPECT_EQ(tin.ContourStep(), 2.5);
    EXPECT_EQ(tin.interCount, 3);
}

TEST_F(TinModelTest, ContourStepMustBePositive)
{
    // NaN compares false with everything, so a check for step <= 0 alone would let it through; the
    // step has to be tested for being positive.
    for (double bad : {0.0, -1.0, std::nan("")}) {
        EXPECT_FALSE(tin.SetContourStep(bad));
        EXPECT_EQ(tin.ContourStep(), 1.0);
    }
    EXPECT_TRUE(tin.SetContourStep(0.5));
    EXPECT_EQ(tin.ContourStep(), 0.5);
}

TEST_F(TinModelTest, ContourSegmentCases)
{
    CTinPoint* a = tin.AddPoint(u"", 0, 0, 0);
    CTinPoint* b = tin.AddPoint(u"", 10, 0, 10);
    CTinPoint* c = tin.AddPoint(u"", 0, 10, 10);
    CTinTrian* t = tin.AddTrian(a, b, c);
    CGeLine s;
    // The heights follow z = x + y, so level 5 cuts a→b at (5, 0) and the edge between c and a at
    // (0, 5).
    ASSERT_TRUE(t->ContourSegment(5, s));
    EXPECT_DOUBLE_EQ(s.x1, 5);
    EXPECT_DOUBLE_EQ(s.y1, 0);
    EXPECT_DOUBLE_EQ(s.x2, 0);
    EXPECT_DOUBLE_EQ(s.y2, 5);
    // A level through the one low corner only: nothing, and a zero segment.
    EXPECT_FALSE(t->ContourSegment(0, s));
    // s still held the segment of level 5 before this call, so the zeros show that it was reset.
    EXPECT_EQ(s.x1, 0);
    EXPECT_EQ(s.x2, 0);
    EXPECT_EQ(s.y2, 0);
    // A level equal to both ends of the edge b→c gives that edge.
    ASSERT_TRUE(t->ContourSegment(10, s));
    EXPECT_EQ(s.x1, 10);
    EXPECT_EQ(s.y1, 0);
    EXPECT_EQ(s.x2, 0);
    EXPECT_EQ(s.y2, 10);
    EXPECT_FALSE(t->ContourSegment(11, s));
}

TEST_F(TinModelTest, ContourAtWalksTheLevels)
{
    CGeLine segments[CTinTrian::kMaxContourSegments];
    double levels[CTinTrian::kMaxContourSegments];
    int32_t flags[CTinTrian::kMaxContourSegments];

    CTinPoint* a = tin.AddPoint(u"", 0, 0, 0.5);
    CTinPoint* b = tin.AddPoint(u"", 10, 0, 3.5);
    CTinPoint* c = tin.AddPoint(u"", 0, 10, 2);
    CTinTrian* t = tin.AddTrian(a, b, c);
    // Levels are multiples of the step, not counted from the lowest corner: between 0.5 and 3.5
    // lie 1, 2 and 3. Level 2 passes exactly through c and still gives one segment.
    ASSERT_EQ(t->ContourAt(segments, levels, flags, 1.0), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(levels[i], i + 1);
        EXPECT_EQ(flags[i], 1);
    }

    // Steep: many levels, never more than the room.
    CTinTrian* steep =
        tin.AddTrian(tin.AddPoint(u"", 0, 0, 0), tin.AddPoint(u"", 1, 0, 1000), tin.AddPoint(u"", 0, 1, 500));
    EXPECT_EQ(steep->ContourAt(segments, levels, flags, 1.0), CTinTrian::kMaxContourSegments);

    // Flat at a level: its three edges; flat between levels: nothing.
    CTinTrian* flat = tin.AddTrian(tin.AddPoint(u"", 0, 0, 4), tin.AddPoint(u"", 1, 0, 4), tin.AddPoint(u"", 0, 1, 4));
    EXPECT_TRUE(flat->IsFlat());
    // Height 4 is the second multiple of 2, so the triangle lies on a level.
    ASSERT_EQ(flat->ContourAt(segments, levels, flags, 2.0), 3);
    EXPECT_EQ(levels[2], 4);
    EXPECT_EQ(segments[1].x1, 1);
    EXPECT_EQ(segments[1].y2, 1);
    // Multiples of 3 pass from 3 to 6, so height 4 falls between two levels.
    EXPECT_EQ(flat->ContourAt(segments, levels, flags, 3.0), 0);

    // A step that cannot move the level, or no positive step at all, ends at once.
    CTinTrian* high =
        tin.AddTrian(tin.AddPoint(u"", 0, 0, 1e9), tin.AddPoint(u"", 1, 0, 1e9 + 1), tin.AddPoint(u"", 0, 1, 1e9));
    // Near 1e9 neighbouring doubles are about 1.2e-7 apart, so adding 1e-12 leaves the level
    // unchanged. A loop waiting for it to pass the highest corner would not end.
    EXPECT_LE(high->ContourAt(segments, levels, flags, 1e-12), CTinTrian::kMaxContourSegments);
    EXPECT_EQ(t->ContourAt(segments, levels, flags, -1.0), 0);
    EXPECT_EQ(t->ContourAt(segments, levels, flags, 0.0), 0);
}

TEST_F(TinModelTest, CornersOnOnePlanPositionGiveNoContourWithoutWalkingTheirHeights)
{
    CGeLine segments[CTinTrian::kMaxContourSegments];
    double levels[CTinTrian::kMaxContourSegments];
    int32_t flags[CTinTrian::kMaxContourSegments];
    // A walk at this step over these heights would take 10^12 levels: the test would not end.
    CTinTrian* column =
        tin.AddTrian(tin.AddPoint(u"", 5, 5, 0), tin.AddPoint(u"", 5, 5, 1000), tin.AddPoint(u"", 5, 5, 400));
    EXPECT_EQ(column->ContourAt(segments, levels, flags, 1e-9), 0);
    // One corner apart is a triangle again.
    CTinTrian* sliver =
        tin.AddTrian(tin.AddPoint(u"", 5, 5, 0), tin.AddPoint(u"", 5, 5, 10), tin.AddPoint(u"", 6, 5, 4));
    // Heights run from 0 to 10, but levels 0 and 10 touch a single corner and give nothing, which
    // leaves 1 to 9.
    EXPECT_EQ(sliver->ContourAt(segments, levels, flags, 1.0), 9);
}

TEST_F(TinModelTest, InterLineRecordsEachEdgeOnceSortedByDistance)
{
    BuildSquare(0, 10, 20, 10);
    // Distances count from the first end given, here (11, 5), so the right border comes first at
    // 1, then the diagonal at 6 and the left border at 11. The diagonal belongs to both triangles
    // and is still recorded once.
    ASSERT_EQ(tin.InterLine(11, 5, -1, 5), 3); // right border, diagonal, left border
    double x = 0;
    double y = 0;
    double z = 0;
    ASSERT_TRUE(tin.GetInterPoint(0, &x, &y, &z));
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_DOUBLE_EQ(z, 15); // halfway up the edge 10 → 20
    ASSERT_TRUE(tin.GetInterPoint(1, &x, &y, &z));
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(z, 10);
    ASSERT_TRUE(tin.GetInterPoint(2, &x, &y, &z));
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(z, 5);
    const auto* last = static_cast<const CInterPnt*>(tin.intersections.Tail());
    EXPECT_DOUBLE_EQ(last->distance, 11);

    // An index outside the crossings fails and also sets the outputs to zero, unlike GetZ, which
    // leaves its output alone.
    EXPECT_FALSE(tin.GetInterPoint(3, &x, &y, &z));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
    EXPECT_FALSE(tin.GetInterPoint(-1, &x, &y, &z));

    // Through a corner: one crossing for every edge that meets there.
    EXPECT_EQ(tin.InterLine(-5, -5, 0, 0), 3);
    EXPECT_EQ(tin.InterLine(20, 20, 30, 30), 0);
    // The three crossings of the call before are gone: a line that meets nothing empties the list.
    EXPECT_TRUE(tin.intersections.IsEmpty());
    EXPECT_FALSE(tin.GetInterPoint(0, &x, &y, &z));
}

TEST_F(TinModelTest, FindEdgeTriansPicksTheEdgeAndItsNeighbour)
{
    BuildSquare();
    CTinPoint* e1 = nullptr;
    CTinPoint* e2 = nullptr;
    CTinTrian* t1 = nullptr;
    CTinTrian* t2 = nullptr;
    CGeRect rect;
    // A small square around (5, 5), the middle of the diagonal, far from the other four edges.
    rect.Set(4.9, 4.9, 5.1, 5.1); // on the diagonal only
    ASSERT_TRUE(tin.FindEdgeTrians(rect, &e1, &e2, &t1, &t2));
    EXPECT_EQ(t1, lower);
    EXPECT_EQ(t2, upper);
    // The ends come in the corner order of the first triangle, which runs from p00 to p11.
    EXPECT_EQ(e1, p00);
    EXPECT_EQ(e2, p11);

    rect.Set(9.9, 4, 10.1, 6); // the right border
    ASSERT_TRUE(tin.FindEdgeTrians(rect, &e1, &e2, &t1, &t2));
    EXPECT_EQ(t1, lower);
    // A border edge has no second triangle. t2 still pointed to upper from the call before, so it
    // must be overwritten with null.
    EXPECT_EQ(t2, nullptr);

    rect.Set(20, 20, 21, 21);
    // A known value, so that a write to the outputs on failure would show.
    e1 = p01;
    EXPECT_FALSE(tin.FindEdgeTrians(rect, &e1, &e2, &t1, &t2));
    EXPECT_EQ(e1, p01); // untouched
}

TEST_F(TinModelTest, SwapDiagonalOfAConvexQuadrilateral)
{
    // All four corners lie on one plane, so the swap changes which triangle covers a place but not
    // the height there.
    BuildSquare(0, 10, 20, 10); // z = x + y
    ASSERT_TRUE(tin.SwapDiagonal(lower, upper));
    // The new diagonal runs (10,0)–(0,10); both keep their ids and their clockwise turn.
    for (CTinTrian* t : {lower, upper}) {
        EXPECT_TRUE(t->corner[0] == p10 || t->corner[1] == p10 || t->corner[2] == p10);
        EXPECT_TRUE(t->corner[0] == p01 || t->corner[1] == p01 || t->corner[2] == p01);
        EXPECT_LT(t->Plane().c, 0);
    }
    EXPECT_EQ(lower->TrianId(), 0);
    EXPECT_EQ(upper->TrianId(), 1);
    // The new diagonal is x + y = 10. Both of these points have the sum 9 and so share a triangle,
    // while (8, 8) with 16 is on the other side.
    EXPECT_EQ(tin.TrianAtPoint(7, 2), tin.TrianAtPoint(2, 7));
    EXPECT_NE(tin.TrianAtPoint(7, 2), tin.TrianAtPoint(8, 8));
    double z = 0;
    ASSERT_TRUE(tin.GetZ(8, 9, &z));
    EXPECT_NEAR(z, 17, 1e-12);
    EXPECT_EQ(tin.TrianAtPoint(8, 9)->Box().min.x, 0); // box follows: (10,0), (10,10), (0,10)
    // Swapping back restores the first diagonal.
    ASSERT_TRUE(tin.SwapDiagonal(lower, upper));
    EXPECT_NE(tin.TrianAtPoint(7, 2), tin.TrianAtPoint(2, 7));
    // With the first diagonal back, both points have x greater than y and lie below it.
    EXPECT_EQ(tin.TrianAtPoint(7, 2), tin.TrianAtPoint(9, 1));
}

TEST_F(TinModelTest, SwapDiagonalRefusals)
{
    // Same orientation on the shared edge (not normalised), no shared edge, and a concave
    // quadrilateral: nothing changes.
    CTinPoint* a = tin.AddPoint(u"", 0, 0, 0);
    CTinPoint* b = tin.AddPoint(u"", 10, 0, 0);
    CTinPoint* c = tin.AddPoint(u"", 10, 10, 0);
    CTinPoint* d = tin.AddPoint(u"", 0, 10, 0);
    CTinTrian* t1 = tin.AddTrian(a, c, b);
    // Both triangles run the shared edge from a to c. Neighbours with the same turn run it in
    // opposite directions, so this pair is refused.
    CTinTrian* sameWay = tin.AddTrian(a, c, d);
    EXPECT_FALSE(tin.SwapDiagonal(t1, sameWay));
    EXPECT_EQ(sameWay->corner[2], d);

    CTinPoint* far1 = tin.AddPoint(u"", 50, 50, 0);
    CTinPoint* far2 = tin.AddPoint(u"", 60, 50, 0);
    // Its corner d is not a corner of t1, so the two have no point in common, let alone an edge.
    CTinTrian* apart = tin.AddTrian(far1, far2, d);
    EXPECT_FALSE(tin.SwapDiagonal(t1, apart));
    EXPECT_FALSE(tin.SwapDiagonal(t1, t1));
    EXPECT_FALSE(tin.SwapDiagonal(t1, nullptr));

    // The concave quadrilateral a, e, b, f (a dent at e): the other diagonal a–b would run outside.
    CTinPoint* e = tin.AddPoint(u"", 5, 1, 0);
    CTinPoint* f = tin.AddPoint(u"", 5, 10, 0);
    // Both triangles are clockwise and run e–f in opposite directions, so only the shape can
    // refuse them. The line a–b meets x = 5 at y = 0, below the shared edge, which spans y from 1
    // to 10.
    CTinTrian* left = tin.AddTrian(a, f, e);
    CTinTrian* right = tin.AddTrian(e, f, b);
    ASSERT_FALSE(tin.SwapDiagonal(left, right));
    EXPECT_EQ(left->corner[2], e);
}

TEST_F(TinModelTest, CanSwapDiagonalNeedsACrossingWellInsideBothDiagonals)
{
    // With cx equal to dx the new diagonal is upright and crosses at that x, a fraction x/10 along
    // the old one. The crossing at 1 gives 0.1 and is allowed; 0.8 gives 0.08 and is too close to
    // the end.
    struct Case {
        double cx, dx;
        bool allowed;
    };
    // Old diagonal (0,0)–(10,0); new diagonal from (cx, −5) to (dx, 5) crosses it at (cx+dx)/2.
    const Case cases[] = {{5, 5, true}, {0.5, 0.5, false}, {9.5, 9.5, false}, {1, 1, true}, {0.8, 0.8, false}};
    CTinPoint a(0, 0, 0, u"");
    CTinPoint b(10, 0, 0, u"");
    for (const Case& k : cases) {
        CTinPoint c(k.cx, -5, 0, u"");
        CTinPoint d(k.dx, 5, 0, u"");
        EXPECT_EQ(CanSwapDiagonal(a, b, c, d), k.allowed) << k.cx;
    }
    // Along the new diagonal too: crossing at 0.05 of c–d.
    CTinPoint c(5, -0.5, 0, u"");
    CTinPoint d(5, 9.5, 0, u"");
    // The crossing is in the middle of a–b, so only its position along c–d can refuse this swap.
    EXPECT_FALSE(CanSwapDiagonal(a, b, c, d));
    // Parallel diagonals never swap.
    CTinPoint e(0, 1, 0, u"");
    CTinPoint f(10, 1, 0, u"");
    // The lines y = 0 and y = 1 have no crossing whose position could be checked.
    EXPECT_FALSE(CanSwapDiagonal(a, b, e, f));
}

// A jittered grid with heights on a plane: every triangle is found under its centroid, heights are
// interpolated exactly, the triangles' plan areas sum to the covered area, and a segment's
// crossings are sorted and lie on the plane.
TEST_F(TinModelTest, RandomSurfaceOnAPlaneAnswersConsistently)
{
    // The fixed seed repeats the same random sequence on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    constexpr int kSide = 20;
    auto plane = [](double x, double y) { return 0.5 * x - 0.25 * y + 3; };
    std::vector<CTinPoint*> grid;
    for (int j = 0; j <= kSide; ++j)
        for (int i = 0; i <= kSide; ++i) {
            // Border points stay on the grid, so the covered area remains exactly 20 × 20 whatever
            // the inner points do.
            const bool border = i == 0 || j == 0 || i == kSide || j == kSide;
            const double x = i + (border ? 0 : jitter(random));
            const double y = j + (border ? 0 : jitter(random));
            grid.push_back(tin.AddPoint(u"", x, y, plane(x, y)));
        }
    // 20 cells need 21 points a row, stored row by row: at(2, 1) is grid[1·21 + 2], or grid[23].
    auto at = [&](int i, int j) { return grid[j * (kSide + 1) + i]; };
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            // On the regular grid both corner orders are counter-clockwise, so the checks for a
            // negative c below depend on Normalize having run.
            tin.AddTrian(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            tin.AddTrian(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    tin.Normalize();
    double area = 0;
    for (CVyObject* m = tin.triangles.Head(); m; m = m->Next()) {
        auto* t = static_cast<CTinTrian*>(m);
        EXPECT_LT(t->Plane().c, 0);
        // For a clockwise triangle c is minus twice the plan area, so subtracting half of it adds
        // the area: c = −1 adds 0.5.
        area -= t->Plane().c / 2;
        // A centroid is strictly inside its own triangle, so finding another one here would mean
        // that two triangles overlap.
        EXPECT_EQ(tin.TrianAtPoint(t->Centroid().x, t->Centroid().y), t);
    }
    EXPECT_NEAR(area, kSide * kSide, 1e-9);
    for (int k = 0; k < 200; ++k) {
        // Dividing by the generator's maximum gives 0 to 1, so x runs from 0.01 to 19.99 and stays
        // off the border, where GetZ finds nothing.
        const double x = 0.01 + (kSide - 0.02) * (random() / double(random.max()));
        const double y = 0.01 + (kSide - 0.02) * (random() / double(random.max()));
        double z = 0;
        ASSERT_TRUE(tin.GetZ(x, y, &z)) << x << ", " << y; // inside the hull, off every edge
        EXPECT_NEAR(z, plane(x, y), 1e-9);
    }
    // Both ends are outside the surface, so the line crosses it from side to side. On the regular
    // grid it would meet 21 upright, 14 level and 6 diagonal lines, 41 in all, just above the
    // bound of 40.
    const int crossings = tin.InterLine(-1, 3.3, kSide + 1, 17.7);
    EXPECT_GE(crossings, kSide * 2);
    double previous = -1;
    for (int i = 0; i < crossings; ++i) {
        double x = 0;
        double y = 0;
        double z = 0;
        ASSERT_TRUE(tin.GetInterPoint(i, &x, &y, &z));
        EXPECT_NEAR(z, plane(x, y), 1e-9);
        // Measured from the line's first end, (−1, 3.3), the same end InterLine sorts from.
        const double distance = std::hypot(x + 1, y - 3.3);
        EXPECT_GE(distance, previous);
        previous = distance;
    }
}

} // namespace
