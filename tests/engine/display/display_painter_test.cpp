/*
 * Paints small scenes into a bitmap and checks what reaches it, through pixel colours, the number
 * of times a test segment was drawn and the pen width it saw. The extents of the groups have to be
 * current before a paint, since culling and the one-pixel shortcut go by them. Draw then runs a
 * normal pass and, on screen, a highlight pass for selected groups, and it answers false if it had
 * nothing to draw on or was interrupted. Print and nested modes last for one paint, so several
 * tests paint again to see that they are gone.
 */
#include "painter_test_support.h"

#include "display/display_builders.h"

#include "platform/core/clock.h"
#include "platform/core/input_probe.h"
#include "platform/core/service_slot.h"

namespace display_test {
namespace {

constexpr uint32_t kRed = 0xFF;
constexpr uint32_t kGreen = 0xFF00;

TEST_F(PainterTest, AnEmptyPixelRectangleDrawsNothingAndAnswersFalse)
{
    StandInEntity entity;
    TestSegment* segment = AddSegment(entity, 10, 10, 90, 90);
    // Zero width, zero height and a negative right edge are all empty rectangles.
    for (auto [right, bottom] : {std::pair{0, 99}, std::pair{99, 0}, std::pair{-5, 50}}) {
        request.right = right;
        request.bottom = bottom;
        // Print mode is set anew on every turn to show that a paint that gives up at once still
        // ends it.
        list.SetPrintMode(1, false, false);
        EXPECT_FALSE(list.Draw(request));
        EXPECT_FALSE(list.printing);
    }
    EXPECT_EQ(segment->draws, 0);
}

// The limit is exact: 1.5 pixels is below it and becomes one pixel or nothing, while 2.0 is drawn
// in full. Size 0 is an exception and is drawn too, or single points would vanish.
TEST_F(PainterTest, GroupsBelowTwoPixelsBecomeOnePixelAtTheirLowerLeftCorner)
{
    struct Case {
        double size;
        bool pixelEntities;
        int pixelsExpected; // red pixels painted
        int drawsExpected;
    };
    const Case cases[] = {
        {1.5, true, 1, 0},  // one pixel at (x1, y1)
        {1.5, false, 0, 0}, // nothing at all
        {2.0, true, 2, 1},  // drawn in full: a two-pixel diagonal
        {0.0, true, 0, 1},  // a single point is drawn in full (its polyline paints nothing)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The previous turn's group belongs to an entity that no longer exists, and its pixels are
        // still in the bitmap. Both have to go so that the counts are of this case alone.
        list.Clear();
        dc->FillRect({0, 0, 100, 100}, platform::Brush::SolidColor(platform::Rgb(255, 255, 255)));
        DrawSettings().pixelEntities = c.pixelEntities;
        StandInEntity entity;
        TestSegment* segment = AddSegment(entity, 20, 20, 20 + c.size, 20 + c.size);
        ASSERT_TRUE(list.Draw(request));
        EXPECT_EQ(segment->draws, c.drawsExpected);
        EXPECT_EQ(CountPixels(kRed), c.pixelsExpected);
        if (c.pixelsExpected == 1) {
            EXPECT_EQ(bitmap->PixelAt(20, 79), kRed); // world (20, 20): -29.5 truncates toward zero
        }
    }
}

// The plain line is added after the first selected one and would cover it in list order. Green at
// their crossing therefore shows that selected groups are painted in a later pass.
TEST_F(PainterTest, SelectedGroupsWaitForTheHighlightPassUnlessPrinting)
{
    DrawSettings().highlightColor = kGreen;
    DrawSettings().highlightPenStyle = 0; // solid, so that every pixel of the line shows
    StandInEntity plain;
    StandInEntity first;
    StandInEntity second;
    first.selected = second.selected = true;
    AddSegment(first, 10, 50, 90, 50);
    AddSegment(plain, 50, 10, 50, 90);
    AddSegment(second, 10, 30, 90, 30);

    ASSERT_TRUE(list.Draw(request));
    // Both selected lines lie on top of the plain one, in the highlight colour.
    EXPECT_EQ(bitmap->PixelAt(49, 49), kGreen);
    EXPECT_EQ(bitmap->PixelAt(20, 69), kGreen);
    EXPECT_EQ(bitmap->PixelAt(49, 20), kRed);
    EXPECT_EQ(list.drawnCount, 3) << "the highlight pass extends the drawn table";

    // The green pixels of the screen paint would otherwise be counted below.
    dc->FillRect({0, 0, 100, 100}, platform::Brush::SolidColor(platform::Rgb(255, 255, 255)));
    list.SetPrintMode(1, false, false);
    ASSERT_TRUE(list.Draw(request));
    EXPECT_EQ(bitmap->PixelAt(20, 69), kRed) << "printed in their own colours";
    EXPECT_EQ(bitmap->PixelAt(49, 49), kRed);
    EXPECT_EQ(CountPixels(kGreen), 0);
}

TEST_F(PainterTest, InfiniteObjectsKeepTheirGroupFromBeingCulled)
{
    StandInEntity entity;
    list.AddGroup(&entity);
    TestSegment* far = JoinSegment(entity, 1000, 1000, 1010, 1010);
    // The flag is set after the object has joined, so the extents have to be updated for the group
    // to notice it.
    far->infinite = true;
    list.UpdateExtents();
    ASSERT_TRUE(list.Draw(request));
    EXPECT_EQ(far->draws, 1);

    StandInEntity other;
    TestSegment* finite = AddSegment(other, 1000, 1000, 1010, 1010);
    ASSERT_TRUE(list.Draw(request));
    EXPECT_EQ(finite->draws, 0);
}

// The group's box runs from 10 to 510 and overlaps the view, so the group passes as a whole and
// the decision falls to the box of each object.
TEST_F(PainterTest, PartlyVisibleGroupsCullTheirObjectsOneByOne)
{
    StandInEntity entity;
    list.AddGroup(&entity);
    TestSegment* inside = JoinSegment(entity, 10, 10, 20, 20);
    TestSegment* outside = JoinSegment(entity, 500, 500, 510, 510);
    list.UpdateExtents();
    ASSERT_TRUE(list.Draw(request));
    EXPECT_EQ(inside->draws, 1);
    EXPECT_EQ(outside->draws, 0);
}

// Paints a long list with a clock and an input queue under the test's control. Each service is
// declared before the scope that installs it, so the scope is destroyed first and never refers to
// a dead service.
class InterruptedPaint : public PainterTest {
protected:
    // Enough one-pixel-apart segments to reach the queue check several times.
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
            AddSegment(entities_.emplace_back(), 10, 10, 20, 20);
    }

