// Active viewports: model space's records of the viewports activated on layouts, their outline and
// grips, and what happens to them when their viewport goes.
#include "database/act_vport.h"
#include "database/block_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "entities/entity_creation.h"
#include "entities/viewport.h"
#include "foundation/ge_angle.h"

#include "entity_test_support.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using kx::CGePoint;
using kx::KxActVport;
using kx::KxDbViewport;

// Gives the tests a layout in paper space with one viewport, while the records under test live in
// model space. The drawing is rebuilt by SetUp, so pointers kept from before a second SetUp are
// stale.
class ActVportTest : public EntityTest {
protected:
    void SetUp() override
    {
        // The base has to run first, because the drawing it provides is used on the next line.
        EntityTest::SetUp();
        paper = drawing->Blocks().AddPaperSpace(u"", &layout);
        // Stops here on failure, since Viewport dereferences paper.
        ASSERT_NE(paper, nullptr);
        // The sheet of 100 x 50 at scale 2 shows 200 x 100 model units about (500, 500), so the
        // outline runs from (400, 450) to (600, 550). The numbers in the tests below follow from
        // this.
        viewport = Viewport(0, 0, 100, 50, {500, 500}, 2, 0);
    }

    // The sides are in paper units and the centre is a model point. The scale is model units per
    // paper unit, so a larger scale shows more of the model.
    KxDbViewport* Viewport(double left, double bottom, double right, double top, const CGePoint& centre, double scale,
                           double angle)
    {
        kx::CGeRect sheet;
        sheet.Set(left, bottom, right, top);
        return kx::AddViewport(*paper, sheet, centre, scale, angle);
    }

    // The viewport activated in model space, its events dropped.
    KxActVport* Activate(KxDbViewport* which)
    {
        // Activation fires events of its own. They are cleared so that a test comparing
        // FiredEvents afterwards sees just what its own calls caused.
        model()->SetVportActive(true, which);
        FiredEvents().clear();
        return model()->FindActVport(*which);
    }

    kx::KxDbBlock* model() { return drawing->ModelSpace(); }

    // Corners come back in sorted order, so the tests need not know which corner the record stores
    // first. Rounding to six decimals comes before the sort: after a turn, 449.9999999 and
    // 450.0000001 would otherwise count as different x values and change the order.
    static std::vector<std::pair<double, double>> SortedCorners(const KxActVport& record)
    {
        std::vector<std::pair<double, double>> corners;
        for (const CGePoint& corner : record.points.corners)
            corners.emplace_back(std::round(corner.x * 1e6) / 1e6, std::round(corner.y * 1e6) / 1e6);
        std::sort(corners.begin(), corners.end());
        return corners;
    }

    kx::KxDbBlock* paper = nullptr;
    kx::KxDbView* layout = nullptr;
    KxDbViewport* viewport = nullptr;
};

TEST_F(ActVportTest, TheRecordOutlinesTheModelWindowWithItsGrips)
{
    // The grips follow from the 200 x 100 window: the rotation handle lies a quarter of the width
    // right of the centre (500 + 50), the scale mark an eighth of the height above it (500 +
    // 12.5).
    KxActVport* record = Activate(viewport);
    ASSERT_NE(record, nullptr);
    using Corners = std::vector<std::pair<double, double>>;
    EXPECT_EQ(SortedCorners(*record), (Corners{{400, 450}, {400, 550}, {600, 450}, {600, 550}}));
    EXPECT_POINT_NEAR(record->points.centre, 500, 500, 0);
    EXPECT_POINT_NEAR(record->points.rotationHandle, 550, 500, 1e-9);
    EXPECT_POINT_NEAR(record->points.scaleMark, 500, 512.5, 1e-9);
    EXPECT_EQ(record->box.x1, 400);
    EXPECT_EQ(record->box.y2, 550);
    EXPECT_EQ(record->draggedGrip, -1);

    // A turned view turns the outline the other way; the setters keep the record in step.
    viewport->SetViewAngle(kx::kPi / 2, true);
    // The same record pointer is read again without a new activation, which proves that the setter
    // updated it in place. The handle that pointed right now points down, a clockwise quarter turn
    // for a positive view angle.
    EXPECT_EQ(SortedCorners(*record), (Corners{{450, 400}, {450, 600}, {550, 400}, {550, 600}}));
    EXPECT_POINT_NEAR(record->points.rotationHandle, 500, 450, 1e-9);
    EXPECT_POINT_NEAR(record->points.scaleMark, 512.5, 500, 1e-9);
}

