/*
 * Checks which display object each entity type produces, and with what geometry and flags, by two
 * routes. A test adds an entity to the block, then either regenerates the whole view or sends that
 * one entity through an insertion chain into a cleared display list. Both routes end in a lookup
 * of the group owned by the entity, which is expected to hold exactly one object. The test checks
 * that object's kind before relying on a cast to the matching display class. View and list are
 * shared through the fixture, so each result is read before the next one is built.
 */
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_arc.h"
#include "display/disp_circle.h"
#include "display/disp_line.h"
#include "display/disp_point.h"
#include "display/disp_shape.h"
#include "display/display_list.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/ellipse.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/engine_options.h"
#include "foundation/ge_insert_chain.h"

#include "entity_test_support.h"

#include <cmath>
#include <numbers>
#include <string>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace entity_display_test {

namespace {

using namespace kx;

constexpr double kPi = std::numbers::pi;

// The cosine and sine are stored beside the angle, so all three must be set together for the chain
// to describe one rotation.
CGeInsertXform Chain(const CGePoint& insertion, double scaleX, double scaleY, double angle = 0)
{
    CGeInsertXform chain;
    chain.insertionPoint = insertion;
    chain.scaleX = scaleX;
    chain.scaleY = scaleY;
    chain.angle = angle;
    chain.cosAngle = std::cos(angle);
    chain.sinAngle = std::sin(angle);
    return chain;
}

// What the entities put on the model view's display list when it is regenerated, or when they are
// shown through a block reference's insertion chain.
class EntityDisplayTest : public EntityTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first because the view is taken from its drawing.
        EntityTest::SetUp();
        view = drawing->Views().FirstView();
        list = DisplayListOf(view->State());
        ASSERT_NE(list, nullptr);
    }

    // The one object of the entity's group after a regeneration of the view.
    const CDispObj* Regenerated(const KxDbEntity* entity)
    {
        // Linetype, fill and option settings must be in place before this call, since the objects
        // are built here.
        view->Regen(nullptr);
        return OnlyObjectOf(entity);
    }
    // The one object the entity adds to a reference's group through the chain.
    const CDispObj* ThroughChain(KxDbEntity* entity, const CGeInsertXform& chain)
    {
        // Clearing drops what an earlier regeneration left, so the lookup finds only the group
        // opened here. That group has the entity itself as owner, because the lookup matches on
        // owner, and it is opened before BuildDisplay so that there is a group to receive the
        // object.
        list->Clear();
        list->AddGroup(entity);
        entity->BuildDisplay(view->State(), &chain, 0);
        list->UpdateExtents();
        return OnlyObjectOf(entity);
    }
    // Matching by owner lets a test keep adding entities to the same block without disturbing the
    // result. The function returns a value, which rules out gtest's ASSERT macros, so failures are
    // recorded and execution goes on: a missing or empty group gives null, and a group with
    // several objects gives its first.
    const CDispObj* OnlyObjectOf(const KxDbEntity* entity) const
    {
        for (const CDispGroup* group = list->FirstGroup(); group; group = group->NextGroup()) {
            if (group->owner != entity)
                continue;
            const CDispObj* object = group->FirstObject();
            EXPECT_TRUE(object && !CDispGroup::NextObject(object)) << "one object";
            return object;
        }
        ADD_FAILURE() << "the entity has no group";
        return nullptr;
    }

    KxDbView* view = nullptr;
    CDispList* list = nullptr;
};

// Regeneration must hand over the coordinates unchanged, hence the zero tolerance. Through the
// chain, scaling comes before the offset: (1, 2) doubles to (2, 4) and moves by (100, 0) to (102,
// 4), and (5, 7) ends at (110, 14).
TEST_F(EntityDisplayTest, ALineIsItsSegment)
{
    KxDbLine* line = AddLinePts(*block, {1, 2}, {5, 7});
    const CDispObj* object = Regenerated(line);
    ASSERT_EQ(object->kind, kDispLine);
    const auto& segment = *static_cast<const CDispLine*>(object);
    EXPECT_POINT_NEAR(segment.Start(), 1, 2, 0);
    EXPECT_POINT_NEAR(segment.End(), 5, 7, 0);
    EXPECT_FALSE(segment.IsDot());

    const CDispObj* moved = ThroughChain(line, Chain({100, 0}, 2, 2));
    ASSERT_EQ(moved->kind, kDispLine);
    EXPECT_POINT_NEAR(static_cast<const CDispLine*>(moved)->Start(), 102, 4, 1e-12);
    EXPECT_POINT_NEAR(static_cast<const CDispLine*>(moved)->End(), 110, 14, 1e-12);
}

