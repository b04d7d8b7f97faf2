// What a multiline shows (its element lines, caps and joints), its grips and its centre path.
#include "database/grip.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_line.h"
#include "display/disp_shape.h"
#include "display/display_list.h"
#include "entities/drawn_path.h"
#include "foundation/engine_options.h"

#include "mline_test_support.h"

#include <vector>

namespace {

using namespace kx;
using mline_test_support::MlinePoint;

// Each case sets up the drawing's active style with StyleWithOffsets, builds a multiline in it and
// looks at the display objects or the grips that result. Objects are checked by position in the
// list: first the elements in style order, then the caps, then the joints.
class MlineViewTest : public mline_test_support::MlineFixture {
protected:
    // Regenerates the first view, so changes made just before are seen, then gathers the objects
    // of every group the entity owns, in display order. The pointers lead into the view's display
    // list and are not owned by the caller.
    std::vector<const CDispObj*> Shown(const KxDbEntity* entity)
    {
        KxDbView* view = drawing->Views().FirstView();
        view->Regen(nullptr);
        std::vector<const CDispObj*> objects;
        for (const CDispGroup* g = DisplayListOf(view->State())->FirstGroup(); g; g = g->NextGroup())
            if (g->owner == entity)
                for (const CDispObj* o = g->FirstObject(); o; o = CDispGroup::NextObject(o))
                    objects.push_back(o);
        return objects;
    }

    // Records a failure when the object is of another kind, but the cast still follows.
    static const CDispShape& Shape(const CDispObj* object)
    {
        EXPECT_EQ(object->kind, kDispShape);
        return *static_cast<const CDispShape*>(object);
    }
};

TEST_F(MlineViewTest, JustificationPutsTheTopZeroOrBottomLineOnThePath)
{
    // Offsets 0.5 and -0.5 at scale 2 along +x: positive offsets lie to the left (+y).
    StyleWithOffsets({0.5, -0.5});
    struct Case {
        int justification;
        double yOfHalf, yOfMinusHalf;
    };
    // At scale 2 the offsets become 1 and -1. Top shifts both down by 1 to 0 and -2, zero leaves
    // them, and bottom shifts both up by 1 to 2 and 0.
    for (const Case& c : {Case{kMlineJustTop, 0, -2}, Case{kMlineJustZero, 1, -1}, Case{kMlineJustBottom, 2, 0}}) {
        KxDbMline* mline = MakeMline({{0, 0}, {10, 0}});
        mline->scale = 2;
        mline->justification = c.justification;
        const auto objects = Shown(mline);
        ASSERT_EQ(objects.size(), 2u) << c.justification;
        const CDispShape& top = Shape(objects[0]);
        const CDispShape& bottom = Shape(objects[1]);
        ASSERT_EQ(top.VertexCount(), 2);
        EXPECT_POINT_NEAR(top.Vertex(0), 0, c.yOfHalf, 1e-12);
        EXPECT_POINT_NEAR(top.Vertex(1), 10, c.yOfHalf, 1e-12);
        EXPECT_POINT_NEAR(bottom.Vertex(1), 10, c.yOfMinusHalf, 1e-12);
        // The colour selector is the element's index in the style, which is how each line finds
        // its colour.
        EXPECT_EQ(top.colorSelector, 0u);
        EXPECT_EQ(bottom.colorSelector, 1u);
        mline->Erase(true);
    }
}

TEST_F(MlineViewTest, ElementsMeetOnTheCornerBisectorsAndAClosedOneReturnsToItsStart)
{
    // The square runs counter-clockwise, so its left side is the inside, and an offset of 1 gives
    // a square from (1, 1) to (9, 9).
    StyleWithOffsets({1});
    KxDbMline* mline = MakeMline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    const auto objects = Shown(mline);
    ASSERT_EQ(objects.size(), 1u);
    const CDispShape& inner = Shape(objects[0]);
    // Four corners, with the first repeated to close the line.
    ASSERT_EQ(inner.VertexCount(), 5);
    const double corners[][2] = {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}};
    for (int i = 0; i < 5; ++i)
        EXPECT_POINT_NEAR(inner.Vertex(i), corners[i][0], corners[i][1], 1e-9);
}

TEST_F(MlineViewTest, OneVertexOrNoElementDrawsNothing)
{
    EXPECT_TRUE(Shown(MakeMline({{0, 0}})).empty());
    // Empties the active style, so two vertices alone are not enough to draw anything.
    StyleWithOffsets({});
    EXPECT_TRUE(Shown(MakeMline({{0, 0}, {5, 0}})).empty());
}

