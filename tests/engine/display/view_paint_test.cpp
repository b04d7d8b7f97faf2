// Painting a whole view on a memory canvas: its background, a paper layout's sheet with its shadow,
// the host's paint events around the display list, the grid and the block base point after it, an
// abandoned paint, printing without a background, and the previews of commands and drags.
#include "database/block_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/view_paint.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "platform/core/clock.h"
#include "platform/core/input_probe.h"
#include "platform/core/service_slot.h"

#include "engine/database/database_test_support.h"
#include "painter_test_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace display_test {
namespace {

constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);
constexpr platform::Color kBlack = platform::Rgb(0, 0, 0);
// MakeCanvas fills new canvases with this colour. It differs from the view colours the tests set,
// so a pixel that still has it was not painted at all, which is not the same as painted with a
// white background.
constexpr platform::Color kUntouched = platform::Rgb(1, 2, 3);

// One call of the host's paint handler. The defaulted comparison covers every field, so the
// expected events must also give the colour sampled at the time of the call.
struct PaintEvent {
    void* window;
    void* view;
    int phase;
    void* dc;
    int left, top, right, bottom;
    platform::Color atSegment; // the canvas under the segment when the event came
    bool operator==(const PaintEvent&) const = default;
};

// The handler is a plain function and can't reach the fixture, so its events are kept in a static
// here. They outlast a test, which is why SetUp empties them.
std::vector<PaintEvent>& PaintEvents()
{
    static std::vector<PaintEvent> events;
    return events;
}

// The segment the fixture's list holds runs through this pixel (the list puts the window's centre on
// pixel 49, the view's transform on 50).
constexpr platform::Point kSegmentPixel{30, 69};

// Samples the canvas during the call, because afterwards the pixel shows only the final picture.
// The colour tells whether the list had been drawn when the event came.
void RecordPaint(void* window, void* view, int phase, void* dc, int left, int top, int right, int bottom)
{
    const auto* canvas = static_cast<platform::Canvas*>(dc);
    PaintEvents().push_back({window, view, phase, dc, left, top, right, bottom, canvas->GetPixel(kSegmentPixel)});
}

// The model view shows the world square (0, 0)-(100, 100) on 100 x 100 pixels, one unit a pixel, on
// a white background in black; its list holds one red segment from (20, 30) to (40, 30).
class ViewPaintTest : public db_test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        PaintEvents().clear();
        drawing.viewColors[kColorBackModel] = kWhite;
        drawing.viewColors[kColorForeModel] = kBlack;
        view = drawing.Views().FirstView();
        // The helpers work on this pointer, so it must be set before Show and AddSegment are
        // called.
        state = &view->State();
        Show(*state, 0, 0, 100, 100, 100, 100);
        entities.emplace_back();
        AddSegment(entities.back(), 20, 30, 40, 30);
        canvas = MakeCanvas(100, 100);
    }
    void TearDown() override
    {
        // Takes the handler out again, so that paints in later tests don't reach RecordPaint.
        RegisterHostEvent<HostEvent::Paint>(nullptr);
        DrawingTest::TearDown();
    }

    // Maps the world rectangle onto width x height pixels. The grid is switched off here, so a
    // test that wants it must set gridOn after this call.
    static void Show(KxViewState& shown, double x1, double y1, double x2, double y2, int width, int height)
    {
        CGeRect window;
        window.Set(x1, y1, x2, y2);
        shown.SetWindowRect(window);
        shown.SetPixelSize(width, height);
        shown.gridOn = false;
    }
    // Also replaces the fixture's bitmap, so each canvas draws on a bitmap of its own and starts
    // with no paint from an earlier one.
    std::unique_ptr<platform::Canvas> MakeCanvas(int width, int height)
    {
        bitmap = platform::Bitmap::CreateDib(width, height, 32);
        auto made = std::make_unique<platform::Canvas>(platform::CanvasKind::Memory, bitmap);
        made->FillRect({0, 0, width, height}, platform::Brush::SolidColor(kUntouched));
        return made;
    }
    // Opens a group for the entity and puts the segment into it, in the list of the view that
    // state points at. The pen colour is copied here, so an entity's colour must be set before
    // this call, while the tests set its selected flag afterwards and the paint still sees it. The
    // extents are updated last, once the segment is in the list.
    TestSegment* AddSegment(StandInEntity& entity, double ax, double ay, double bx, double by)
    {
        CDispList& list = *DisplayListOf(*state);
        list.AddGroup(&entity);
        auto* segment = list.AppendToCurrentGroup(std::make_unique<TestSegment>(&entity, ax, ay, bx, by));
        segment->penColor = entity.color;
        segment->lineweight = 1;
        list.UpdateExtents();
        return segment;
    }
    // Adds a paper space block and a view on it, but leaves the fixture on the model view: the
    // caller has to point state, and view if it uses PaintView, at the layout.
    KxDbView* AddLayout()
    {
        auto* paper = drawing.Blocks().Join(std::make_unique<KxDbBlock>(&drawing, kBlockPaperSpace), false);
        paper->SetName(u"*Paper_Space");
        return drawing.Views().Add(u"", paper);
    }
    // Paints state but passes view in the arguments, so the two must belong together. The system
    // window is the one whose pending input can abandon the paint; with print settings the paint
    // goes to paper.
    bool PaintView(const KxPrintSettings* print = nullptr, platform::Window* system = nullptr)
    {
        KxPaintArgs args;
        args.Set(canvas.get(), nullptr, view, system, print);
        return Paint(*state, args);
    }
    platform::Color At(int x, int y) const { return canvas->GetPixel({x, y}); }

    KxDbView* view = nullptr;
    KxViewState* state = nullptr;
    // The groups and segments keep the address of their entity. A deque leaves its elements where
    // they are when emplace_back adds one; a vector could move them and leave those pointers
    // dangling.
    std::deque<StandInEntity> entities;
    std::shared_ptr<platform::Bitmap> bitmap;
    std::unique_ptr<platform::Canvas> canvas;
};