// The linetype alone changes the object's kind: the same segment without it is a kDispLine. The
// end points still arrive exactly, and the dashes are carried by the pattern rather than by extra
// vertices.
TEST_F(EntityDisplayTest, ADashedLineIsATwoVertexShape)
{
    KxDbLine* line = AddLinePts(*block, {1, 2}, {5, 7});
    line->SetLinetype(drawing->Linetypes().Add(u"Dashed", u"A,.5,-.25", u""));
    const CDispObj* object = Regenerated(line);
    ASSERT_EQ(object->kind, kDispShape);
    const auto& shape = *static_cast<const CDispShape*>(object);
    ASSERT_EQ(shape.VertexCount(), 2);
    EXPECT_POINT_NEAR(shape.Vertex(0), 1, 2, 0);
    EXPECT_POINT_NEAR(shape.Vertex(1), 5, 7, 0);
    EXPECT_NE(shape.pattern, nullptr);
}

TEST_F(EntityDisplayTest, ACircleIsACircleFilledAndBorderedAsItSays)
{
    struct Case {
        std::string name;
        bool filled;
        bool border;
        bool selectInside; // SELINPGON
        bool interiorPick;
    } cases[] = {
        {"outline", false, false, true, false},
        {"filled", true, false, true, true},
        {"filled, interiors not picked", true, false, false, false},
        {"filled with a border", true, true, true, true},
    };
    for (const Case& c : cases) {
        // Every case sets the option itself, so none depends on the one before. Interior picking
        // needs both the fill and the option: the outline case has the option on and still expects
        // false.
        CurrentOptions().selectInsidePolygons = c.selectInside;
        KxDbCircle* circle = AddCircleAt(*block, {3, 4}, c.filled, 2);
        circle->SetBorder(c.border);
        const CDispObj* object = Regenerated(circle);
        ASSERT_EQ(object->kind, kDispCircle) << c.name;
        const auto& shown = *static_cast<const CDispCircle*>(object);
        EXPECT_POINT_NEAR(shown.GetCenter(), 3, 4, 0);
        EXPECT_EQ(shown.GetRadius(), 2) << c.name;
        EXPECT_EQ(shown.filled, c.filled) << c.name;
        // The outline flag follows the border setting, not the lack of a fill, so the plain
        // unfilled circle has it false as well.
        EXPECT_EQ(shown.outline, c.border) << c.name;
        EXPECT_EQ(shown.interiorPick, c.interiorPick) << c.name;
    }
}

TEST_F(EntityDisplayTest, ACircleThroughAReference)
{
    KxDbCircle* circle = AddCircleAt(*block, {3, 4}, true, 2);
    // The order is scale, rotate, then move: (3, 4) doubles to (6, 8), a quarter turn makes it
    // (-8, 6), and the insertion point brings it to (2, 6). The radius doubles to 4.
    const CDispObj* even = ThroughChain(circle, Chain({10, 0}, 2, 2, kPi / 2));
    ASSERT_EQ(even->kind, kDispCircle) << "an even scale keeps it a circle";
    EXPECT_POINT_NEAR(static_cast<const CDispCircle*>(even)->GetCenter(), 2, 6, 1e-12);
    EXPECT_NEAR(static_cast<const CDispCircle*>(even)->GetRadius(), 4, 1e-12);

    const CDispObj* stretched = ThroughChain(circle, Chain({0, 0}, 2, 1));
    ASSERT_EQ(stretched->kind, kDispShape) << "stretched one way it becomes a closed ring";
    const auto& ring = *static_cast<const CDispShape*>(stretched);
    // The ring has 120 steps and a last vertex that repeats the first. Its start is the circle's
    // point at angle 0, (5, 4), which the X scale of 2 takes to (10, 4).
    ASSERT_EQ(ring.VertexCount(), 121);
    EXPECT_POINT_NEAR(ring.Vertex(0), 10, 4, 1e-12);   // the rightmost point, stretched
    EXPECT_POINT_NEAR(ring.Vertex(120), 10, 4, 1e-12); // closed
    EXPECT_TRUE(ring.filled);
    EXPECT_TRUE(ring.interiorPick);
}

