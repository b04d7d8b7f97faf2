#include "display/disp_arc.h"
#include "display/disp_circle.h"
#include "display/disp_line.h"
#include "display/disp_point.h"
#include "display/disp_shape.h"
#include "display/disp_widseg.h"
#include "display/disp_xline.h"
#include "display/display_builders.h"
#include "display/draw_settings.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_vertex_list.h"
#include "painted_view.h"

#include <gtest/gtest.h>

#include <functional>

namespace kx::test {
namespace {

using Kind = KxLinetypePattern::Kind;

class GeometryBuilders : public ::testing::Test {
protected:
    // DrawSettings() is not a member of the fixture and one test changes its point mode, so the
    // context is reset after each test to keep that from reaching the next one.
    void TearDown() override { ResetEngineContext(); }
    CDispList list;
    StandInEntity owner;
};

// Runs each builder twice, first on a list without a group and then on one with a group. The
// second object must be alone in the current group and carry the selector, the owner and the
// expected colours.
TEST_F(GeometryBuilders, TakeTheEntityColoursForTheSelector)
{
    // The stand-in shifts its colours and lineweight by the part asked for.
    constexpr uint32_t selector = 2;
    const uint32_t colour = owner.color + selector;
    const uint32_t border = owner.border + selector;
    const int lineweight = owner.lineweight + selector;
    // A value other than 255 shows which objects take the entity's alpha: shapes, the circle and
    // the arc expect 90, while points, lines and the wide segment stay at 255.
    owner.alpha = 90;
    const CGePoint corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct BuilderCase {
        const char* name;
        // The builders return different object classes; the common base pointer lets one table
        // hold them.
        std::function<CDispObj*(CDispList&)> build;
        uint16_t kind;
        // Filled figures expect the border colour here and the entity colour as fill; the others
        // draw their pen in the entity colour.
        uint32_t pen;
        uint32_t fill;
        int lineweight;
        int alpha;
    };
    const BuilderCase cases[] = {
        {"point",
         [&](CDispList& l) {
             return DispAddPoint(l, &owner, {1, 1}, kPointFigurePlus, 0);
         },
         kDispPoint, colour, colour, 0, 255},
        {"point with filled frames",
         [&](CDispList& l) {
             return DispAddPoint(l, &owner, {1, 1}, kPointFilled | kPointSquare | kPointFigurePlus, 0);
         },
         kDispPoint, border, colour, 0, 255},
        {"dot",
         [&](CDispList& l) {
             return DispAddLine(l, &owner, {1, 1});
         },
         kDispLine, colour, 0, 0, 255},
        {"solid segment",
         [&](CDispList& l) {
             return DispAddSegment(l, &owner, {0, 0}, {1, 1}, true);
         },
         kDispLine, colour, 0, lineweight, 255},
        {"construction line",
         [&](CDispList& l) {
             return DispAddXline(l, &owner, {0, 0}, 1, false);
         },
         kDispXline, colour, 0, 0, 255},
        {"shape", [&](CDispList& l) { return DispAddShape(l, &owner, 3, 1, false, 1, nullptr, false); }, kDispShape,
         colour, colour, lineweight, 90},
        {"filled shape", [&](CDispList& l) { return DispAddShape(l, &owner, 3, 1, false, 1, nullptr, true); },
         kDispShape, border, colour, lineweight, 90},
        {"wide segment",
         [&](CDispList& l) {
             return DispAddWidseg(l, &owner, {0, 0}, {1, 0}, corners, 1);
         },
         kDispWidseg, colour, colour, 1, 255},
        {"filled circle",
         [&](CDispList& l) {
             return DispAddCircle(l, &owner, {0, 0}, 1, true, true);
         },
         kDispCircle, border, colour, lineweight, 90},
        {"arc",
         [&](CDispList& l) {
             return DispAddArc(l, &owner, {0, 0}, 1, 0, 1, 0, false, false);
         },
         kDispArc, colour, colour, lineweight, 90},
    };
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With no group to join, a builder has to answer null instead of making an object that
        // nobody owns.
        CDispList noGroup;
        EXPECT_EQ(c.build(noGroup), nullptr);
        list.AddGroup(&owner);
        list.colorSelector = selector;
        CDispObj* object = c.build(list);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object, list.CurrentGroup()->FirstObject());
        EXPECT_EQ(object->Next(), nullptr);
        EXPECT_EQ(object->owner, &owner);
        EXPECT_EQ(object->kind, c.kind);
        EXPECT_EQ(object->colorSelector, selector);
        EXPECT_EQ(object->penColor, c.pen);
        EXPECT_EQ(object->fillColor, c.fill);
        EXPECT_EQ(object->lineweight, c.lineweight);
        EXPECT_EQ(object->alpha, c.alpha);
    }
}

