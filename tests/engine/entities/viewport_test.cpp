/*
 * Checks paper space viewports: a frame on the sheet that shows the model through a centre, a
 * scale and an angle. The fixture adds a paper space to the drawing, and its Viewport() helper
 * makes a viewport there and then empties the list of fired events, so a test can compare that
 * list exactly with what one setter reports. The view window is derived from frame and view, so
 * tests read it back after changing either. Record tests pass a viewport through a stream to
 * another drawing, where frozen layers are found again by identifier. The later tests cover grips,
 * transforms, cloning, property access, display and a saved drawing file.
 */
#include "entities/viewport.h"

#include "database/block_table.h"
#include "database/grip.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/prop_desc.h"
#include "database/record_fields.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_line.h"
#include "display/disp_vport.h"
#include "display/display_list.h"
#include "engine/api/kadrix_ids.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "foundation/ge_angle.h"
#include "foundation/property_cells.h"

#include "entity_test_support.h"

#include <cmath>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace viewport_test {

namespace {

using kx::CGePoint;
using kx::CGeRect;
using kx::KxDbViewport;

// Stores the corners as given and does not sort them, so a caller that expects an ordered frame
// must pass the lower left corner first.
CGeRect Rect(double x1, double y1, double x2, double y2)
{
    CGeRect rect;
    rect.x1 = x1;
    rect.y1 = y1;
    rect.x2 = x2;
    rect.y2 = y2;
    return rect;
}

// Compares the four sides within 1e-9, for results that went through sine, cosine or division. The
// argument is copied to r_ once, so a call passed in runs a single time, and the do-while makes
// the macro one statement that is usable under an unbraced if.
#define EXPECT_RECT_NEAR(actual, ex1, ey1, ex2, ey2)                                                                   \
    do {                                                                                                               \
        const kx::CGeRect r_ = (actual);                                                                               \
        EXPECT_NEAR(r_.x1, (ex1), 1e-9);                                                                               \
        EXPECT_NEAR(r_.y1, (ey1), 1e-9);                                                                               \
        EXPECT_NEAR(r_.x2, (ex2), 1e-9);                                                                               \
        EXPECT_NEAR(r_.y2, (ey2), 1e-9);                                                                               \
    } while (0)

// Gives each test a drawing with an empty paper space beside the block that EntityTest provides.
// Tests for refusals use that other block, the rest use paper.
class ViewportTest : public EntityTest {
protected:
    void SetUp() override
    {
        // The base must run first, since the next line already uses the drawing it provides.
        EntityTest::SetUp();
        // AddPaperSpace returns the block and hands back its view through the second argument, so
        // both fields are filled by this one call. If no block comes back, the fatal assertion
        // keeps the test body from running.
        paper = drawing->Blocks().AddPaperSpace(u"", &layout);
        ASSERT_NE(paper, nullptr);
    }

    // A viewport of the paper space with the frame and view given; the events of making it are dropped.
    KxDbViewport* Viewport(const CGeRect& sheet, const CGePoint& centre = {}, double scale = 1, double angle = 0)
    {
        // With the defaults, one sheet unit shows one model unit around the origin. A frame of 10
        // by 10 then has the window (-5, -5) to (5, 5).
        KxDbViewport* viewport = kx::AddViewport(*paper, sheet, centre, scale, angle);
        FiredEvents().clear();
        return viewport;
    }