TEST_F(EntityDisplayTest, AnArcIsAnArc)
{
    // The last two arguments are the start angle and the sweep, not the end angle, so this arc
    // runs from 45 to 135 degrees.
    KxDbArc* arc = AddArcCenter(*block, {1, 1}, 2, kPi / 4, kPi / 2);
    arc->SetSector(true);
    arc->SetFilled(true);
    const CDispObj* object = Regenerated(arc);
    ASSERT_EQ(object->kind, kDispArc);
    const auto& shown = *static_cast<const CDispArc*>(object);
    EXPECT_POINT_NEAR(shown.GetCenter(), 1, 1, 0);
    EXPECT_EQ(shown.GetRadius(), 2);
    EXPECT_EQ(shown.startAngle, kPi / 4);
    EXPECT_EQ(shown.sweep, kPi / 2);
    EXPECT_TRUE(shown.sector);
    EXPECT_TRUE(shown.filled);
    EXPECT_TRUE(shown.interiorPick);
}

TEST_F(EntityDisplayTest, AnArcThroughAReference)
{
    KxDbArc* arc = AddArcCenter(*block, {0, 0}, 1, 0, kPi / 2);
    // The scales differ in sign but not in size, so the result is still an arc. Its start
    // direction (1, 0) becomes (-2, 0), at angle pi, and its end (0, 1) becomes (0, 2), at pi / 2,
    // which gives the negative sweep.
    const CDispObj* mirrored = ThroughChain(arc, Chain({5, 5}, -2, 2));
    ASSERT_EQ(mirrored->kind, kDispArc);
    const auto& shown = *static_cast<const CDispArc*>(mirrored);
    EXPECT_POINT_NEAR(shown.GetCenter(), 5, 5, 1e-12);
    EXPECT_NEAR(shown.GetRadius(), 2, 1e-12);
    EXPECT_NEAR(shown.startAngle, kPi, 1e-12);
    EXPECT_NEAR(shown.sweep, -kPi / 2, 1e-12) << "mirrored, it turns clockwise";

    arc->SetFilled(true);
    const CDispObj* stretched = ThroughChain(arc, Chain({0, 0}, 1, 3));
    ASSERT_EQ(stretched->kind, kDispShape) << "stretched one way it becomes a chain of points";
    const auto& chainOfPoints = *static_cast<const CDispShape*>(stretched);
    // SegmentCount gives the number of points here, both ends included: the first is (1, 0) and
    // the last is (0, 1) stretched to (0, 3).
    ASSERT_EQ(chainOfPoints.VertexCount(), KxDbArc::SegmentCount(kPi / 2));
    EXPECT_POINT_NEAR(chainOfPoints.Vertex(0), 1, 0, 1e-12);
    EXPECT_POINT_NEAR(chainOfPoints.Vertex(chainOfPoints.VertexCount() - 1), 0, 3, 1e-12);
    EXPECT_FALSE(chainOfPoints.filled) << "only a sector is filled";

    arc->SetSector(true);
    const auto& sector = *static_cast<const CDispShape*>(ThroughChain(arc, Chain({0, 0}, 1, 3)));
    EXPECT_TRUE(sector.filled);
    EXPECT_POINT_NEAR(sector.Vertex(sector.VertexCount() - 1), 0, 0, 1e-12); // a sector ends at its centre
}

