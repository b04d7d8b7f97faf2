// A drawing replaced while something of it is live, on an X server (Xvfb) as the user does it: a
// command left waiting, then "Nouveau" clicked on the tool bar; the command ends with its drawing and
// the next one typed draws in the new drawing.
#include "app/x11/drawing_session_x11_fixture.h"

#include <string>

namespace drawing_replaced_x11_test {

using namespace drawing_session_x11;

using DrawingReplacedX11Test = DrawingSessionX11Test;

int Running()
{
    return EngineApi::kxPropGetInt(CurrentView()->GetWindow(), kxPropWindowRunningCommand);
}

TEST_F(DrawingReplacedX11Test, CircleLeftWaitingThenNouveauThenCircleTypedDrawsOneCircleInTheNewDrawing)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    Window* nouveau = ButtonOf(Workspace()->tbFichier, u"fNew");
    ASSERT_NE(nouveau, nullptr);
    const Rect button = GetClientRect(nouveau);
    const Point onNouveau = ClientToScreen(nouveau, {button.Width() / 2, button.Height() / 2});

    // CIRCLE typed and left waiting for its centre; "Nouveau" clicked once it waits.
    bool clicked = false;
    {
        const ScopedIdleDriver clickNouveau(SendOnceReady([] { return Running() == kxCmdCircle; },
                                                          " mousemove --sync " + std::to_string(onNouveau.x) + " " +
                                                              std::to_string(onNouveau.y) + " click 1",
                                                          clicked));
        ASSERT_TRUE(SendLater(
            drawingWindow, MoveStep(drawingWindow, FractionOf(drawingWindow, 0.5, 0.5)) + " key C I R C L E Return"));
        ASSERT_TRUE(RunUntil([&] { return clicked && Running() == 0; }, "CIRCLE waiting, then Nouveau clicked"))
            << "the command ended with its drawing";
    }
    EXPECT_TRUE(EntitiesOfType(kxEntCircle).empty()) << "nothing of the command in the new drawing";

    // CIRCLE typed again, its centre and radius typed: one circle, where it was asked for.
    ASSERT_TRUE(SendLater(drawingWindow, " key C I R C L E Return 0 comma 1 0 0 Return 3 Return"));
    ASSERT_TRUE(
        RunUntil(std::function<bool()>([] { return EntitiesOfType(kxEntCircle).size() == 1 && Running() == 0; }),
                 "the circle typed in the new drawing"));
    const KxHandle circle = EntitiesOfType(kxEntCircle).front();
    EXPECT_DOUBLE_EQ(EngineApi::kxPropGetFloat(circle, kxPropCircleCenterX), 0);
    EXPECT_DOUBLE_EQ(EngineApi::kxPropGetFloat(circle, kxPropCircleCenterY), 100);
    EXPECT_DOUBLE_EQ(EngineApi::kxPropGetFloat(circle, kxPropCircleRadius), 3);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace drawing_replaced_x11_test
