// The paint list drawn over a real engine view in the engine's paint event: entity outlines and
// rubber-band lines land on the window's picture in their colours, over what the engine drew.
#include "app/model/model_fixture.h"

#include "engine/api/host_frame.h"

#include "app/model/highlight_painter.h"
#include "app/model/line_entities.h"
#include "app/model/selection_set.h"
#include "app/model/symbol_entities.h"
#include "app/model/text_entities.h"

#include "platform/gfx/canvas.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kRed = 255;
constexpr int kGreen = 32768;

// The paint callback has no parameter through which a test could pass its list, so the list
// travels here. It is borrowed, and null means that nothing is to be painted.
const cLPaint* shownList = nullptr;
// Gathers the result over all paints: once a paint leaves another pen behind, it stays false.
bool penKept = true;

void OnPaint(KxHandle window, KxHandle, int phase, KxHandle deviceContext, int, int, int, int)
{
    if (phase != 1 || !shownList)
        return;
    auto* canvas = static_cast<platform::Canvas*>(deviceContext);
    // A copy, not a reference, so that it still holds the old pen after Paint has selected its
    // own.
    const platform::Pen before = canvas->CurrentPen();
    shownList->Paint(window, deviceContext);
    penKept = penKept && canvas->CurrentPen() == before;
}

class HighlightPainterTest : public model_test::ModelTest {
protected:
    void SetUp() override
    {
        // Runs first because the view selected below belongs to the drawing that the base class
        // sets up.
        ModelTest::SetUp();
        host = api_test::CreateHostFrame(kWidth, kHeight);
        EngineApi::kxOnEventPaint(OnPaint);
        window = EngineApi::kxCreateWindow(host, 0, 0, 0, kWidth, kHeight);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(EngineApi::kxWndSelectView(window, EngineApi::kxDrwGetFirstObject(drawing, kxRecordView)), 1);
        // The zoomed area has the same numbers as the window's size, so one drawing unit is about
        // one pixel. The tests rely on this when they use pixel distances as drawing units.
        ASSERT_EQ(EngineApi::kxWndZoomRect(window, 0, 0, kWidth, kHeight), 1);
        ASSERT_EQ(EngineApi::kxWndSetFocus(window), 1);
        // The engine's handle is not a platform window. Giving it the focus and asking who has it
        // yields the platform window whose picture is read, so the line above must have succeeded.
        hwnd = platform::GetFocus();
    }
    void TearDown() override
    {
        shownList = nullptr;
        // The callback is removed before the windows go, so that no paint during their destruction
        // reaches it. The engine window goes before the host that contains it.
        EngineApi::kxOnEventPaint(nullptr);
        EngineApi::kxDeleteWindow(window);
        platform::DestroyWindow(host);
        ModelTest::TearDown();
    }
    // Redraws with the list and returns once the paint is done, so the list need only live for the
    // call. Clearing the pointer keeps later paints from using it.
    void PaintWith(const cLPaint& list)
    {
        shownList = &list;
        EngineApi::kxWndRedraw(window);
        platform::UpdateWindow(hwnd);
        shownList = nullptr;
    }
    platform::Point PixelOf(double x, double y) const
    {
        int px = 0, py = 0;
        EngineApi::kxWndCoordFromDrw(window, x, y, &px, &py);
        return {px, py};
    }
    // Some pixel within one of the point has the colour.
    bool ColourNear(double x, double y, int colour) const
    {
        // The engine does the conversion, so the tests stay in drawing coordinates. Looking at the
        // 3 by 3 pixels around the result allows for rounding and for where a thin line falls.
        const platform::Point at = PixelOf(x, y);
        const auto picture = platform::GetWindowCanvas(hwnd);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (picture->GetPixel({at.x + dx, at.y + dy}) == static_cast<platform::Color>(colour))
                    return true;
        return false;
    }

    platform::Window* host = nullptr;
    platform::Window* hwnd = nullptr;
    KxHandle window = nullptr;
};

TEST_F(HighlightPainterTest, EntitiesAndRubberBandsArePaintedOverTheView)
{
    cPline square;
    square.AddToBlock(modelSpace, 0, 1, 0);
    for (auto [x, y] : {std::pair{50, 50}, {150, 50}, {150, 150}, {50, 150}})
        square.AddVertex(nullptr, x, y, 0);
    cBlockRef symbol;
    const KxHandle block = EngineApi::kxDrwAddBlock(drawing, u"SYM", 0, 0);
    // The block holds a single point, so red found 5 units to the right of the reference at x =
    // 300 must come from the highlight.
    EngineApi::kxBlockAddPoint(block, 0, 0);
    symbol.Create(modelSpace, block, 300, 200, 0, 1, 0);
    // A handle that is no entity: its type lookup answers 0 and it is skipped.
    const KxHandle notAnEntity = EngineApi::kxDrwGetFirstObject(drawing, kxRecordLayer);

    cLPaint empty;
    // Taken first as a baseline: it shows that the red looked for later does not come from the
    // engine's own drawing.
    PaintWith(empty);
    EXPECT_FALSE(ColourNear(100, 50, kRed)) << "an empty list paints nothing";

    cLPaint list;
    cSelect selection;
    selection.Add(square.GetHandle());
    list.AddSelection(&selection, kRed, 2);
    list.AddEntity(symbol.GetHandle(), kRed, 2);
    list.AddEntity(notAnEntity, kRed, 2);
    // The band runs from the point added with 0 to the one added with 1. Its middle, x = (200 +
    // 350) / 2 = 275, is where green is looked for.
    list.AddPoint(0, 200, 50, 0, kGreen, 2);
    list.AddPoint(1, 350, 50, 0, kGreen, 2);
    PaintWith(list);

    EXPECT_TRUE(ColourNear(100, 50, kRed)) << "the polyline's bottom edge";
    EXPECT_TRUE(ColourNear(50, 100, kRed)) << "the polyline's left edge";
    EXPECT_FALSE(ColourNear(100, 100, kRed)) << "inside the polyline";
    EXPECT_TRUE(ColourNear(305, 200, kRed)) << "the circle about the block reference";
    EXPECT_TRUE(ColourNear(275, 50, kGreen)) << "the rubber band";
    EXPECT_FALSE(ColourNear(275, 100, kGreen));
    EXPECT_TRUE(penKept) << "the device context gets its own pen back";

    EXPECT_EQ(list.GetColor(-1), 255);
    // An index outside the list gets a default. The width of 3 tells it apart from the entries,
    // which were all added with 2, whereas the default colour 255 equals kRed.
    EXPECT_EQ(list.GetWidth(list.Count()), 3);
    EXPECT_EQ(list.GetColor(3), kGreen);
    list.Clear();
    PaintWith(list);
    EXPECT_FALSE(ColourNear(275, 50, kGreen)) << "a cleared list shows nothing at the next paint";
}