// A point mode of -1 means the mode of the drawing. The builder looks it up to choose the pen,
// here the border colour because the drawing's mode is filled with a square frame, but stores -1
// in the object.
TEST_F(GeometryBuilders, PointsOfTheDrawingModeTakeItsFrameColours)
{
    DrawSettings().pointMode = kPointFilled | kPointSquare;
    list.AddGroup(&owner);
    CDispPoint* point = DispAddPoint(list, &owner, {1, 1}, -1, 0);
    EXPECT_EQ(point->penColor, owner.border);
    EXPECT_EQ(point->pointMode, -1);
}

// A segment turns into a shape only if the entity has a pattern and the caller does not ask for a
// solid line. The three calls go through no pattern, pattern but solid, and pattern not solid.
TEST_F(GeometryBuilders, SegmentsWithADashPatternBecomeTwoVertexShapes)
{
    const KxLinetypePattern pattern = MakePattern({{Kind::Dash, 6}, {Kind::Space, 4}});
    list.AddGroup(&owner);
    EXPECT_EQ(DispAddSegment(list, &owner, {1, 2}, {5, 2}, false)->kind, kDispLine); // continuous linetype
    owner.pattern = &pattern;
    owner.linetypeScale = 2.5;
    EXPECT_EQ(DispAddSegment(list, &owner, {1, 2}, {5, 2}, true)->kind, kDispLine);
    // The cast is unchecked, so the kind has to be asserted before fields that only a shape has
    // are read.
    auto* shape = static_cast<CDispShape*>(DispAddSegment(list, &owner, {1, 2}, {5, 2}, false));
    ASSERT_EQ(shape->kind, kDispShape);
    EXPECT_EQ(shape->pattern, &pattern);
    EXPECT_EQ(shape->linetypeScale, 2.5);
    ASSERT_EQ(shape->VertexCount(), 2);
    EXPECT_EQ(shape->Vertex(1).x, 5);
    EXPECT_FALSE(shape->filled);
}

// Pattern and scale travel together: without a given pattern both come from the entity (scale 4,
// not 7), and with one both come from the caller. A scale that is not above 0 becomes 1 on either
// way.
TEST_F(GeometryBuilders, ShapesTakeTheGivenPatternOrElseTheEntitys)
{
    const KxLinetypePattern own = MakePattern({{Kind::Dash, 6}, {Kind::Space, 4}});
    const KxLinetypePattern given = MakePattern({{Kind::Dash, 3}, {Kind::Space, 3}});
    owner.pattern = &own;
    owner.linetypeScale = 4;
    list.AddGroup(&owner);
    CDispShape* byEntity = DispAddShape(list, &owner, 2, 1, false, 7, nullptr, false);
    EXPECT_EQ(byEntity->pattern, &own);
    EXPECT_EQ(byEntity->linetypeScale, 4); // the given scale is ignored
    CDispShape* byCaller = DispAddShape(list, &owner, 2, 1, false, -3, &given, false);
    EXPECT_EQ(byCaller->pattern, &given);
    EXPECT_EQ(byCaller->linetypeScale, 1); // not above 0
    owner.linetypeScale = 0;
    EXPECT_EQ(DispAddCircle(list, &owner, {0, 0}, 1, false, false)->linetypeScale, 1);
    // Asking for 5 vertices in 0 paths gives a shape with neither, so the vertex count is not kept
    // without a path to hold it.
    CDispShape* none = DispAddShape(list, &owner, 5, 0, false, 1, nullptr, false);
    EXPECT_EQ(none->VertexCount(), 0);
    EXPECT_EQ(none->PathCount(), 0);
}

