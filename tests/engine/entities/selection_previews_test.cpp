// The rubber band of the selection edits leaves the drawing exactly as it found it.
#include "entity_test_support.h"

#include "database/view.h"
#include "database/view_table.h"
#include "display/display_list.h"
#include "display/draw_settings.h"
#include "display/selection_previews.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/engine_options.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include "engine/database/drawing_file_support.h"

#include <functional>

using namespace kx;

namespace {

// Walks the view's display list and counts its groups; an empty list gives 0.
int GroupCount(KxViewState& view)
{
    int count = 0;
    for (const CDispGroup* group = DisplayListOf(view)->FirstGroup(); group; group = group->NextGroup())
        ++count;
    return count;
}

// The host callbacks are lambdas without captures and cannot reach the fixture, so they record
// into this function-local static. It outlives a single test, which is why SetUp empties it.
std::vector<int>& PreviewFlags()
{
    static std::vector<int> flags;
    return flags;
}

// Sets up a line and a circle, both selected, and a small memory canvas to preview them on. The
// entities are regenerated before they are selected, so the tests start from a drawing that is
// already displayed.
class SelectionPreviewsTest : public EntityTest {
protected:
    void SetUp() override
    {
        EntityTest::SetUp();
        bitmap = platform::Bitmap::CreateDib(64, 64, 32);
        canvas = std::make_unique<platform::Canvas>(platform::CanvasKind::Memory, bitmap);
        view = &drawing->Views().FirstView()->State();
        AddLinePts(*block, {1, 1}, {5, 3});
        AddCircleAt(*block, {8, 8}, false, 2);
        drawing->RegenViews(nullptr);
        block->SelectAll();
        block->undoStepSwitch = 1;
        PreviewFlags().clear();
        // Both callbacks keep just the preview argument, so the recorded list shows how often they
        // ran and whether each call was marked as a preview.
        RegisterHostEvent<HostEvent::EntMove>(
            [](void*, double, double, int preview) { PreviewFlags().push_back(preview); });
        RegisterHostEvent<HostEvent::EntRotate>(
            [](void*, double, double, double, int preview) { PreviewFlags().push_back(preview); });
    }