TEST_F(ActVportTest, ActivationKeepsOneRecordPerViewportAndTheActiveSwitch)
{
    KxDbViewport* second = Viewport(200, 0, 300, 50, {0, 0}, 1, 0);
    int state = 0;
    model()->SetVportActive(false, viewport); // nothing to switch off
    EXPECT_EQ(model()->FirstActVport(), nullptr);
    model()->SetVportActive(true, viewport);
    // The repeated activation must not add a second record; the chain checked below holds exactly
    // two, in order of activation.
    model()->SetVportActive(true, viewport);
    model()->SetVportActive(true, second);
    ASSERT_NE(model()->FirstActVport(), nullptr);
    EXPECT_EQ(model()->FirstActVport()->viewport, viewport);
    EXPECT_EQ(model()->FirstActVport()->NextRecord()->viewport, second);
    EXPECT_EQ(model()->FirstActVport()->NextRecord()->NextRecord(), nullptr);
    EXPECT_TRUE(viewport->GetVportState(1, state));
    EXPECT_EQ(state, 1);
    EXPECT_FALSE(viewport->GetVportState(2, state));

    model()->SetVportActive(true, nullptr); // on without a viewport does nothing
    model()->SetVportActive(false, viewport);
    EXPECT_FALSE(viewport->IsActive());
    EXPECT_EQ(model()->FindActVport(*viewport), nullptr);
    EXPECT_NE(model()->FindActVport(*second), nullptr);

    // Both viewports are active again at this point, so the call with a null viewport has two
    // records to remove. Off with null means all of them, whereas on with null is ignored.
    model()->SetVportActive(true, viewport);
    model()->SetVportActive(false, nullptr);
    EXPECT_EQ(model()->FirstActVport(), nullptr);
    EXPECT_FALSE(viewport->IsActive());
    EXPECT_FALSE(second->IsActive());
}