// Marks at vertices 2 and 5 close the paths 0-2 and 3-5, three vertices each. Vertex 6 follows the
// last mark: it is stored, so the count is 7, but it adds no third path.
TEST_F(GeometryBuilders, PolylinesSplitIntoPathsAtTheirMarks)
{
    CGeVertexList vertices;
    for (int k = 0; k < 7; ++k)
        vertices.AddXY(k, k * k)->pathEnd = (k == 2 || k == 5) ? 1 : 0;
    list.AddGroup(&owner);
    CDispShape* shape = DispAddPolyline(list, &owner, vertices, true, false);
    ASSERT_EQ(shape->VertexCount(), 7);
    ASSERT_EQ(shape->PathCount(), 2);
    EXPECT_EQ(shape->PathSize(0), 3);
    EXPECT_EQ(shape->PathSize(1), 3);
    EXPECT_EQ(shape->Vertex(6).y, 36);
    EXPECT_TRUE(shape->filled);
    EXPECT_FALSE(shape->outline);
}

TEST_F(GeometryBuilders, ObjectsMeasureTheirExtents)
{
    list.AddGroup(&owner);
    const CGePoint corners[4] = {{0, -1}, {10, -1}, {10, 1}, {0, 1}};
    CDispShape* shape = DispAddShape(list, &owner, 3, 1, false, 1, nullptr, false);
    // The builder was only told the counts, 3 vertices in 1 path; the coordinates have to be set
    // before the shape can be measured.
    shape->SetVertices(std::vector<CGePoint>{{1, 2}, {4, -3}, {2, 8}}, std::vector<int>{3});
    struct ExtentCase {
        const char* name;
        CDispObj* object;
        CGeRect box;
        // The longer side of the box: the segment spans 3 by 6 and gives 6, the shape 3 by 11 and
        // gives 11.
        double size;
    };
    const ExtentCase cases[] = {
        {"point", DispAddPoint(list, &owner, {3, 4}, 0, 0), MakeRect(3, 4, 3, 4), 0},
        {"dot", DispAddLine(list, &owner, {3, 4}), MakeRect(3, 4, 3, 4), 0},
        {"segment", DispAddSegment(list, &owner, {5, 1}, {2, 7}, true), MakeRect(2, 1, 5, 7), 6},
        {"construction line", DispAddXline(list, &owner, {3, 4}, 1, false), MakeRect(3, 4, 3, 4), 0},
        {"shape", shape, MakeRect(1, -3, 4, 8), 11},
        {"wide segment", DispAddWidseg(list, &owner, {0, 0}, {10, 0}, corners, 2), MakeRect(0, -1, 10, 1), 10},
        {"circle", DispAddCircle(list, &owner, {5, 5}, 2, false, false), MakeRect(3, 3, 7, 7), 4},
        {"quarter arc", DispAddArc(list, &owner, {0, 0}, 2, 0, kHalfPi, 0, false, false), MakeRect(0, 0, 2, 2), 2},
    };
    for (const ExtentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance below is needed for the arc, whose end at a quarter turn comes from a
        // cosine that is not exactly 0 in floating point.
        c.object->UpdateExtents();
        EXPECT_NEAR(c.object->x1, c.box.x1, 1e-12);
        EXPECT_NEAR(c.object->y1, c.box.y1, 1e-12);
        EXPECT_NEAR(c.object->x2, c.box.x2, 1e-12);
        EXPECT_NEAR(c.object->y2, c.box.y2, 1e-12);
        EXPECT_NEAR(c.object->Size(), c.size, 1e-12);
    }
    // The construction line's own box is just its base point, so its endless reach has to be noted
    // by the group separately.
    list.CurrentGroup()->UpdateExtents();
    EXPECT_TRUE(list.CurrentGroup()->HoldsInfinite());
}

} // namespace
} // namespace kx::test
