// Rotation driven as a user drives it on an X server (Xvfb): its name typed on the drawing window's
// command line, a line picked and the selection closed with the right button, the centre clicked,
// the pointer moved east of it and Escape; the turned copy is saved and found again, and nothing
// of the preview is left in the drawing.
#include "app/x11/drawing_session_x11_fixture.h"

#include "scratch_folder.h"

#include "app/model/line_entities.h"
#include "app/model/table_cursor.h"

namespace fs = std::filesystem;

namespace rotation_command_x11_test {

using namespace drawing_session_x11;

using RotationCommandX11Test = DrawingSessionX11Test;

TEST_F(RotationCommandX11Test, RotationTypedThenACentreAndThePointerEastLeavesAQuarterTurnedCopy)
{
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    const auto at = [&](double fx, double fy) { return FractionOf(drawingWindow, fx, fy); };
    const WorldPoint centre = World(at(0.4, 0.5)), end = World(at(0.6, 0.5));
    const double length = end.x - centre.x;
    ASSERT_GT(length, 0);
    ASSERT_TRUE(EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), centre.x, centre.y, end.x, end.y));
    CurrentView()->Regen(nullptr);

    ASSERT_TRUE(SendLater(drawingWindow,
                          MoveStep(drawingWindow, at(0.5, 0.4)) + " key R O T A T I O N Return" +
                              ClickSteps(drawingWindow, {at(0.5, 0.5)}) + " click 3" +
                              ClickSteps(drawingWindow, {at(0.4, 0.5)}) + MoveStep(drawingWindow, at(0.8, 0.5)) +
                              " key Escape"));
    ASSERT_TRUE(RunUntil(std::function<bool()>([] { return EntitiesOfType(kxEntLine).size() == 2; })))
        << "Rotation made no copy";

    const double tolerance = 1.5 * UnitsPerPixel();
    const auto expectCopy = [&](const char* when) {
        const std::vector<KxHandle> lines = EntitiesOfType(kxEntLine);
        ASSERT_EQ(lines.size(), 2u) << when;
        const cLine copy(lines[1]);
        EXPECT_NEAR(copy.GetStartX(), centre.x, tolerance) << when;
        EXPECT_NEAR(copy.GetStartY(), centre.y, tolerance) << when;
        EXPECT_NEAR(copy.GetEndX(), centre.x, tolerance) << when << ": a quarter turn";
        EXPECT_NEAR(copy.GetEndY(), centre.y + length, tolerance) << when;
        EXPECT_TRUE(EntitiesOfType(kxEntBlockRef).empty()) << when << ": no block reference is left";
        cTable blocks;
        blocks.InitBlocks();
        EXPECT_FALSE(blocks.FindByName(CurrentView()->GetDrawing(), u"TEMP")) << when << ": no preview block is left";
    };
    expectCopy("turned");

    SaveThenReopen(fs::path(scratch.Root()) / "rotation", [] { return EntitiesOfType(kxEntLine).empty(); });
    if (HasFatalFailure())
        return;
    expectCopy("reopened");
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace rotation_command_x11_test
