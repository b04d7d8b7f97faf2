// Vertex-list edits and the parallel offset of polylines.
#include "entities/polyline.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_vertex_list.h"

#include "polyline_test_support.h"

#include <cmath>
#include <vector>

namespace {

using namespace kx;
using polyline_test_support::VertexSpec;

// Adds a plain view of the vertex positions and a shortcut for offsets that are expected to make
// one polyline or none.
class PolylineEditTest : public polyline_test_support::PolylineFixture {
protected:
    // Follows the vertex chain and keeps positions alone, so bulges, widths and flags have to be
    // checked separately.
    static std::vector<CGePoint> Points(const KxDbPolyline& polyline)
    {
        std::vector<CGePoint> points;
        for (const KxVertex* v = polyline.FirstVertex(); v; v = v->NextVertex())
            points.push_back(v->point);
        return points;
    }

    // Answers null when the offset is refused. The count starts at -1, so a refusal that fails to
    // set it to 0 is caught. A success must report exactly one copy; where several are expected,
    // call Offset directly.
    KxDbPolyline* OffsetOf(KxDbPolyline& source, double distance)
    {
        int count = -1;
        KxDbEntity* made = nullptr;
        if (!source.Offset(distance, &count, &made)) {
            EXPECT_EQ(count, 0);
            return nullptr;
        }
        EXPECT_EQ(count, 1);
        return dynamic_cast<KxDbPolyline*>(made);
    }
};

// A segment's bulge and widths are stored at its start vertex. When the travel turns, they move to
// the segment's other end, the bulge changes sign and the two widths swap, while the third value
// stays with its point.
TEST_F(PolylineEditTest, ReversingTurnsTheTravelAndTwiceIsTheIdentity)
{
    struct Case {
        const char* name;
        int fitType;
        bool closed;
        // In the first case the segment from (0, 0) to (10, 0) has bulge 0.5 and widths 1, 2;
        // reversed it starts at (10, 0) with -0.5 and 2, 1. In the closed case the closing
        // segment's -0.25 moves from (10, 10) to (0, 0) as 0.25, and the path-end mark goes to the
        // vertex that now ends its path. With round corners the same field is a radius belonging
        // to the corner, so it neither moves nor changes sign.
        std::vector<VertexSpec> vertices, reversed;
    } cases[] = {
        {"open with an arc",
         kPlineFitBulge,
         false,
         {{0, 0, 1, 0.5, 1, 2}, {10, 0, 2, 0, 3, 4}, {10, 10, 3, 0, 0, 0}},
         {{10, 10, 3, 0, 4, 3}, {10, 0, 2, -0.5, 2, 1}, {0, 0, 1, 0, 0, 0}}},
        {"closed with a path end",
         kPlineFitBulge,
         true,
         {{0, 0, 0, 0.5, 1, 2}, {10, 0, 0, 0, 3, 4, kVertexPathEnd}, {10, 10, 0, -0.25, 5, 6}},
         {{10, 10, 0, 0, 4, 3, kVertexPathEnd}, {10, 0, 0, -0.5, 2, 1}, {0, 0, 0, 0.25, 6, 5}}},
        {"round corners keep their radii",
         kPlineFitRound,
         false,
         {{0, 0, 0, 0}, {10, 0, 0, 2}, {10, 10, 0, 0}},
         {{10, 10, 0, 0}, {10, 0, 0, 2}, {0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        KxDbPolyline* polyline = MakePolyline(c.fitType, c.vertices, c.closed);
        polyline->Reverse();
        EXPECT_EQ(Vertices(*polyline), c.reversed) << c.name;
        EXPECT_EQ(polyline->CurrentVertex(), polyline->LastVertex()) << c.name;
        polyline->Reverse();
        EXPECT_EQ(Vertices(*polyline), c.vertices) << c.name;
    }
}

TEST_F(PolylineEditTest, InsertingAndDeletingVertices)
{
    KxDbPolyline* polyline = MakePolyline(kPlineFitBulge, {{0, 0}, {10, 0}});
    KxVertex* end = polyline->LastVertex();
    // After the last vertex there is no next one to aim at, so the new vertex goes on past the end
    // by half the length of the last segment: 10 + 5 = 15.
    polyline->InsertVertexAfter(*end, 0.1);
    EXPECT_EQ(Points(*polyline), (std::vector<CGePoint>{{0, 0}, {10, 0}, {15, 0}}));
    polyline->InsertVertexAfter(*polyline->FirstVertex(), 1);
    EXPECT_EQ(Points(*polyline), (std::vector<CGePoint>{{0, 0}, {5, 0}, {10, 0}, {15, 0}})) << "at most halfway";
    EXPECT_EQ(polyline->VertexCount(), 4);
    // The pick is 0.05 off in both directions, inside the tolerance of 0.1. With tolerance 0 even
    // an exact hit fails, because 0 is not less than 0.
    EXPECT_EQ(polyline->FindVertexAt({9.95, 0.05}, 0.1), end);
    EXPECT_EQ(polyline->FindVertexAt({10, 0}, 0), nullptr) << "strict comparisons";

    // One vertex cannot form a closed outline, so deleting down to one also clears the closed
    // state.
    KxDbPolyline* pair = MakePolyline(kPlineFitBulge, {{0, 0}, {10, 0}}, true);
    EXPECT_TRUE(pair->DeleteVertex(pair->FirstVertex()));
    EXPECT_EQ(pair->VertexCount(), 1);
    EXPECT_FALSE(pair->IsClosed());
    EXPECT_FALSE(pair->DeleteVertex(pair->FirstVertex())) << "the only, current vertex stays";
    EXPECT_FALSE(pair->DeleteVertex(polyline->FirstVertex())) << "another polyline's vertex";
}

TEST_F(PolylineEditTest, RegularPolygonsAndRectangles)
{
    KxDbPolyline* polyline = MakePolyline(kPlineFitBulge, {});
    // With true the corners lie on the circle: the first is 10 to the right of the centre, at (11,
    // 1).
    ASSERT_TRUE(polyline->MakeRegularPolygon({1, 1}, true, 10, 0, 6));
    EXPECT_EQ(polyline->VertexCount(), 6);
    EXPECT_TRUE(polyline->IsClosed());
    EXPECT_POINT_NEAR(polyline->FirstVertex()->point, 11, 1, 1e-12);
    // With false the sides touch the circle instead. The corners then lie further out, at 10 / cos
    // 30 degrees or about 11.55, and are turned by half a step, kPi / 6.
    ASSERT_TRUE(polyline->MakeRegularPolygon({1, 1}, false, 10, 0, 6));
    const CGePoint first = polyline->FirstVertex()->point;
    EXPECT_NEAR(first.DistanceTo({1, 1}), 10 / std::cos(kPi / 6), 1e-12);
    EXPECT_NEAR(AngleFromPoints(first, {1, 1}), kPi / 6, 1e-12);
    // Too many sides and a radius of 0 are refused, and the six corners made before must survive
    // both calls.
    EXPECT_FALSE(polyline->MakeRegularPolygon({1, 1}, true, 10, 0, 101));
    EXPECT_FALSE(polyline->MakeRegularPolygon({1, 1}, true, 0, 0, 5));
    EXPECT_EQ(polyline->VertexCount(), 6);

    CGePoint centre;
    // The outputs checked against 0 for corners start at -1, so those zeros must come from the
    // call.
    double width = 0, height = 0, rotation = 0, cornerRadius = -1;
    int cornerStyle = -1;
    // The first side drawn is the upright one of length 2, yet the width is measured along x and
    // the rotation is 0: the answer does not follow the start or the sense of the outline.
    KxDbPolyline* rectangle = MakePolyline(kPlineFitBulge, {{0, 0}, {0, 2}, {4, 2}, {4, 0}}, true);
    ASSERT_TRUE(rectangle->IsRectangle(centre, width, height, rotation, cornerRadius, cornerStyle));
    EXPECT_EQ(cornerRadius, 0);
    EXPECT_EQ(cornerStyle, 0);
    EXPECT_POINT_NEAR(centre, 2, 1, 0);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(rotation, 0);
    // The four sides are 5 long and opposite ones are parallel, so only the missing right angles
    // tell this shape from a rectangle.
    KxDbPolyline* rhombus = MakePolyline(kPlineFitBulge, {{0, 0}, {3, 4}, {8, 4}, {5, 0}}, true);
    EXPECT_FALSE(rhombus->IsRectangle(centre, width, height, rotation, cornerRadius, cornerStyle));

    CGeVertexList points;
    // An empty list is refused. Two points replace the four corners and also open the polyline.
    EXPECT_FALSE(rectangle->SetFromPointList(points));
    points.AddXY(1, 1);
    points.AddXY(2, 2);
    ASSERT_TRUE(rectangle->SetFromPointList(points));
    EXPECT_EQ(Points(*rectangle), (std::vector<CGePoint>{{1, 1}, {2, 2}}));
    EXPECT_FALSE(rectangle->IsClosed());
}

// A positive distance goes to the right of the travel. Neighbouring offset segments are extended
// or cut to where they meet, so the right-hand L turns at (11, -1) and the left-hand one at (9,
// 1).
TEST_F(PolylineEditTest, OffsetsJoinTheOffsetSegments)
{
    struct Case {
        const char* name;
        std::vector<VertexSpec> vertices;
        bool closed;
        double distance;
        std::vector<CGePoint> result;
    } cases[] = {
        {"open L to the right", {{0, 0}, {10, 0}, {10, 10}}, false, 1, {{0, -1}, {11, -1}, {11, 10}}},
        {"open L to the left", {{0, 0}, {10, 0}, {10, 10}}, false, -1, {{0, 1}, {9, 1}, {9, 10}}},
        {"closed square outwards",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         true,
         1,
         {{11, -1}, {11, 11}, {-1, 11}, {-1, -1}}},
        {"a collapsing arc vanishes and its neighbours meet",
         {{0, 0}, {10, 0, 0, -1}, {14, 0}, {24, 0}},
         false,
         3,
         {{0, -3}, {24, -3}}},
        // Nothing lies that far on that side: no entity, empty or of no length, is made.
        {"open U 2 wide, 1.5 into it", {{20, 2}, {0, 2}, {0, 0}, {20, 0}}, false, -1.5, {}},
        {"stadium 10 wide, 5.5 in", {{0, 0}, {20, 0, 0, 1}, {20, 10}, {0, 10, 0, 1}}, true, -5.5, {}},
        {"every vertex at one point", {{3, 4}, {3, 4}, {3, 4}}, false, 1, {}},
    };
    // Read once before the loop, so a change left behind by one offset shows up in that round.
    const double tolerance = GetIntersectTolerance();
    for (const Case& c : cases) {
        KxDbPolyline* source = MakePolyline(kPlineFitBulge, c.vertices, c.closed);
        // The entity count reveals a copy that was started and then left in the block after a
        // refusal.
        const int before = block->CountEnts();
        KxDbPolyline* offset = OffsetOf(*source, c.distance);
        if (c.result.empty()) {
            EXPECT_EQ(offset, nullptr) << c.name;
            EXPECT_EQ(block->CountEnts(), before) << c.name;
            continue;
        }
        ASSERT_NE(offset, nullptr) << c.name;
        const std::vector<CGePoint> points = Points(*offset);
        ASSERT_EQ(points.size(), c.result.size()) << c.name;
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_POINT_NEAR(points[i], c.result[i].x, c.result[i].y, 1e-9);
        EXPECT_EQ(offset->IsClosed(), c.closed) << c.name;
        EXPECT_EQ(GetIntersectTolerance(), tolerance) << "the offset leaves the tolerance as it found it";
    }
}

// A 20 by 20 body with an arm 2 wide standing on its upper side, from y = 20 to y = 40.
const std::vector<VertexSpec> kParcel = {{0, 0}, {20, 0}, {20, 20}, {12, 20}, {12, 40}, {10, 40}, {10, 20}, {0, 20}};

// Closed shapes offset inwards: up to their half width they shrink by the distance; further in, no
// point lies that far inside and nothing is made, where the joins alone would turn the shape inside
// out. Every start vertex and both senses (inwards is then the other side).
TEST_F(PolylineEditTest, AnInwardOffsetPastTheHalfWidthMakesNothing)
{
    std::vector<VertexSpec> hexagon;
    for (int k = 0; k < 6; ++k)
        hexagon.push_back({10 * std::cos(k * kPi / 3), 10 * std::sin(k * kPi / 3)});
    // The apothem, from the centre to a side, is about 8.66: an offset of 8 still fits inside and
    // 9 does not. The area is about 259.8 and shrinks with the square of the remaining apothem.
    const double apothem = 10 * std::cos(kPi / 6), hexagonArea = 300 * std::cos(kPi / 6);
    struct Case {
        const char* name;
        std::vector<VertexSpec> vertices; // counter-clockwise
        // Negative values go outwards.
        double inwards;
        double area; // of the copy; 0 when none is made
    } cases[] = {
        {"20 by 2 rectangle, 0.9 in", {{0, 0}, {20, 0}, {20, 2}, {0, 2}}, 0.9, 18.2 * 0.2},
        {"20 by 2 rectangle, 1.5 in", {{0, 0}, {20, 0}, {20, 2}, {0, 2}}, 1.5, 0},
        {"20 by 2 rectangle, 1.5 out", {{0, 0}, {20, 0}, {20, 2}, {0, 2}}, -1.5, 23 * 5},
        {"hexagon of radius 10, 8 in", hexagon, 8, hexagonArea * std::pow((apothem - 8) / apothem, 2)},
        {"hexagon of radius 10, 9 in", hexagon, 9, 0},
        {"L of arms 2 wide, 0.5 in", {{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}}, 0.5, 9 + 8},
        {"L of arms 2 wide, 1.5 in", {{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}}, 1.5, 0},
        // The arm too thin for the distance goes; the body stays.
        {"parcel with an arm 2 wide, 3 in", kParcel, 3, 14 * 14},
        {"parcel with an arm 2 wide, 1.5 in", kParcel, 1.5, 17 * 17},
        // Outwards the slot closes over: no tongue is left in it.
        {"C with a slot 2 wide, 1.5 out",
         {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 6}, {10, 6}, {10, 10}, {0, 10}},
         -1.5,
         13 * 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        polyline_test_support::ForEachStartAndSense(
            c.vertices, [&](const std::vector<VertexSpec>& ring, bool reversed) {
                KxDbPolyline* source = MakePolyline(kPlineFitBulge, ring, true);
                // The source's orientation is compared with the copy's below, so it has to be
                // worked out first.
                source->UpdateGeometry();
                const int before = block->CountEnts();
                // Positive distances go to the right of the travel: outwards when counter-clockwise.
                KxDbPolyline* offset = OffsetOf(*source, reversed ? c.inwards : -c.inwards);
                if (c.area == 0) {
                    EXPECT_EQ(offset, nullptr);
                    EXPECT_EQ(block->CountEnts(), before);
                    // Leaves this ring only; the remaining starts and senses still run.
                    return;
                }
                ASSERT_NE(offset, nullptr);
                offset->UpdateGeometry();
                // The same positive area is expected for both senses, so the area cannot reveal a
                // copy turned inside out; the orientation check does that.
                EXPECT_NEAR(offset->cachedArea, c.area, 1e-9);
                EXPECT_EQ(offset->orientation, source->orientation) << "not turned inside out";
            });
    }
}

// A keyhole whose notch touches its bottom side: inwards each half shrinks on its own, outwards the
// notch closes over; no vertex of a copy lies nearer the keyhole than the distance, and every copy is
// a closed chain turning the keyhole's way.
TEST_F(PolylineEditTest, AnOutlineTouchingItselfOffsetsWithoutCrossings)
{
    const std::vector<VertexSpec> keyhole = {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {5, 0}, {4, 10}, {0, 10}};
    CGeVertexList outline; // the keyhole's drawn path, back to its start
    for (const VertexSpec& v : keyhole)
        outline.AddXY(v.x, v.y);
    outline.AddXY(0, 0);
    // The keyhole runs counter-clockwise, so 0.5 goes outwards and makes one copy, while -0.5 goes
    // inwards and makes two, one on either side of the notch.
    for (const auto& [distance, copies] : {std::pair{0.5, 1}, std::pair{-0.5, 2}}) {
        SCOPED_TRACE(distance);
        KxDbPolyline* source = MakePolyline(kPlineFitBulge, keyhole, true);
        source->UpdateGeometry();
        int count = 0;
        KxDbEntity* made = nullptr;
        ASSERT_TRUE(source->Offset(distance, &count, &made));
        EXPECT_EQ(count, copies);
        int seen = 0;
        // The copies follow one another in the block from the first one made. Walking to the
        // block's end rather than stopping at the count also finds a piece that was made but not
        // reported.
        for (KxDbEntity* e = made; e; e = e->NextEntity(), ++seen) {
            auto& copy = *static_cast<KxDbPolyline*>(e);
            EXPECT_TRUE(copy.IsClosed());
            copy.UpdateGeometry();
            EXPECT_EQ(copy.orientation, source->orientation);
            // Both distances have size 0.5, so one bound serves both; the 1e-6 allows for
            // rounding.
            for (const KxVertex* v = copy.FirstVertex(); v; v = v->NextVertex())
                EXPECT_GE(outline.NearestPoint(v->point, nullptr, nullptr), 0.5 - 1e-6)
                    << v->point.x << ", " << v->point.y;
        }
        EXPECT_EQ(seen, copies);
    }
}

TEST_F(PolylineEditTest, AnArcOffsetKeepsItsCentre)
{
    // A half circle of radius 5 about (5, 0), bulging below; offset outwards by 1 it has radius 6.
    KxDbPolyline* source = MakePolyline(kPlineFitBulge, {{0, 0, 0, 1}, {10, 0}});
    KxDbPolyline* offset = OffsetOf(*source, 1);
    ASSERT_NE(offset, nullptr);
    ASSERT_EQ(offset->VertexCount(), 2);
    EXPECT_POINT_NEAR(offset->FirstVertex()->point, -1, 0, 1e-9);
    EXPECT_POINT_NEAR(offset->LastVertex()->point, 11, 0, 1e-9);
    // A bulge depends on the angle swept, not on the radius, so the half circle keeps its bulge of
    // 1.
    EXPECT_NEAR(offset->FirstVertex()->bulge, 1, 1e-9);
    // Going inwards by 6 passes the centre of a circle of radius 5.
    EXPECT_EQ(OffsetOf(*source, -6), nullptr) << "every segment vanishes";
}

TEST_F(PolylineEditTest, FittedCurvesOffsetTheirControlPoints)
{
    KxDbPolyline* source = Square(kPlineFitRound, 2);
    // Marks the radius as common to the corners, to see what the offset does with the mark.
    source->plineFlags |= kPlineConstRadius;
    KxDbPolyline* offset = OffsetOf(*source, -1);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->fitType, kPlineFitRound);
    // The control points themselves are offset, and the first one stays first, unlike in the
    // closed square of lines above.
    EXPECT_POINT_NEAR(offset->FirstVertex()->point, 1, 1, 1e-12);
    EXPECT_EQ(offset->FirstVertex()->bulge, 1) << "an inner corner's radius shrinks";
    // The offset changes its source as well: the mark is gone from both polylines afterwards.
    EXPECT_EQ(source->plineFlags & kPlineConstRadius, 0u);
    EXPECT_EQ(offset->plineFlags & kPlineConstRadius, 0u);
}

} // namespace