TEST_F(MlineViewTest, TheStyleAddsCapsToOpenEndsAndJointsAtInnerVertices)
{
    KxDbMlineStyle* style = StyleWithOffsets({1, -1});
    style->SetStartLine(true);
    style->SetEndArc(true);
    style->SetJoints(true);
    KxDbMline* mline = MakeMline({{0, 0}, {10, 0}, {10, 10}});
    const auto objects = Shown(mline);
    // Two elements, the start line, the end arc, one joint at the inner vertex.
    ASSERT_EQ(objects.size(), 5u);
    ASSERT_EQ(objects[2]->kind, kDispLine);
    const auto& startLine = *static_cast<const CDispLine*>(objects[2]);
    // At the start the path runs along +x, so the line goes from the element at offset 1, y = 1,
    // to the one at -1.
    EXPECT_POINT_NEAR(startLine.Start(), 0, 1, 1e-12);
    EXPECT_POINT_NEAR(startLine.End(), 0, -1, 1e-12);
    const CDispShape& endArc = Shape(objects[3]);
    EXPECT_EQ(endArc.VertexCount(), 30);
    // At the end the path runs along +y and left is -x, so the elements end at x = 9 and x = 11.
    // The arc swings from 11 over the top to 9.
    EXPECT_POINT_NEAR(endArc.Vertex(0), 11, 10, 1e-9);
    EXPECT_POINT_NEAR(endArc.Vertex(29), 9, 10, 1e-9);
    // Thirty points make 29 steps, so none falls exactly on the top; point 15 lies about 93
    // degrees round, hence the wide tolerance.
    EXPECT_POINT_NEAR(endArc.Vertex(15), 10, 11, 0.2);
    const auto& joint = *static_cast<const CDispLine*>(objects[4]);
    // The joint links the two element corners at (10, 0): the outer at (11, -1) and the inner at
    // (9, 1).
    EXPECT_POINT_NEAR(joint.Start(), 11, -1, 1e-9);
    EXPECT_POINT_NEAR(joint.End(), 9, 1, 1e-9);

    // A closed multiline has no caps and a joint at every vertex.
    mline->mlineFlags |= kMlineClosed;
    EXPECT_EQ(Shown(mline).size(), 2u + 3u);
}

TEST_F(MlineViewTest, EachElementTakesItsStylesColour)
{
    KxDbMlineStyle* style = StyleWithOffsets({1, -1});
    // Gives the second element, at offset -1, a colour of its own.
    style->SetLineColor(1, 0x0000FF);
    KxDbMline* mline = MakeMline({{0, 0}, {10, 0}});
    mline->SetColor(0x00FF00);
    EXPECT_EQ(mline->GetColor(nullptr, 1), 0x0000FFu);
    // There is no element 5 in the style, so the multiline's own colour is used.
    EXPECT_EQ(mline->GetColor(nullptr, 5), 0x00FF00u);
}

TEST_F(MlineViewTest, TheCentrePathSamplesArcsAndDoesNotRepeatAClosedStart)
{
    KxDbMline* mline = MakeMline({{0, 0, 1}, {10, 0}, {10, 10}}, true);
    CVyList path;
    KxGenVer::BuildMline(*mline, path, 10);
    // A bulge of exactly 1 takes three times the steps: 28 inner points.
    EXPECT_EQ(KxGenVer::Count(path), 3 + 28);
    // The path ends at the last vertex; the start is not added again, although the multiline is
    // closed.
    EXPECT_POINT_NEAR(KxGenVer::Last(path)->point, 10, 10, 0);
    for (const KxGenVer* p = KxGenVer::First(path); p; p = p->NextPoint())
        EXPECT_EQ(p->widthIn + p->widthOut, 0);
}

TEST_F(MlineViewTest, ArcGripsDragTheMidpointAndTheChordStraightensTheSegment)
{
    KxDbMline* mline = MakeMline({{0, 0, 1}, {10, 0}, {20, 0, 0.5}});
    KxGrip grip;
    // Grips 0 to 2 are the vertices and 3 is the middle of the first arc. Bulge 1 on the chord
    // from (0, 0) to (10, 0) is a half circle of radius 5 below it, hence (5, -5).
    ASSERT_TRUE(mline->GetGrip(3, grip));
    EXPECT_POINT_NEAR(grip.point, 5, -5, 1e-9);
    // The last vertex of an open multiline starts no segment.
    EXPECT_FALSE(mline->GetGrip(4, grip));

    ASSERT_TRUE(mline->MoveGrip(3, {5, 2.5}, 0, true));
    // The middle was dragged 2.5 above the chord, whose half is 5: 2.5 / 5 gives 0.5, negative
    // because the arc now lies on the other side.
    EXPECT_NEAR(mline->FirstVertex()->bulge, -0.5, 1e-12);
    ASSERT_TRUE(mline->MoveGrip(3, {5, 0}, 0, true));
    EXPECT_EQ(mline->FirstVertex()->bulge, 0);
    // Dropped on the chord, the segment became straight and lost its midpoint grip.
    EXPECT_FALSE(mline->GetGrip(3, grip));
    // A vertex grip moves the point and leaves its bulge alone; an index past the last grip is
    // refused.
    ASSERT_TRUE(mline->MoveGrip(1, {10, 3}, 0, true));
    EXPECT_EQ(Points(*mline)[1], (MlinePoint{10, 3, 0}));
    EXPECT_FALSE(mline->MoveGrip(9, {0, 0}, 0, true));
}

TEST_F(MlineViewTest, TheRefreshMeasuresTheCentrePath)
{
    CurrentOptions().splineSegments = 30;
    KxDbMline* square = MakeMline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    // Length and area are measured on refresh: four sides of 10 give 40 and 10 * 10 gives 100.
    square->RefreshGeometry();
    EXPECT_DOUBLE_EQ(square->length, 40);
    EXPECT_DOUBLE_EQ(square->area, 100);
}

} // namespace