    kx::KxDbBlock* paper = nullptr;
    // The view belonging to paper. The display test regenerates it and reads its display list.
    kx::KxDbView* layout = nullptr;
};

TEST_F(ViewportTest, ViewportsAreMadeOnlyInPaperSpace)
{
    // Both ways of making a viewport answer null for a block that is not a paper space, so callers
    // have to check the result.
    EXPECT_EQ(kx::NewViewport(*block), nullptr);
    EXPECT_EQ(kx::AddViewport(*block, Rect(0, 0, 10, 10), {}, 1, 0), nullptr);
    // Starts the list afresh, so that the comparison below sees just the events of NewViewport on
    // the paper space.
    FiredEvents().clear();
    KxDbViewport* viewport = kx::NewViewport(*paper);
    ASSERT_NE(viewport, nullptr);
    // Making a default viewport reports one setter, that of the fixed scale, although the flag
    // ends up off.
    EXPECT_EQ(FiredEvents(), SetterEvents(viewport, kxPropVportFixedScale));
    EXPECT_EQ(viewport->TypeCode(), kx::kEntViewport);
    EXPECT_EQ(viewport->SheetRect(), Rect(0, 0, 10, 10));
    EXPECT_EQ(viewport->ViewScale(), 1);
    EXPECT_EQ(viewport->ViewAngle(), 0);
    EXPECT_EQ(viewport->ViewWindow(), Rect(-5, -5, 5, 5));
    EXPECT_FALSE(viewport->IsActive());
    EXPECT_FALSE(viewport->FixedScale());
}

// The window is the upright box around the turned view. Its half width is scale / 2 * (width *
// |cos| + height * |sin|), and its half height is the same with sine and cosine exchanged.
TEST_F(ViewportTest, TheViewWindowFollowsFrameCentreScaleAndAngle)
{
    struct Case {
        CGeRect sheet;
        CGePoint centre;
        double scale, angle;
        CGeRect window;
    };
    // First case: 200 * 5 / 2 = 500 and 100 * 5 / 2 = 250 around (500, 300) give (0, 50) to (1000,
    // 550). A quarter turn exchanges the two halves, giving (250, -200) to (750, 800). In the last
    // case a 20 by 20 frame at 45 degrees reaches 10 * cos + 10 * sin = sqrt(200) each way.
    const Case cases[] = {
        {Rect(0, 0, 200, 100), {500, 300}, 5, 0, Rect(0, 50, 1000, 550)},
        {Rect(0, 0, 200, 100), {500, 300}, 5, kx::kPi / 2, Rect(250, -200, 750, 800)},
        {Rect(10, 20, 30, 40),
         {0, 0},
         1,
         kx::kPi / 4,
         Rect(-std::sqrt(200.0), -std::sqrt(200.0), std::sqrt(200.0), std::sqrt(200.0))},
    };
    for (const Case& c : cases) {
        KxDbViewport* viewport = Viewport(c.sheet, c.centre, c.scale, c.angle);
        EXPECT_RECT_NEAR(viewport->ViewWindow(), c.window.x1, c.window.y1, c.window.x2, c.window.y2);
    }
}

TEST_F(ViewportTest, FrameSettersKeepTheFrameInOrderAndReportTheirIdentifier)
{
    struct Case {
        const char* name;
        CGeRect before;
        // A pointer to the setter under test, so that one loop can drive all the rows.
        void (KxDbViewport::*setter)(double);
        double value;
        CGeRect after;
        int reported;
    };
    // Left and bottom shift the whole frame and keep its size: left 50 turns 0..200 into 50..250.
    // Right and top move one side and report the width or height identifier. Right 20 on 50..250
    // passes the left side, so the sides are exchanged to 20..50. A width or height not above zero
    // leaves the frame as it was, yet the setter still reports.
    const Case cases[] = {
        {"left", Rect(0, 0, 200, 100), &KxDbViewport::SetLeft, 50, Rect(50, 0, 250, 100), kxPropVportLeft},
        {"bottom", Rect(0, 0, 200, 100), &KxDbViewport::SetBottom, -30, Rect(0, -30, 200, 70), kxPropVportBottom},
        {"right", Rect(50, 0, 250, 100), &KxDbViewport::SetRight, 20, Rect(20, 0, 50, 100), kxPropVportWidth},
        {"top", Rect(0, 0, 200, 100), &KxDbViewport::SetTop, 150, Rect(0, 0, 200, 150), kxPropVportHeight},
        {"width", Rect(0, 0, 200, 100), &KxDbViewport::SetWidth, 80, Rect(0, 0, 80, 100), kxPropVportWidth},
        {"no width", Rect(0, 0, 200, 100), &KxDbViewport::SetWidth, -5, Rect(0, 0, 200, 100), kxPropVportWidth},
        {"height", Rect(0, 0, 200, 100), &KxDbViewport::SetHeight, 10, Rect(0, 0, 200, 10), kxPropVportHeight},
        {"no height", Rect(0, 0, 200, 100), &KxDbViewport::SetHeight, 0, Rect(0, 0, 200, 100), kxPropVportHeight},
    };
    for (const Case& c : cases) {
        KxDbViewport* viewport = Viewport(c.before, {0, 0}, 2);
        (viewport->*c.setter)(c.value);
        EXPECT_EQ(viewport->SheetRect(), c.after) << c.name;
        EXPECT_EQ(FiredEvents(), SetterEvents(viewport, c.reported)) << c.name;
        // With scale 2 and centre (0, 0), half the window is width * 2 / 2, which is the frame's
        // own width, and likewise for the height. A setter that changed the frame without updating
        // the window would fail here.
        EXPECT_RECT_NEAR(viewport->ViewWindow(), -c.after.Width(), -c.after.Height(), c.after.Width(),
                         c.after.Height());
    }
}

TEST_F(ViewportTest, ViewSettersRefuseAScaleNotAboveZero)
{
    KxDbViewport* viewport = Viewport(Rect(0, 0, 10, 10), {0, 0}, 3);
    // A refused scale is dropped silently: the old value 3 stays and no event is fired, unlike a
    // refused width, which still reports.
    viewport->SetViewScale(true, 0);
    viewport->SetViewScale(true, -2);
    EXPECT_EQ(viewport->ViewScale(), 3);
    EXPECT_TRUE(FiredEvents().empty());

    // SetView takes centre and angle even when the scale is refused, and reports once for the
    // whole view. It also brings the angle into the full turn from zero, so -pi/2 is stored as
    // 3pi/2.
    viewport->SetView({7, 8}, 0, -kx::kPi / 2);
    EXPECT_EQ(viewport->ViewScale(), 3);
    EXPECT_POINT_NEAR(viewport->ViewCenter(), 7, 8, 0);
    EXPECT_NEAR(viewport->ViewAngle(), 3 * kx::kPi / 2, 1e-12);
    EXPECT_EQ(FiredEvents(), SetterEvents(viewport, kx::kPropVportView));

    // The angle setter keeps what it is given.
    viewport->SetViewAngle(-1, true);
    EXPECT_EQ(viewport->ViewAngle(), -1);
    FiredEvents().clear();
    viewport->SetFixedScale(true);
    // The setter must keep the flag bit itself in step, since other code can test the bit directly
    // through HasFlag.
    EXPECT_TRUE(viewport->HasFlag(kx::kVportFlagFixedScale));
    EXPECT_EQ(FiredEvents(), SetterEvents(viewport, kxPropVportFixedScale));
}

TEST_F(ViewportTest, WithoutAScaleTheViewShowsTheModelViewWhole)
{
    // The scale is taken from this model view window, so it has to be set before the viewport is
    // made.
    drawing->Views().FirstView()->State().SetWindowRect(Rect(0, 0, 1000, 300));
    // Scale 0 asks for a fit, and then the centre (1, 1) and the angle 2 passed here are ignored.
    KxDbViewport* viewport = kx::AddViewport(*paper, Rect(0, 0, 200, 100), {1, 1}, 0, 2);
    ASSERT_NE(viewport, nullptr);
    // The width needs 1000 / 200 = 5 and the height 300 / 100 = 3. The larger one wins so that
    // everything fits, and 2 percent is added as a margin: 5 * 1.02 = 5.1.
    EXPECT_NEAR(viewport->ViewScale(), 5.1, 1e-12);
    EXPECT_POINT_NEAR(viewport->ViewCenter(), 500, 150, 0);
    EXPECT_EQ(viewport->ViewAngle(), 0);

    // A frame without size gives no scale to take.
    KxDbViewport* flat = kx::AddViewport(*paper, Rect(0, 0, 200, 0), {}, 0, 0);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->ViewScale(), 1);
}