TEST_F(ActVportTest, PointsFindViewportsAndRecordsStrictlyInside)
{
    KxDbViewport* over = Viewport(50, 0, 150, 50, {0, 0}, 1, 0);
    struct Case {
        CGePoint point;
        KxDbViewport* found;
    };
    // The two sheets overlap between x = 50 and 100, and there the viewport added first is found.
    // (0, 10) and (10, 50) lie on an edge, which does not count as inside.
    const Case cases[] = {
        {{10, 10}, viewport}, {{60, 10}, viewport}, {{120, 10}, over},
        {{0, 10}, nullptr},   {{10, 50}, nullptr},  {{200, 10}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paper->GetVportAtPoint(c.point), c.found) << c.point.x << ", " << c.point.y;
    // An erased viewport is passed over, so the same point now reaches the one it had hidden.
    viewport->SetFlagBits(kx::kEntFlagErased, true);
    EXPECT_EQ(paper->GetVportAtPoint({60, 10}), over);

    KxActVport* record = Activate(viewport);
    EXPECT_TRUE(record->ContainsPoint({401, 451}));
    EXPECT_FALSE(record->ContainsPoint({400, 500}));
    EXPECT_FALSE(record->ContainsPoint({500, 550}));
    EXPECT_EQ(model()->ActVportAtPoint({599, 549}), record);
    EXPECT_EQ(model()->ActVportAtPoint({601, 500}), nullptr);
}

TEST_F(ActVportTest, PickingSnapsToAGripAndSelectsOnlyWhenNoneIsDragged)
{
    // This one shows (-50, -25) to (50, 25), far from the first window, so each cursor below is
    // near the grips of one record at most.
    KxDbViewport* another = Viewport(200, 0, 300, 50, {0, 0}, 1, 0);
    KxActVport* first = Activate(viewport);
    KxActVport* second = Activate(another);

    // One unit off the rotation handle at (550, 500) on each axis, inside the tolerance of 2. With
    // the first argument false the point snaps but no grip becomes the dragged one.
    CGePoint point(551, 499);
    EXPECT_TRUE(model()->PickActVportGrip(false, 2, point));
    EXPECT_POINT_NEAR(point, 550, 500, 1e-9);
    EXPECT_EQ(model()->GetGripActVport(), nullptr);

    point.Set(1, 1);
    EXPECT_TRUE(model()->PickActVportGrip(true, 2, point));
    EXPECT_POINT_NEAR(point, 0, 0, 0);
    // Grip 0 is the centre, 1 the rotation handle, and the corners start at 2. A record without a
    // dragged grip holds -1.
    EXPECT_EQ(second->draggedGrip, 0);
    EXPECT_EQ(model()->GetGripActVport(), second);

    // With a grip dragged elsewhere the point snaps, but the dragged grip stays.
    point.Set(399, 451);
    EXPECT_TRUE(model()->PickActVportGrip(true, 2, point));
    EXPECT_EQ(first->draggedGrip, -1);
    EXPECT_EQ(second->draggedGrip, 0);
    // Near the dragged grip itself the point is left where it is.
    point.Set(1, -1);
    EXPECT_TRUE(model()->PickActVportGrip(true, 2, point));
    EXPECT_POINT_NEAR(point, 1, -1, 0);

    point.Set(700, 700);
    EXPECT_FALSE(model()->PickActVportGrip(true, 2, point));
}

TEST_F(ActVportTest, DraggingTheGripsPansTurnsAndZoomsTheView)
{
    KxActVport* record = Activate(viewport);
    // No grip is dragged yet, so there is nothing to move and the call answers false.
    EXPECT_FALSE(model()->DragActVportGrip(*record, {0, 0}, nullptr));

    // A corner dragged to twice its distance from the centre doubles the scale.
    record->draggedGrip = 2;
    const CGePoint corner = record->points.corners[0];
    // The target is 500 + 2 * (corner - 500) on each axis, twice the corner's offset from the
    // centre. The scale goes from 2 to 4 and the window from 200 to 400 wide.
    EXPECT_TRUE(model()->DragActVportGrip(*record, {2 * corner.x - 500, 2 * corner.y - 500}, nullptr));
    EXPECT_DOUBLE_EQ(viewport->ViewScale(), 4);
    EXPECT_POINT_NEAR(record->points.rotationHandle, 600, 500, 1e-9);
    EXPECT_EQ(record->box.Width(), 400);
    EXPECT_EQ(FiredEvents().back(), (FiredEvent{FiredEvent::EntProp, viewport, kx::kPropVportView}));

    record->draggedGrip = 0;
    EXPECT_TRUE(model()->DragActVportGrip(*record, {520, 490}, nullptr));
    EXPECT_POINT_NEAR(viewport->ViewCenter(), 520, 490, 0);
    EXPECT_POINT_NEAR(record->points.rotationHandle, 620, 490, 1e-9);
    // The window is 400 wide by now, so its left side lies at 520 - 200.
    EXPECT_EQ(record->box.x1, 320);

    // The handle dragged a quarter turn up turns the view a quarter turn clockwise.
    record->draggedGrip = 1;
    FiredEvents().clear();
    EXPECT_TRUE(model()->DragActVportGrip(*record, {520, 600}, nullptr));
    EXPECT_NEAR(viewport->ViewAngle(), -kx::kPi / 2, 1e-12);
    // The cursor gives the handle its direction but not its distance: it is dropped 110 above the
    // centre and settles at 100, a quarter of the width of 400.
    EXPECT_POINT_NEAR(record->points.rotationHandle, 520, 590, 1e-9);
    EXPECT_EQ(FiredEvents(), SetterEvents(viewport, kx::kPropVportView));
    EXPECT_NEAR(record->box.Width(), 200, 1e-9);
    EXPECT_NEAR(record->box.Height(), 400, 1e-9);

    // Dragging the centre onto itself gives a nothing-moved zoom: no scale for a point on the centre.
    record->draggedGrip = 3;
    EXPECT_TRUE(model()->DragActVportGrip(*record, {520, 490}, nullptr));
    EXPECT_DOUBLE_EQ(viewport->ViewScale(), 4);
}

TEST_F(ActVportTest, UnderAFixedScaleACornerPansAndAPreviewChangesNothing)
{
    KxActVport* record = Activate(viewport);
    viewport->SetFixedScale(true);
    record->draggedGrip = 4;
    // Taken as a copy, because the second drag moves the record's own grip and the last check
    // needs the old position.
    const CGePoint corner = record->points.Grip(4);
    kx::KxActVportPoints preview;
    // With a preview given, the moved points go there, while record and viewport stay as they
    // were. The same drag with null then applies the change, moving the centre by the corner's own
    // (30, -20).
    EXPECT_TRUE(model()->DragActVportGrip(*record, {corner.x + 30, corner.y - 20}, &preview));
    EXPECT_POINT_NEAR(preview.centre, 530, 480, 1e-9);
    EXPECT_POINT_NEAR(record->points.centre, 500, 500, 0);
    EXPECT_POINT_NEAR(viewport->ViewCenter(), 500, 500, 0);

    EXPECT_TRUE(model()->DragActVportGrip(*record, {corner.x + 30, corner.y - 20}, nullptr));
    EXPECT_EQ(viewport->ViewScale(), 2);
    EXPECT_POINT_NEAR(viewport->ViewCenter(), 530, 480, 1e-9);
    EXPECT_POINT_NEAR(record->points.Grip(4), corner.x + 30, corner.y - 20, 1e-9);
}

// The records live in model space but point at viewports of layouts: whatever frees a viewport takes
// its record along, so that nothing reads a freed viewport afterwards (the sanitizer checks the reads).
TEST_F(ActVportTest, FreeingAViewportTakesItsRecordAlong)
{
    struct Case {
        const char* name;
        void (*free)(kx::KxDbDrawing&, kx::KxDbBlock& paper, KxDbViewport& viewport);
    };
    const Case cases[] = {
        {"clear", [](kx::KxDbDrawing&, kx::KxDbBlock& paperBlock, KxDbViewport&) { paperBlock.Clear(nullptr); }},
        {"purge",
         [](kx::KxDbDrawing&, kx::KxDbBlock& paperBlock, KxDbViewport& shown) {
             // The viewport is erased before the purge, and the second viewport is not, so this
             // case leaves a record behind for the walk below.
             shown.Erase(true);
             paperBlock.Purge();
         }},
        {"layout deleted",
         [](kx::KxDbDrawing& owner, kx::KxDbBlock& paperBlock, KxDbViewport&) {
             EXPECT_TRUE(owner.Blocks().Delete(&paperBlock));
         }},
        {"tables emptied", [](kx::KxDbDrawing& owner, kx::KxDbBlock&, KxDbViewport&) { owner.ClearTables(); }},
    };
    for (const Case& c : cases) {
        // Each case destroys part of the drawing, so the next one starts from a fresh drawing,
        // layout and viewport.
        SetUp();
        KxDbViewport* kept = Viewport(200, 0, 300, 50, {0, 0}, 1, 0);
        Activate(viewport);
        Activate(kept);
        c.free(*drawing, *paper, *viewport);
        // Emptying the tables may leave no model space to look at. The old viewport pointer is
        // compared as an address here and must not be dereferenced.
        if (kx::KxDbBlock* space = drawing->ModelSpace()) {
            for (KxActVport* record = space->FirstActVport(); record; record = record->NextRecord())
                EXPECT_NE(record->viewport, viewport) << c.name;
            // These two calls go through the records that are left. Their results do not matter;
            // they are made so that a read of a freed viewport would show up.
            space->ActVportAtPoint({500, 500});
            space->SetVportActive(false, nullptr);
        }
    }
    // A drawing freed with active viewports frees its records quietly.
    SetUp();
    Activate(viewport);
    drawing.reset();
}

TEST_F(ActVportTest, RefillingModelSpaceForgetsItsRecords)
{
    Activate(viewport);
    // The viewport itself stays on the layout. It must be told that it is no longer active, or its
    // state would disagree with the emptied record list.
    model()->CopyEntsFrom(*paper, true, false, 0, nullptr);
    EXPECT_EQ(model()->FirstActVport(), nullptr);
    EXPECT_FALSE(viewport->IsActive());
}

} // namespace