    // A deque leaves its elements in place when it grows at the end; the display list keeps
    // pointers to these entities.
    std::deque<StandInEntity> entities_;
    platform::ManualClock clock;
    platform::ScopedService<platform::ManualClock> useClock{clock};
    platform::ScriptedInputProbe probe;
    platform::ScopedService<platform::ScriptedInputProbe> useProbe{probe};
};

// A paint is given up only if enough time has passed, a pan key is queued for its window and it
// has a window at all. The test takes away one of these conditions at a time.
TEST_F(InterruptedPaint, QueuedPanKeyAbandonsAPaintThatRanForAHundredMilliseconds)
{
    Fill(5002); // one of them selected: 5001 objects in the first pass
    entities_.front().selected = true;
    // The pointer only serves to match the queued key with the request; no window stands behind
    // it.
    auto* window = reinterpret_cast<platform::Window*>(this);
    request.window = window;
    probe.Push({window, platform::PendingInputKind::KeyDown, 0x25});

    EXPECT_TRUE(list.Draw(request)) << "no time has passed: the queue is never looked at";

    LateClock late;
    platform::ScopedService<platform::Clock> useLate{late};
    EXPECT_FALSE(list.Draw(request)) << "the 5001st object looks at the queue and finds the key";
    EXPECT_EQ(list.state.pass, kPassNormal) << "no highlight pass after an abandoned first pass";

    // The clock is still late but the queue is empty, so time alone does not stop the paint.
    probe.Clear();
    // The late clock counts its calls; starting again from 0 gives this paint the same course of
    // time as the one before.
    late.calls = 0;
    EXPECT_TRUE(list.Draw(request));

    request.window = nullptr;
    probe.Push({window, platform::PendingInputKind::KeyDown, 0x25});
    late.calls = 0;
    EXPECT_TRUE(list.Draw(request)) << "a paint without a window is not interruptible";
}

// A model view uses the object's width in pixels, and a paper layout the entity's raw lineweight
// in hundredths of a millimetre. On paper 0.5 / 0.25 gives 2 pixels, and at print scale 0.5 it is
// 0.5 / (0.25 * 0.5) = 4.
TEST_F(PainterTest, ScreenAndPrintLineweights)
{
    StandInEntity entity;
    entity.rawLineweight = 50; // 0.5 mm
    TestSegment* segment = AddSegment(entity, 10, 50, 90, 50);
    segment->lineweight = 3; // pixels in a model view

    ASSERT_TRUE(list.Draw(request));
    EXPECT_EQ(segment->penWidthSeen, 1) << "model view without displayed lineweights";
    DrawSettings().displayLineweights = true;
    ASSERT_TRUE(list.Draw(request));
    EXPECT_EQ(segment->penWidthSeen, 3);

    // A paper layout: true scale, world units are millimetres on paper; 0.25 mm a pixel.
    list.SetPaperMode(true);
    request.unitsPerPixel = 0.25;
    ASSERT_TRUE(list.Draw(request));
    EXPECT_EQ(segment->penWidthSeen, 2) << "0.5 mm over 0.25 mm a pixel";

    list.SetPrintMode(0.5, false, false);
    ASSERT_TRUE(list.Draw(request));
    EXPECT_EQ(segment->penWidthSeen, 4) << "printed at half scale: lineweights double";

    // Print mode is not set again here, so this is a screen paint.
    ASSERT_TRUE(list.Draw(request));
    EXPECT_EQ(segment->penWidthSeen, 2) << "the next screen paint no longer divides by the print scale";

    list.SetPrintMode(0.5, false, true);
    ASSERT_TRUE(list.Draw(request));
    EXPECT_EQ(segment->penWidthSeen, 2) << "unscaled print";
}

// The raw lineweight of 100 is 1 mm, and 1 / 0.5 gives 2 pixels instead of the object's own 1. The
// list itself must not stay in paper mode.
TEST_F(PainterTest, ANestedPaintTakesPaperLineweightsForItsDurationOnly)
{
    StandInEntity entity;
    entity.rawLineweight = 100;
    TestSegment* segment = AddSegment(entity, 10, 50, 90, 50);
    segment->lineweight = 1;
    DrawSettings().displayLineweights = true;
    request.nested = true;
    request.lineweightUnitsPerPixel = 0.5;
    ASSERT_TRUE(list.Draw(request));
    EXPECT_EQ(segment->penWidthSeen, 2);
    EXPECT_FALSE(list.paperMode);
    EXPECT_FALSE(list.nested);
}

TEST_F(PainterTest, RotatedViewMapsTheWorldCentreToThePixelCentreWithoutRounding)
{
    list.SetPixelRect(0, 0, 99, 99);
    list.centerX = 50;
    list.centerY = 50;
    list.unitsPerPixel = 1;
    list.SetRotation(0.5);
    EXPECT_EQ(list.WorldToPixel(50, 50), (platform::Point{49, 49}));
    // dx = 10, dy = 0 turned by -0.5: rx = 8.78, ry = -4.79, truncated toward zero.
    EXPECT_EQ(list.WorldToPixel(60, 50), (platform::Point{57, 45}));
    // The way back cannot return (60, 50) exactly, because truncation to a whole pixel dropped
    // 0.78 and 0.79 of a pixel; hence the wide tolerances.
    const CGePoint back = list.RotatedPixelToWorld(57 + 0.0, 45 + 0.0);
    EXPECT_NEAR(back.x, 59.2, 0.5);
    EXPECT_NEAR(back.y, 49.6, 0.6);
}

// The first box is copied, so x1 is 10 and not the 0 of an empty list. The second is united with
// it: x from -5 to 30, while y stays 10 to 20 because 15 to 16 lies within.
TEST_F(PainterTest, BuildsCopyThenUniteExtentsAndEndWithTheSelectorCleared)
{
    StandInEntity a;
    StandInEntity b;
    list.colorSelector = 5;
    AddSegment(a, 10, 10, 20, 20);
    EXPECT_EQ(list.colorSelector, 0u);
    EXPECT_EQ(list.Extents().x1, 10);
    EXPECT_EQ(list.Extents().y2, 20);
    AddSegment(b, -5, 15, 30, 16);
    EXPECT_EQ(list.Extents().x1, -5);
    EXPECT_EQ(list.Extents().y1, 10);
    EXPECT_EQ(list.Extents().x2, 30);
    EXPECT_EQ(list.Extents().y2, 20);

    StandInEntity stranger;
    // The stranger has no group in the list. The failed reuse also leaves no current group, so an
    // object meant for the stranger cannot land in the group of b.
    EXPECT_FALSE(list.ReuseGroup(&stranger));
    EXPECT_EQ(list.CurrentGroup(), nullptr);
    EXPECT_EQ(JoinCurrentGroup(list, std::make_unique<TestSegment>(&stranger, 0, 0, 1, 1)), nullptr);

    EXPECT_TRUE(list.ReuseGroup(&a));
    EXPECT_EQ(list.CurrentGroup()->FirstObject(), nullptr) << "a reused group starts empty";
}

} // namespace
} // namespace display_test