// Adds the stream form as a parameter, so the same round trip runs for each form listed in the
// instantiation below.
class ViewportRecordTest : public ViewportTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(ViewportRecordTest, RecordRoundTripKeepsFrameViewAndFrozenLayers)
{
    KxDbViewport* viewport = Viewport(Rect(-5, 2, 95, 52), {500, 300}, 2.5, 0.75);
    // The other drawing knows the same layers only by identifier: give it layers with these.
    kx::KxDbLayer* kept = drawing->Layers().Add(u"Kept", 0x80000001, nullptr, -1, false, true);
    kx::KxDbLayer* lost = drawing->Layers().Add(u"Lost", 0x80000001, nullptr, -1, false, true);
    // Both layers go into the record, but just the first will have a counterpart on the reading
    // side.
    viewport->AddFrozenLayer(kept);
    viewport->AddFrozenLayer(lost);
    kx::KxDbLayer* there = OtherBlock()->Drawing()->Layers().Add(u"There", 0x80000001, nullptr, -1, false, true);
    // Has to happen before the round trip, as reading looks layers up by identifier. The names
    // differ on purpose, which shows that the name plays no part.
    there->id = kept->id;

    auto* copy = dynamic_cast<KxDbViewport*>(RoundTrip(*viewport, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->SheetRect(), viewport->SheetRect());
    EXPECT_POINT_NEAR(copy->ViewCenter(), 500, 300, 0);
    EXPECT_EQ(copy->ViewScale(), 2.5);
    EXPECT_EQ(copy->ViewAngle(), 0.75);
    // Compared exactly, which holds because frame, centre, scale and angle come back bit for bit
    // in each form, the text form included.
    EXPECT_EQ(copy->ViewWindow(), viewport->ViewWindow());
    // The layer the other drawing lacks is dropped.
    ASSERT_EQ(copy->FrozenCount(), 1);
    // The copy must point to the layer of its own drawing and not to the one in the source
    // drawing.
    EXPECT_EQ(copy->FrozenLayerAt(0), there);
}

INSTANTIATE_TEST_SUITE_P(Forms, ViewportRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(ViewportTest, TheRecordEndsWithTheFrozenLayerIdentifiersInListOrder)
{
    KxDbViewport* viewport = Viewport(Rect(0, 0, 10, 10));
    kx::KxDbLayer* first = drawing->Layers().Add(u"First", 0x80000001, nullptr, -1, false, true);
    kx::KxDbLayer* second = drawing->Layers().Add(u"Second", 0x80000001, nullptr, -1, false, true);
    // The second layer is added first, so that list order differs from the order of creation and a
    // sorted list would be noticed.
    viewport->AddFrozenLayer(second);
    viewport->AddFrozenLayer(first);
    ThroughStream(
        StreamForm::memory, kCurrentVersion, [&](kx::CVyStream& s) { EXPECT_TRUE(viewport->Write(s)); },
        [&](kx::CVyStream& s) {
            // Steps over the eight floating-point values that precede the list. Adding a field to
            // the record before the count shifts all reads after it and breaks this test.
            for (int k = 0; k < 8; ++k)
                s.ReadFloat8();
            // The list is a 4-byte count followed by an 8-byte identifier for each layer.
            EXPECT_EQ(s.ReadInt4(), 2);
            EXPECT_EQ(uint64_t(s.ReadInt8()), second->id);
            EXPECT_EQ(uint64_t(s.ReadInt8()), first->id);
            EXPECT_FALSE(s.Failed());
        });
}

// Old files describe the view by a model window; frames written with their corners swapped are put
// in order.
TEST_F(ViewportTest, OldRecordsGiveTheViewFromTheirModelWindow)
{
    struct Case {
        int version;
        std::vector<double> view; // after the dropped value
        CGePoint centre;
        double scale;
    };
    // The scale is window height over frame height, the frame here being 50 high: 100 / 50 = 2,
    // and 25 / 50 = 0.5 although the widths would give 0.2. The second window has its corners
    // swapped and reads the same as the first. Version 31 stores a centre and a height instead of
    // two corners, so 150 / 50 = 3.
    const Case cases[] = {
        {50, {100, 100, 300, 200}, {200, 150}, 2},
        {45, {300, 200, 100, 100}, {200, 150}, 2},
        {38, {0, 0, 10, 25}, {5, 12.5}, 0.5},
        {31, {7, 9, 150}, {7, 9}, 3},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so the reader has to set it.
        bool answer = false;
        kx::KxDbLayer* layer = OtherBlock()->Drawing()->Layers().FirstLayer();
        auto* read = dynamic_cast<KxDbViewport*>(ReadKindRecord(
            kx::kEntViewport, c.version,
            [&](kx::CVyStream& s) {
                // The frame is written with its upper right corner first, and must come back as
                // (10, 0) to (60, 50).
                for (double v : {60.0, 50.0, 10.0, 0.0})
                    s.WriteFloat8(v);
                // Takes up a place in old records and has no effect on the viewport read. The
                // helper is given the version, as it is for the layer identifiers below.
                WriteRecordIdField(s, c.version, 77);
                for (double v : c.view)
                    s.WriteFloat8(v);
                s.WriteFloat8(0.5);
                // Two identifiers are announced. The second, 99999, matches no layer, so one entry
                // remains and reading still succeeds.
                s.WriteInt4(2);
                WriteRecordIdField(s, c.version, int64_t(layer->id));
                WriteRecordIdField(s, c.version, 99999);
            },
            answer));
        ASSERT_NE(read, nullptr) << c.version;
        EXPECT_TRUE(answer) << c.version;
        EXPECT_EQ(read->SheetRect(), Rect(10, 0, 60, 50)) << c.version;
        EXPECT_POINT_NEAR(read->ViewCenter(), c.centre.x, c.centre.y, 1e-12);
        EXPECT_NEAR(read->ViewScale(), c.scale, 1e-12) << c.version;
        EXPECT_EQ(read->ViewAngle(), 0.5);
        // The window is not stored in this form, so reading has to derive it once frame and scale
        // are known.
        EXPECT_NE(read->ViewWindow().Width(), 0) << c.version;
        ASSERT_EQ(read->FrozenCount(), 1) << c.version;
        EXPECT_EQ(read->FrozenLayerAt(0), layer);
    }
}

TEST_F(ViewportTest, ADamagedFrozenLayerCountStopsWithTheRecord)
{
    // Starts true, so that false can come only from the reader.
    bool answer = true;
    auto* read = dynamic_cast<KxDbViewport*>(ReadKindRecord(
        kx::kEntViewport, kCurrentVersion,
        [](kx::CVyStream& s) {
            for (int k = 0; k < 8; ++k)
                s.WriteFloat8(k + 1);
            // A negative count must make the read fail before the identifier after it is taken as
            // a layer. The viewport object is still handed back, with an empty frozen list.
            s.WriteInt4(-1);
            s.WriteInt8(5);
        },
        answer));
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(answer);
    EXPECT_EQ(read->FrozenCount(), 0);
}

TEST_F(ViewportTest, GripsSitOnTheFrameAndMoveIt)
{
    KxDbViewport* viewport = Viewport(Rect(0, 0, 40, 20));
    // Grip 0 is the middle of the frame. Grips 1 to 4 are the corners, clockwise from the lower
    // left.
    const CGePoint expected[] = {{20, 10}, {0, 0}, {0, 20}, {40, 20}, {40, 0}};
    for (int index = 0; index < 5; ++index) {
        kx::KxGrip grip;
        ASSERT_TRUE(viewport->GetGrip(index, grip));
        EXPECT_POINT_NEAR(grip.GetPoint(1), expected[index].x, expected[index].y, 0);
    }
    kx::KxGrip grip;
    EXPECT_FALSE(viewport->GetGrip(5, grip));

    struct Case {
        int index;
        CGePoint to;
        CGeRect frame;
    };
    // Grip 0 carries the frame along: from (20, 10) to (25, 15) is a shift of 5 each way. A corner
    // grip leaves the opposite corner in place and the result is put in order. Grip 2 dragged to
    // (50, 30) is held by (40, 0), which gives (40, 0) to (50, 30).
    const Case cases[] = {
        {0, {25, 15}, Rect(5, 5, 45, 25)}, {1, {-10, -5}, Rect(-10, -5, 40, 20)}, {2, {50, 30}, Rect(40, 0, 50, 30)},
        {3, {30, 10}, Rect(0, 0, 30, 10)}, {4, {45, 25}, Rect(0, 20, 45, 25)},
    };
    for (const Case& c : cases) {
        // Each case starts from the same frame. The event of this reset is then dropped, so that
        // only the one from MoveGrip is compared.
        viewport->SetSheetRect(Rect(0, 0, 40, 20));
        FiredEvents().clear();
        EXPECT_TRUE(viewport->MoveGrip(c.index, c.to, 0, false));
        EXPECT_EQ(viewport->SheetRect(), c.frame) << c.index;
        EXPECT_EQ(FiredEvents(), SetterEvents(viewport, kx::kPropVportSheet)) << c.index;
    }
    EXPECT_FALSE(viewport->MoveGrip(5, {0, 0}, 0, false));
}

TEST_F(ViewportTest, TransformsMoveTheFrameUprightAndLeaveTheView)
{
    KxDbViewport* viewport = Viewport(Rect(0, 0, 40, 20), {100, 100}, 2, 0.3);
    // Taken while the frame is 40 by 20. The window depends on the frame's size but not on its
    // place, so it must match again at any later point where the size is the same.
    const CGeRect window = viewport->ViewWindow();

    viewport->Move({5, -5});
    EXPECT_EQ(viewport->SheetRect(), Rect(5, -5, 45, 15));
    EXPECT_EQ(FiredEvents(), ModifiedOnly());

    viewport->SetSheetRect(Rect(0, 0, 40, 20));
    FiredEvents().clear();
    const CGePoint base(10, 0);
    viewport->Scale(&base, 2, 3);
    // Distances from the base (10, 0) are multiplied per axis: x runs from 10 - 10 * 2 = -10 to 10
    // + 30 * 2 = 70, and y from 0 to 20 * 3 = 60.
    EXPECT_RECT_NEAR(viewport->SheetRect(), -10, 0, 70, 60);
    // Only the last event is compared, so scaling may report more before it.
    EXPECT_EQ(FiredEvents().back(), ModifiedOnly().back());

    // Restores the size as well as the place, without which the window comparison below would not
    // hold.
    viewport->SetSheetRect(Rect(0, 0, 40, 20));
    viewport->Rotate(nullptr, kx::kPi / 2);
    // A null base means the origin. The middle (20, 10) turns to (-10, 20), while the frame stays
    // upright and keeps its 40 by 20, giving (-30, 10) to (10, 30).
    EXPECT_RECT_NEAR(viewport->SheetRect(), -30, 10, 10, 30);
    EXPECT_EQ(viewport->ViewAngle(), 0.3);
    EXPECT_POINT_NEAR(viewport->ViewCenter(), 100, 100, 0);
    EXPECT_RECT_NEAR(viewport->ViewWindow(), window.x1, window.y1, window.x2, window.y2);

    // Undo snapshots carry the frame only.
    uint8_t buffer[kx::KxDbEntity::kGeomSnapshotBytes];
    viewport->GetGeomSnapshot(buffer);
    viewport->Move({100, 100});
    viewport->SetGeomSnapshot(buffer);
    EXPECT_RECT_NEAR(viewport->SheetRect(), -30, 10, 10, 30);
}

TEST_F(ViewportTest, ACloneKeepsFrameAndViewButNeitherFrozenLayersNorActivation)
{
    KxDbViewport* viewport = Viewport(Rect(0, 0, 40, 20), {100, 100}, 2, 0.3);
    viewport->AddFrozenLayer(drawing->Layers().FirstLayer());
    // Activation is set through the model space, naming the viewport. The clone is a different
    // viewport and so must not answer as active.
    drawing->ModelSpace()->SetVportActive(true, viewport);
    auto* clone = dynamic_cast<KxDbViewport*>(viewport->Clone(paper));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Block(), paper);
    EXPECT_EQ(clone->SheetRect(), viewport->SheetRect());
    EXPECT_EQ(clone->ViewWindow(), viewport->ViewWindow());
    EXPECT_EQ(clone->ViewScale(), 2);
    EXPECT_EQ(clone->ViewAngle(), 0.3);
    EXPECT_EQ(clone->FrozenCount(), 0);
    EXPECT_FALSE(clone->IsActive());
}

TEST_F(ViewportTest, PropertyRowsAndTexts)
{
    KxDbViewport* viewport = Viewport(Rect(10, 20, 110, 70), {3.123456789, 4}, 2.5, 0);
    ASSERT_EQ(viewport->GetSubCount(), 12);
    // The identifier expected at each row index. The rows for scale and fixed scale, 9 and 11, are
    // used by index further down, so inserting a row means changing those numbers too.
    const int ids[] = {0,
                       kxPropVportLeft,
                       kxPropVportBottom,
                       kxPropVportRight,
                       kxPropVportTop,
                       kxPropVportWidth,
                       kxPropVportHeight,
                       kxPropVportViewX,
                       kxPropVportViewY,
                       kxPropVportScale,
                       kxPropVportAngle,
                       kxPropVportFixedScale};
    for (int row = 0; row < 12; ++row) {
        kx::KxPropDesc descriptor;
        ASSERT_TRUE(viewport->ListProps(row, descriptor));
        EXPECT_EQ(descriptor.id, ids[row]) << row;
    }
    kx::KxPropDesc scaleRow;
    viewport->ListProps(9, scaleRow);
    EXPECT_EQ(scaleRow.readOnly, 0);
    // Fixing the scale locks the scale row, so the same row is listed again to see the change.
    viewport->SetFixedScale(true);
    viewport->ListProps(9, scaleRow);
    EXPECT_NE(scaleRow.readOnly, 0);
    kx::KxPropDesc fixedRow;
    viewport->ListProps(11, fixedRow);
    EXPECT_EQ(fixedRow.kind, kx::kPropKindSwitch);

    // Numbers are rounded for display, as 3.123456789 becomes 3.12346, while whole ones keep a
    // decimal, as in 4.0. Right and top are derived from the frame and have texts like stored
    // values do.
    const std::pair<int, const char16_t*> texts[] = {
        {kxPropVportLeft, u"10.0"},     {kxPropVportBottom, u"20.0"}, {kxPropVportRight, u"110.0"},
        {kxPropVportTop, u"70.0"},      {kxPropVportWidth, u"100.0"}, {kxPropVportHeight, u"50.0"},
        {kxPropVportViewX, u"3.12346"}, {kxPropVportViewY, u"4.0"},   {kxPropVportScale, u"2.5"},
        {kxPropVportFixedScale, u"1"},
    };
    for (const auto& [id, expected] : texts) {
        std::u16string text;
        ASSERT_TRUE(viewport->GetPropText(id, text)) << id;
        EXPECT_EQ(text, expected) << id;
    }
    std::u16string text;
    // The number of frozen layers has no text, though it can be read as a typed value.
    EXPECT_FALSE(viewport->GetPropText(kxPropVportFrozenCount, text));

    // The typed angle reads back as shown.
    viewport->SetViewAngle(kx::kPi / 3, true);
    ASSERT_TRUE(viewport->GetPropText(kxPropVportAngle, text));
    // Clears the angle in between, so that the final value can come only from the text. The
    // tolerance of 1e-6 allows for the rounding in that text.
    viewport->SetViewAngle(0, true);
    ASSERT_TRUE(viewport->SetPropText(kxPropVportAngle, text));
    EXPECT_NEAR(viewport->ViewAngle(), kx::kPi / 3, 1e-6);
}

TEST_F(ViewportTest, TypedTextsGoThroughTheSetters)
{
    struct Case {
        int id;
        const char16_t* text;
        CGeRect frame;
        CGePoint centre;
        double scale;
    };
    // Typed values obey the same rules as the setters. Left moves the whole frame, right moves one
    // side, and a height of 0 is accepted as text but changes nothing.
    const Case cases[] = {
        {kxPropVportLeft, u"50", Rect(50, 0, 250, 100), {0, 0}, 1},
        {kxPropVportBottom, u"-10", Rect(0, -10, 200, 90), {0, 0}, 1},
        {kxPropVportRight, u"20", Rect(0, 0, 20, 100), {0, 0}, 1},
        {kxPropVportTop, u"40", Rect(0, 0, 200, 40), {0, 0}, 1},
        {kxPropVportWidth, u"30", Rect(0, 0, 30, 100), {0, 0}, 1},
        {kxPropVportHeight, u"0", Rect(0, 0, 200, 100), {0, 0}, 1},
        {kxPropVportViewX, u"7", Rect(0, 0, 200, 100), {7, 0}, 1},
        {kxPropVportViewY, u"-7", Rect(0, 0, 200, 100), {0, -7}, 1},
        {kxPropVportScale, u"4.5", Rect(0, 0, 200, 100), {0, 0}, 4.5},
    };
    for (const Case& c : cases) {
        // A new viewport for each case keeps one edit from carrying over into the next.
        KxDbViewport* viewport = Viewport(Rect(0, 0, 200, 100));
        ASSERT_TRUE(viewport->SetPropText(c.id, c.text)) << c.id;
        EXPECT_EQ(viewport->SheetRect(), c.frame) << c.id;
        EXPECT_POINT_NEAR(viewport->ViewCenter(), c.centre.x, c.centre.y, 0);
        EXPECT_EQ(viewport->ViewScale(), c.scale) << c.id;
    }
    KxDbViewport* viewport = Viewport(Rect(0, 0, 200, 100));
    // Text that is not a number is refused, and so is a property that cannot be typed.
    EXPECT_FALSE(viewport->SetPropText(kxPropVportLeft, u"abc"));
    EXPECT_FALSE(viewport->SetPropText(kxPropVportFrozenCount, u"1"));
    ASSERT_TRUE(viewport->SetPropText(kxPropVportFixedScale, u"1"));
    EXPECT_TRUE(viewport->FixedScale());
}

TEST_F(ViewportTest, TypedValuesServeWhatTheyList)
{
    KxDbViewport* viewport = Viewport(Rect(10, 20, 110, 70), {3, 4}, 2.5, 0.5);
    viewport->AddFrozenLayer(drawing->Layers().FirstLayer());
    // Values travel through these shared cells: GetPropValue leaves its result there and
    // PutPropValue takes its input from there. A cell has to be read before the next call
    // overwrites it.
    kx::PropertyCells& cells = kx::ValueCells();
    const std::pair<int, double> floats[] = {{kxPropVportLeft, 10},   {kxPropVportBottom, 20}, {kxPropVportWidth, 100},
                                             {kxPropVportHeight, 50}, {kxPropVportViewX, 3},   {kxPropVportViewY, 4},
                                             {kxPropVportScale, 2.5}, {kxPropVportAngle, 0.5}};
    for (const auto& [id, expected] : floats) {
        // None of the expected values is -1, so a call that answers true without writing the cell
        // is caught.
        cells.floatValue = -1;
        ASSERT_TRUE(viewport->GetPropValue(id)) << id;
        EXPECT_EQ(cells.floatValue, expected) << id;
    }
    ASSERT_TRUE(viewport->GetPropValue(kxPropVportFrozenCount));
    EXPECT_EQ(cells.intValue, 1);
    // Right, top and fixed scale have texts but no typed value, so the two ways of access do not
    // cover the same properties.
    for (int id : std::initializer_list<int>{kxPropVportRight, kxPropVportTop, kxPropVportFixedScale,
                                             3715 /* past the viewport's */})
        EXPECT_FALSE(viewport->GetPropValue(id)) << id;

    cells.floatValue = 30;
    EXPECT_TRUE(viewport->PutPropValue(kxPropVportWidth, kx::PropCellKind::Float));
    // The left side stays at 10, so a width of 30 puts the right side at 40.
    EXPECT_EQ(viewport->SheetRect(), Rect(10, 20, 40, 70));
    // The view's x, scale and angle can be read as typed values but not written this way. The cell
    // still holds 30, and the refusal depends on the identifier alone.
    for (int id : {kxPropVportRight, kxPropVportViewX, kxPropVportScale, kxPropVportAngle})
        EXPECT_FALSE(viewport->PutPropValue(id, kx::PropCellKind::Float)) << id;
}

TEST_F(ViewportTest, TheDisplayShowsTheModelThroughTheFrameAndTheFrame)
{
    KxDbViewport* viewport = Viewport(Rect(0, 0, 40, 20), {100, 50}, 2, 0.25);
    // Run first so that the layout has a display list to work with.
    layout->Regen(nullptr);
    kx::CDispList* model = kx::DisplayListOf(drawing->Views().FirstView()->State());
    kx::CDispList* list = kx::DisplayListOf(layout->State());
    ASSERT_NE(list, nullptr);
    // Empties the list and opens a group for the viewport, so that the first group holds nothing
    // but what BuildDisplay adds.
    list->Clear();
    list->AddGroup(viewport);
    viewport->BuildDisplay(layout->State(), nullptr, 0);
    const kx::CDispObj* object = list->FirstGroup()->FirstObject();
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->kind, kx::kDispVport);
    const auto& shown = *static_cast<const kx::CDispVport*>(object);
    EXPECT_EQ(shown.frame, viewport->SheetRect());
    // The display object refers to the model view's own list and does not hold a copy of it, so
    // the model is drawn once and shown through the frame.
    EXPECT_EQ(shown.model, model);
    EXPECT_EQ(shown.viewScale, 2);
    EXPECT_EQ(shown.viewRotation, 0.25);
    EXPECT_POINT_NEAR(shown.viewCentre, 100, 50, 0);
    int sides = 0;
    // After the model object come the four sides of the frame, as plain lines and nothing else.
    for (object = kx::CDispGroup::NextObject(object); object; object = kx::CDispGroup::NextObject(object)) {
        EXPECT_EQ(object->kind, kx::kDispLine);
        ++sides;
    }
    EXPECT_EQ(sides, 4);
}

