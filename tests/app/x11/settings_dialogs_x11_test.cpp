// The drawing units dialog reached from the program on an X server (Xvfb): UNITS typed on the drawing
// window's command line, the length type moved one entry down from the keyboard and the dialog closed
// with Enter, all sent with xdotool; the drawing has the new unit type, also in the file saved and
// opened again.
#include "app/x11/drawing_session_x11_fixture.h"

#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace settings_dialogs_x11_test {

using namespace drawing_session_x11;

constexpr int kDecimal = 2, kEngineering = 3;

int LinearUnits()
{
    return EngineApi::kxPropGetInt(CurrentView()->GetDrawing(), kxPropDrawingLunits);
}

using SettingsDialogsX11Test = DrawingSessionX11Test;

TEST_F(SettingsDialogsX11Test, ALengthTypeChosenInTheUnitsDialogIsFoundInTheReopenedFile)
{
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    ASSERT_EQ(LinearUnits(), kDecimal);
    ASSERT_FALSE(CurrentView()->IsModified());

    // The dialog opens with the focus on its first list, the length type (scientific, decimal,
    // engineering…); Down chooses the next entry and Enter presses OK.
    ASSERT_TRUE(SendLater(drawingWindow,
                          MoveStep(drawingWindow, FractionOf(drawingWindow, 0.5, 0.5)) + " key U N I T S Return" +
                              OnceShownStep("Unit.*s du dessin") + " key Down Return"));
    ASSERT_TRUE(RunUntil(std::function<bool()>([] { return LinearUnits() != kDecimal; })))
        << "UNITS changed no unit type";
    EXPECT_EQ(LinearUnits(), kEngineering);
    EXPECT_TRUE(CurrentView()->IsModified()) << "a changed unit type marks the drawing";

    const std::u16string saved = SaveAs(fs::path(scratch.Root()) / "unites");
    ASSERT_TRUE(fs::exists(saved));
    // A new drawing keeps the units of the one before: they are put back by hand, so that the units
    // found after opening come from the file.
    Workspace()->FindAction(u"fNew").Execute();
    ASSERT_TRUE(EngineApi::kxPropPutInt(CurrentView()->GetDrawing(), kxPropDrawingLunits, kDecimal));
    ASSERT_EQ(LinearUnits(), kDecimal);
    ASSERT_EQ(Workspace()->OpenDrawing(saved), saved);
    EXPECT_EQ(LinearUnits(), kEngineering);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace settings_dialogs_x11_test