TEST_F(EntityDisplayTest, AnEllipseIsAChainOfSplinesegsPointsAQuarter)
{
    struct Case {
        double sweep;
        bool sector;
        int vertices;
        bool filled;
        CGePoint last;
    };
    // Radii 2 and 1 about (0, 0), filled, with SPLINESEGS 30.
    const Case cases[] = {
        {0, false, 122, true, {2, 0}},           // closed by its first point again
        {100 * kPi / 180, false, 61, false, {}}, // an arc is filled only as a sector
        {kPi / 2, true, 31, true, {0, 0}},       // a sector ends at its centre
    };
    for (const Case& c : cases) {
        KxDbEllipse* ellipse = NewEllipse(*block);
        ellipse->Set({0, 0}, 0, 0, c.sweep, 2, 1);
        ellipse->sector = c.sector;
        ellipse->SetFilled(true);
        const CDispObj* object = Regenerated(ellipse);
        ASSERT_EQ(object->kind, kDispShape);
        const auto& shape = *static_cast<const CDispShape*>(object);
        ASSERT_EQ(shape.VertexCount(), c.vertices) << c.sweep;
        EXPECT_EQ(shape.filled, c.filled) << c.sweep;
        EXPECT_POINT_NEAR(shape.Vertex(0), 2, 0, 1e-12);
        // The open arc's last point is left unchecked, so the empty point in its case is only a
        // filler.
        if (c.sector || c.sweep == 0) {
            EXPECT_POINT_NEAR(shape.Vertex(c.vertices - 1), c.last.x, c.last.y, 1e-12);
        }
    }
    KxDbEllipse* ellipse = NewEllipse(*block);
    ellipse->Set({1, 0}, 0, 0, kPi / 2, 2, 1);
    // The ellipse starts at (3, 0), which scales to (6, 0) and moves to (11, 5). Its quarter ends
    // at (1, 1), which scales to (2, 3) and moves to (7, 8). Without a sector the last of the 31
    // points is the arc's own end, not the centre.
    const auto& shown = *static_cast<const CDispShape*>(ThroughChain(ellipse, Chain({5, 5}, 2, 3)));
    ASSERT_EQ(shown.VertexCount(), 31);
    EXPECT_POINT_NEAR(shown.Vertex(0), 11, 5, 1e-12);
    EXPECT_POINT_NEAR(shown.Vertex(30), 7, 8, 1e-12);
}

TEST_F(EntityDisplayTest, APointTakesItsOwnStyleOrTheDrawings)
{
    // Point and display-point headers name the mode bits alike: the point is reached as an entity.
    ASSERT_NE(AddPoint(*block, {2, 3}), nullptr);
    // LastEntity must be read straight after the point is added, before anything else joins the
    // block.
    KxDbEntity* drawingStyled = block->LastEntity();
    const auto* drawingStyle = static_cast<const CDispPoint*>(Regenerated(drawingStyled));
    ASSERT_EQ(drawingStyle->kind, kDispPoint);
    // A mode of -1 marks a point without a style of its own, while the second point carries its
    // own mode and size into the display object.
    EXPECT_EQ(drawingStyle->pointMode, -1) << "the drawing's mode, read as the view paints";
    EXPECT_POINT_NEAR(*drawingStyle, 2, 3, 0);

    ASSERT_NE(AddPoint2(*block, {4, 5}, 0x22, 0.5), nullptr);
    KxDbEntity* ownStyled = block->LastEntity();
    const auto* ownStyle = static_cast<const CDispPoint*>(Regenerated(ownStyled));
    EXPECT_EQ(ownStyle->pointMode, 0x22);
    EXPECT_EQ(ownStyle->pointSize, 0.5);

    const auto* moved = static_cast<const CDispPoint*>(ThroughChain(drawingStyled, Chain({10, 10}, 1, 1)));
    EXPECT_POINT_NEAR(*moved, 12, 13, 1e-12);
}

TEST_F(EntityDisplayTest, ACustomEntityShowsNothing)
{
    KxDbEntity* custom = NewCustom(*block, 2000);
    ASSERT_NE(custom, nullptr);
    // The view is regenerated directly because the fixture's lookup expects one object, and here
    // the group must exist but be empty. Reading the first group relies on the custom entity being
    // the first one shown.
    view->Regen(nullptr);
    ASSERT_NE(list->FirstGroup(), nullptr);
    EXPECT_EQ(list->FirstGroup()->owner, custom);
    EXPECT_EQ(list->FirstGroup()->FirstObject(), nullptr);
}

} // namespace

}  // namespace entity_display_test