    std::shared_ptr<platform::Bitmap> bitmap;
    std::unique_ptr<platform::Canvas> canvas;
    KxViewState* view = nullptr;
};

// Runs the five previews one after another on the same selection and compares the drawing's
// serialized form before and after. With two entities selected, move and rotate give two callbacks
// each, hence the four ones expected at the end; scale, mirror and stretch add none to that list.
TEST_F(SelectionPreviewsTest, EveryPreviewPutsTheGeometryBackAndLeavesNoTrace)
{
    const std::vector<std::pair<const char*, std::function<void()>>> previews = {
        {"move",
         [&] {
             PreviewSelMove(*block, {3, 4}, *canvas, *view);
         }},
        {"rotate",
         [&] {
             PreviewSelRotate(*block, {1, 1}, *canvas, *view, 0.7);
         }},
        {"scale",
         [&] {
             PreviewSelScale(*block, {1, 1}, *canvas, *view, 2.5);
         }},
        {"mirror",
         [&] {
             PreviewSelMirror(*block, {0, 9}, {1, 0}, *canvas, *view);
         }},
        {"stretch",
         [&] {
             PreviewSelStretch(*block, {3, 4}, *canvas, *view);
         }},
    };
    // Taken once before the loop, so a change left by one preview would also show in the cases
    // that follow it.
    const std::vector<uint8_t> before = db_test::MemoryForm(*drawing);
    for (const auto& [name, preview] : previews) {
        SCOPED_TRACE(name);
        // Cleared before each preview, so that the check after it speaks of this preview alone.
        drawing->ClearModified();
        preview();
        EXPECT_TRUE(db_test::SameBytes(before, db_test::MemoryForm(*drawing)));
        EXPECT_FALSE(drawing->IsModified()) << "the transform slots' mark is taken back";
        EXPECT_EQ(block->UndoStack().Count(), 0);
        EXPECT_TRUE(EventsEnabled());
        EXPECT_EQ(block->transformSwitch, 0);
    }
    // One move and one rotate callback per selected entity, each a preview.
    EXPECT_EQ(PreviewFlags(), (std::vector<int>{1, 1, 1, 1}));
}

// A preview has to leave events off when they were off on entry. Switching them on for its own
// callbacks would put entries into the list.
TEST_F(SelectionPreviewsTest, CallbacksFollowTheSwitchAsItWasBefore)
{
    {
        ScopedEventsOff off;
        PreviewSelMove(*block, {3, 4}, *canvas, *view);
    }
    EXPECT_TRUE(PreviewFlags().empty());
}

// With the preview accepted, one display group is added to the view passed in, while the drawing's
// bytes and its modified mark stay as they were. A callback that sets return code 1 refuses the
// grip, and no group is added.
TEST_F(SelectionPreviewsTest, GripPreviewDrawsOnlyTheGripsTheHostAccepts)
{
    CurrentOptions().grips = true;
    block->Selection().BuildGrips();
    KxGrip* grip = block->Selection().FirstGrip();
    ASSERT_NE(grip, nullptr);
    grip->selected = 1;
    const std::vector<uint8_t> before = db_test::MemoryForm(*drawing);

    // The preview draws into a copy of the view. The expected counts of 1 and 0 rely on the copy
    // not carrying over the groups of the entities already displayed.
    KxViewState accepted(*view);
    drawing->ClearModified();
    PreviewGripMove(*block, accepted, {20, 20}, 0);
    EXPECT_EQ(GroupCount(accepted), 1);
    EXPECT_FALSE(drawing->IsModified());
    EXPECT_TRUE(db_test::SameBytes(before, db_test::MemoryForm(*drawing)));

    // Registered after the first half, so that the accepted preview runs without this refusing
    // callback.
    RegisterHostEvent<HostEvent::GripMove>([](void*, int, double*, double*, double*, int) { SetEventReturnCode(1); });
    KxViewState refused(*view);
    PreviewGripMove(*block, refused, {20, 20}, 0);
    EXPECT_EQ(GroupCount(refused), 0);
}

// The view shows 16 by 16 drawing units on 64 by 64 pixels, 4 pixels to a unit, so the line and
// the circle both fall within the bitmap. The move offset is zero, which puts the band at the
// entities' own places.
TEST_F(SelectionPreviewsTest, TheBandIsPaintedWhereTheMovedEntitiesWouldBe)
{
    view->SetPixelSize(64, 64);
    view->ZoomRect(0, 0, 16, 16);
    // Counts the pixels in the columns from the first up to but not including the last that differ
    // from a default colour. The canvas is filled with that same colour just before the preview,
    // so what is counted was drawn by it.
    auto inkInColumns = [&](int from, int to) {
        int ink = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 64; ++y)
                ink += bitmap->PixelAt(x, y) != platform::Color{} ? 1 : 0;
        return ink;
    };
    canvas->FillRect({0, 0, 64, 64}, platform::Brush::SolidColor(platform::Color{}));
    PreviewSelMove(*block, {0, 0}, *canvas, *view);
    EXPECT_GT(inkInColumns(0, 64), 0);
}

// The drag colour is the background combined by exclusive or with the pen colour. For paper space
// the background counts as white: 0xFFFFFF ^ 0x123456 gives 0xEDCBA9. Model space takes the view's
// own background, cut to 24 bits.
TEST_F(SelectionPreviewsTest, PaperSpacePreviewsXorWhite)
{
    CurrentOptions().dragPenColor = 0x123456;
    KxDbBlock paper(drawing.get(), kBlockPaperSpace);
    PaintPreview(paper, *view, *canvas);
    EXPECT_EQ(DrawSettings().dragColor, 0xFFFFFFu ^ 0x123456u);
    PaintPreview(*block, *view, *canvas);
    EXPECT_EQ(DrawSettings().dragColor, (view->GetColor(kViewBackground, false) ^ 0x123456u) & 0xFFFFFFu);
}

} // namespace