TEST_F(ViewportTest, ADrawingFileWithALayoutViewportLoads)
{
    KxDbViewport* viewport = Viewport(Rect(10, 10, 110, 60), {500, 300}, 4, 0.5);
    viewport->AddFrozenLayer(drawing->Layers().FirstLayer());
    const std::u16string path = scratch.WidePath("layout.kxd");
    ASSERT_TRUE(drawing->SaveFile(path, nullptr, 0, nullptr));

    kx::KxDbDrawing back;
    ASSERT_TRUE(back.LoadFile(path, nullptr));
    // The paper space is the block after the model space in the loaded drawing, and the viewport
    // is its first entity.
    const kx::KxDbBlock* backPaper = back.ModelSpace()->NextBlock();
    ASSERT_NE(backPaper, nullptr);
    const auto* read = dynamic_cast<const KxDbViewport*>(backPaper->FirstEntity());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->SheetRect(), Rect(10, 10, 110, 60));
    EXPECT_EQ(read->ViewScale(), 4);
    ASSERT_EQ(read->FrozenCount(), 1);
    // The frozen layer must be the loaded drawing's own, which requires the layers to be known by
    // the time the viewport's identifiers are resolved.
    EXPECT_EQ(read->FrozenLayerAt(0), back.Layers().FirstLayer());
}

} // namespace

} // namespace viewport_test