TEST_F(HighlightPainterTest, TextsAreFramedByBoxes)
{
    cText text(EngineApi::kxBlockAddText2(modelSpace, u"BORNE", 60, 200, 0, 20, 1, 0, 0));
    cMText mtext(EngineApi::kxBlockAddMText(modelSpace, u"Note", 250, 100, 50, 0, 0, 10, 1));
    // Regenerated before the texts are measured. The widths must be above zero, since the box
    // sides checked below are placed from them.
    EngineApi::kxDrwRegenViews(drawing, nullptr);
    ASSERT_GT(text.GetTextWidth(), 0);
    ASSERT_GT(mtext.GetActualWidth(), 0);

    cLPaint list;
    list.AddEntity(text.GetHandle(), kRed, 2);
    list.AddEntity(mtext.GetHandle(), kGreen, 2);
    PaintWith(list);

    // The single-line text: a box from 2 x 2 pixels left of its box point, along the text.
    const double m = 2.0 * 2, middle = text.GetBoxX() + text.GetTextWidth() / 2;
    EXPECT_TRUE(ColourNear(middle, text.GetBoxY(), kRed)) << "the box's lower side";
    EXPECT_TRUE(ColourNear(text.GetBoxX() - m, text.GetBoxY() + text.GetHeight() / 2, kRed)) << "its left side";
    EXPECT_FALSE(ColourNear(middle, text.GetBoxY() + text.GetHeight() / 2, kRed)) << "inside";
    // The multi-line text: an upright box two pixels out from its insertion point and size.
    const double a = 2.0;
    EXPECT_TRUE(ColourNear(mtext.GetX() - a, mtext.GetY() + mtext.GetCharHeight() / 2, kGreen));
    EXPECT_TRUE(ColourNear(mtext.GetX() + mtext.GetActualWidth() / 2, mtext.GetY() - a, kGreen));
}

TEST_F(HighlightPainterTest, APolylineFindsTheNearestReferenceOfANamedBlockInItsView)
{
    const KxHandle borne = EngineApi::kxDrwAddBlock(drawing, u"BORNE", 0, 0);
    EngineApi::kxBlockAddPoint(borne, 0, 0);
    const KxHandle other = EngineApi::kxDrwAddBlock(drawing, u"ARBRE", 0, 0);
    EngineApi::kxBlockAddPoint(other, 0, 0);
    cPline road;
    road.AddToBlock(modelSpace, 0, 0, 0);
    road.AddVertex(nullptr, 0, 100, 0);
    road.AddVertex(nullptr, 200, 100, 0);
    road.Update();
    cBlockRef far, near, tree;
    // The road lies along y = 100, so this reference is 3 away, the next one 1, the tree 0 and the
    // last 50. The tree being nearest of all shows that the name is really filtered.
    far.Create(modelSpace, borne, 50, 103, 0, 1, 0);
    near.Create(modelSpace, borne, 120, 101, 0, 1, 0);
    tree.Create(modelSpace, other, 80, 100, 0, 1, 0);
    cBlockRef away;
    away.Create(modelSpace, borne, 100, 150, 0, 1, 0);
    // The search takes a view, so the view is regenerated and drawn with the new entities before
    // it is asked.
    EngineApi::kxDrwRegenViews(drawing, nullptr);
    EngineApi::kxWndRedraw(window);
    platform::UpdateWindow(hwnd);

    const KxHandle view = EngineApi::kxPropGetHandle(window, kxPropWindowView);
    EXPECT_EQ(road.FindNearestBlockRef(view, u"BORNE", 5), near.GetHandle());
    EXPECT_EQ(road.FindNearestBlockRef(view, u"ARBRE", 5), tree.GetHandle());
    EXPECT_EQ(road.FindNearestBlockRef(view, u"borne", 5), nullptr) << "block names compare exactly";
    // The nearest BORNE is 1 unit away, beyond the 0.5 allowed, so the answer is null.
    EXPECT_EQ(road.FindNearestBlockRef(view, u"BORNE", 0.5), nullptr);
}

} // namespace
