// The text styles manager reached from the program on an X server (Xvfb): STYLE typed on the drawing
// window's command line, the New button pressed from the keyboard and the dialog closed with Enter,
// all sent with xdotool; the new style is in the drawing, and in the file saved and opened again.
#include "app/x11/drawing_session_x11_fixture.h"

#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace style_dialogs_x11_test {

using namespace drawing_session_x11;

KxHandle TextStyle(const char16_t* name)
{
    return EngineApi::kxDrwGetObjectByName(CurrentView()->GetDrawing(), kxRecordTextStyle, name);
}

using StyleDialogsX11Test = DrawingSessionX11Test;

TEST_F(StyleDialogsX11Test, AStyleMadeInTheTextStylesManagerIsFoundInTheReopenedFile)
{
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    ASSERT_EQ(TextStyle(u"Style1"), nullptr);
    ASSERT_FALSE(CurrentView()->IsModified());
    const int before = EngineApi::kxDrwCountObjects(CurrentView()->GetDrawing(), kxRecordTextStyle);

    // The manager opens with the focus on its first button, New; Enter then presses OK.
    ASSERT_TRUE(SendLater(drawingWindow,
                          MoveStep(drawingWindow, FractionOf(drawingWindow, 0.5, 0.5)) + " key S T Y L E Return" +
                              OnceShownStep("Gestionnaire des styles de texte") + " key space Return"));
    ASSERT_TRUE(RunUntil(std::function<bool()>([] { return TextStyle(u"Style1") != nullptr; })))
        << "STYLE made no style";
    // The dialog runs inside the key's dispatch: the style is seen once it closed, OK marking the drawing.
    EXPECT_TRUE(CurrentView()->IsModified()) << "the dialog was not closed with OK";
    EXPECT_EQ(EngineApi::kxDrwCountObjects(CurrentView()->GetDrawing(), kxRecordTextStyle), before + 1);

    SaveThenReopen(fs::path(scratch.Root()) / "styles", [] { return TextStyle(u"Style1") == nullptr; });
    if (HasFatalFailure())
        return;
    EXPECT_NE(TextStyle(u"Style1"), nullptr);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace style_dialogs_x11_test