TEST_F(ViewPaintTest, AModelViewIsPaintedOnItsBackgroundWithItsGridOver)
{
    state->gridOn = true;
    state->SetGridStep({25, 25});
    ASSERT_TRUE(PaintView());
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(99, 99), kWhite);
    EXPECT_EQ(At(kSegmentPixel.x, kSegmentPixel.y), platform::Rgb(255, 0, 0));
    // Pixel rows run down from the top of the window, so world y = 75 lies on row 100 - 75 = 25.
    EXPECT_EQ(At(25, 25), kBlack) << "grid node (25, 75)";
    EXPECT_EQ(At(50, 50), kBlack) << "grid node (50, 50)";
}

TEST_F(ViewPaintTest, APaperLayoutShowsItsSheetWithTheShadowBelowRight)
{
    constexpr platform::Color around = platform::Rgb(10, 20, 30);
    constexpr platform::Color sheet = platform::Rgb(250, 250, 240);
    constexpr platform::Color shadow = platform::Rgb(60, 60, 60);
    constexpr platform::Color edge = platform::Rgb(96, 96, 96);
    drawing.viewColors[kColorBackPaper] = around;
    drawing.viewColors[kColorPaper] = sheet;
    drawing.viewColors[kColorPaperShadow] = shadow;
    view = AddLayout();
    state = &view->State();
    // The A4 sheet (0, 0)-(210, 297) at one unit a pixel; its shadow lies 297 / 125 = 2.376 units off.
    Show(*state, -50, -50, 250, 350, 300, 400);
    // The fixture's canvas is only 100 x 100 pixels, too small for this window.
    canvas = MakeCanvas(300, 400);
    ASSERT_TRUE(PaintView());

    struct Case {
        double x, y;
        platform::Color colour;
        const char* what;
    };
    // With the offset of 2.376 the shadow ends at x = 212.376 on the right, so 211.5 lies in it
    // and 213.5 beyond. Its top is at 297 - 2.376 = 294.624, between 293.5 and 296.5, and its
    // bottom at -2.376, between -1.5 and -3.5. It starts at x = 2.376, so x = 1 below the sheet
    // still shows the surroundings.
    const Case cases[] = {
        {-10, 150, around, "left of the sheet"},
        {100, 320, around, "above the sheet"},
        {100, 150, sheet, "on the sheet"},
        {0, 150, edge, "the sheet's left edge"},
        {210, 150, edge, "the sheet's right edge"},
        {211.5, 150, shadow, "the shadow right of the sheet"},
        {213.5, 150, around, "beyond the shadow's right edge"},
        {211.5, 293.5, shadow, "the shadow's top lies below the sheet's"},
        {211.5, 296.5, around, "above the shadow's top edge"},
        {100, -1.5, shadow, "the shadow below the sheet"},
        {100, -3.5, around, "beyond the shadow's bottom edge"},
        {1, -1.5, around, "the shadow starts right of the bottom left corner"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(canvas->GetPixel(state->WorldXYToPixel(c.x, c.y)), c.colour) << c.what;
}

TEST_F(ViewPaintTest, TheHostHearsPhaseZeroBeforeTheListAndPhaseOneAfterIt)
{
    RegisterHostEvent<HostEvent::Paint>(RecordPaint);
    state->SetPixelRect(0, 0, 99, 99);
    KxWindow* window = reinterpret_cast<KxWindow*>(this); // only passed on to the host
    KxPaintArgs args;
    args.Set(canvas.get(), window, view, nullptr, nullptr);
    ASSERT_TRUE(Paint(*state, args));
    // White in phase 0 shows that the background is already there but the list is not; red in
    // phase 1 shows that the list has been drawn.
    const std::vector<PaintEvent> expected = {
        {window, view, 0, canvas.get(), 0, 0, 99, 99, kWhite},
        {window, view, 1, canvas.get(), 0, 0, 99, 99, platform::Rgb(255, 0, 0)},
    };
    EXPECT_EQ(PaintEvents(), expected);

    PaintEvents().clear();
    // The paint itself doesn't need the view: it still answers true, and only the host's events
    // are left out.
    args.view = nullptr;
    EXPECT_TRUE(Paint(*state, args));
    EXPECT_TRUE(PaintEvents().empty()) << "without a view";

    args.view = view;
    {
        ScopedEventsOff off;
        EXPECT_TRUE(Paint(*state, args));
    }
    EXPECT_TRUE(PaintEvents().empty()) << "with events off";
}

TEST_F(ViewPaintTest, AnAbandonedPaintAnswersFalseAndDrawsNothingAfterTheList)
{
    // Enough objects to reach the queue check, on a clock that reads 101 ms after the pass starts.
    for (int i = 0; i < 5001; ++i) {
        entities.emplace_back();
        AddSegment(entities.back(), 20, 30, 40, 30);
    }
    // Each service is declared before the guard that installs it, so it is destroyed after the
    // guard.
    LateClock late;
    platform::ScopedService<platform::Clock> useLate{late};
    platform::ScriptedInputProbe probe;
    platform::ScopedService<platform::ScriptedInputProbe> useProbe{probe};
    auto* system = reinterpret_cast<platform::Window*>(this);
    // The pending key belongs to this window, so the same pointer must be passed to PaintView for
    // the paint to find it.
    probe.Push({system, platform::PendingInputKind::KeyDown, 0x25});
    RegisterHostEvent<HostEvent::Paint>(RecordPaint);
    state->gridOn = true;
    state->SetGridStep({25, 25});
    state->showBlockBasePoint = true;
    // The base point falls on pixel (75, 75), which is a grid node too. The checks therefore read
    // (85, 75), the end of the cross's right arm, where the grid draws nothing.
    state->blockBasePoint.Set(75, 25);

    EXPECT_FALSE(PaintView(nullptr, system));
    EXPECT_EQ(At(50, 50), kWhite) << "no grid";
    EXPECT_EQ(At(85, 75), kWhite) << "no base point";
    // An abandoned paint sends phase 0 but no phase 1, so a host can't count on the two coming in
    // pairs.
    ASSERT_EQ(PaintEvents().size(), 1u);
    EXPECT_EQ(PaintEvents()[0].phase, 0);

    // With no input waiting and the clock's count set back, the same objects are painted to the
    // end. The events are not cleared in between: one from the abandoned paint and two from this
    // one make 3.
    probe.Clear();
    late.calls = 0;
    EXPECT_TRUE(PaintView(nullptr, system));
    EXPECT_EQ(At(50, 50), kBlack);
    EXPECT_EQ(PaintEvents().size(), 3u);
}

TEST_F(ViewPaintTest, TheBlockBasePointIsARedCrossOverASquareAndADot)
{
    state->showBlockBasePoint = true;
    state->blockBasePoint.Set(50, 50);
    drawing.viewColors[kColorForeModel] = platform::Rgb(0, 0, 255);
    const platform::Color red = platform::Rgb(255, 0, 0);
    const platform::Color foreground = platform::Rgb(0, 0, 255);
    ASSERT_TRUE(PaintView());
    struct Case {
        int dx, dy;
        platform::Color colour;
    };
    // The square lies 3 pixels from the centre and is drawn over the cross, so (3, 0) has the
    // foreground colour while (5, 0) and (10, 0) are red. It is hollow: (1, 1) and (2, 2) keep the
    // background, and the dot covers the centre alone.
    const Case cases[] = {
        {10, 0, red},       {-10, 0, red},      {0, 10, red},       {0, -10, red},
        {5, 0, red},        {11, 0, kWhite},    {3, 3, foreground}, {-3, -3, foreground},
        {3, 0, foreground}, {0, 0, foreground}, {1, 1, kWhite},     {2, 2, kWhite},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(50 + c.dx, 50 + c.dy), c.colour) << c.dx << ", " << c.dy;
}

TEST_F(ViewPaintTest, APrintPaintHasNoBackgroundGridOrBasePoint)
{
    state->gridOn = true;
    state->SetGridStep({25, 25});
    state->showBlockBasePoint = true;
    state->blockBasePoint.Set(75, 25);
    // The view is a model view, yet a monochrome print takes the paper foreground. Green tells it
    // apart from the segment's own red and from the model's black.
    drawing.viewColors[kColorForePaper] = platform::Rgb(0, 128, 0);
    entities.front().rawLineweight = 100; // one pixel on paper at one millimetre a unit
    KxPrintSettings print;
    print.forceBlack = true;
    ASSERT_TRUE(PaintView(&print));
    EXPECT_EQ(At(0, 0), kUntouched);
    EXPECT_EQ(At(50, 50), kUntouched) << "grid node";
    EXPECT_EQ(At(85, 75), kUntouched) << "base point";
    EXPECT_EQ(At(kSegmentPixel.x, kSegmentPixel.y), platform::Rgb(0, 128, 0)) << "monochrome in the paper foreground";
}

TEST_F(ViewPaintTest, ThePainterTakesTheSelectionPenAndPixelSwitchFromTheOptions)
{
    // These go into the engine options and not into the draw settings, so the check passes only if
    // the paint carries them over itself.
    CurrentOptions().selectPenColor = platform::Rgb(0, 200, 0);
    CurrentOptions().selectPenStyle = 0;
    CurrentOptions().pixelEntities = false;
    entities.front().selected = true;
    entities.emplace_back();
    AddSegment(entities.back(), 60, 60, 61, 60); // one pixel long
    ASSERT_TRUE(PaintView());
    EXPECT_EQ(At(kSegmentPixel.x, kSegmentPixel.y), platform::Rgb(0, 200, 0));
    EXPECT_EQ(At(59, 40), kWhite) << "objects below two pixels are not drawn";
}

TEST_F(ViewPaintTest, APreviewDrawsTheListAloneInTheViewsColours)
{
    // A tiny object in the foreground colour shows as one pixel of it.
    const platform::Color modelFore = platform::Rgb(0, 0, 200);
    const platform::Color paperFore = platform::Rgb(0, 150, 0);
    const platform::Color paperAround = platform::Rgb(10, 20, 30);
    drawing.viewColors[kColorForeModel] = modelFore;
    drawing.viewColors[kColorForePaper] = paperFore;
    drawing.viewColors[kColorBackPaper] = paperAround;
    KxDbView* layout = AddLayout();
    struct Case {
        KxDbView* shown;
        platform::Color foreground;
        platform::Color background;
        const char* what;
    };
    const Case cases[] = {
        {view, modelFore, kWhite, "model"},
        {layout, paperFore, paperAround, "layout"},
    };
    // Each round gets its own canvas, so a pixel still untouched was left alone by this view's
    // preview and not by the one before.
    for (const Case& c : cases) {
        state = &c.shown->State();
        Show(*state, 0, 0, 100, 100, 100, 100);
        state->gridOn = true;
        state->SetGridStep({25, 25});
        entities.emplace_back();
        // The marker stands for the view's foreground and is resolved during the paint, so the
        // same value must come out as the model colour in one round and the paper colour in the
        // other.
        entities.back().color = kForegroundMarker;
        AddSegment(entities.back(), 60, 60, 60.5, 60);
        canvas = MakeCanvas(100, 100);
        // Switched on first, so that the check below shows the preview turning it off. The setting
        // stays off after the call.
        DrawSettings().displayLineweights = true;
        ASSERT_TRUE(PaintPreview(*state, *canvas)) << c.what;
        EXPECT_EQ(At(59, 40), c.foreground) << c.what;
        EXPECT_EQ(At(0, 0), kUntouched) << c.what << ": no background";
        EXPECT_EQ(At(50, 50), kUntouched) << c.what << ": no grid";
        // The background colour is handed to the draw settings although the preview doesn't fill
        // the canvas with it.
        EXPECT_EQ(DrawSettings().background, c.background) << c.what;
        EXPECT_FALSE(DrawSettings().displayLineweights) << c.what;
    }
}

// The selection works as a filter here: the fixture's unselected segment is in the same list and
// must leave no pixel, whereas a normal paint draws both kinds.
TEST_F(ViewPaintTest, ADragPreviewDrawsTheSelectionInTheDragPen)
{
    DrawSettings().dragColor = platform::Rgb(0, 200, 200);
    entities.emplace_back();
    AddSegment(entities.back(), 20, 60, 40, 60);
    entities.back().selected = true;
    ASSERT_TRUE(PaintDisplayList(*state, *canvas));
    EXPECT_EQ(At(30, 40), platform::Rgb(0, 200, 200));
    EXPECT_EQ(At(kSegmentPixel.x, kSegmentPixel.y), kUntouched) << "not selected";
    EXPECT_EQ(At(0, 0), kUntouched) << "no background";
}

} // namespace
} // namespace display_test
