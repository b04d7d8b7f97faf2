// The program on an X server: the "+" of the references panel, clicked as the user clicks it in the
// "Ref" drop-down, attaches a drawing file to the current drawing.
#include "app/x11/drawing_session_x11_fixture.h"

#include "app/references/external_references.h"
#include "platform/ui/file_dialog.h"

#include "scratch_folder.h"

namespace external_references_x11_test {

using namespace drawing_session_x11;
using ExternalReferencesX11Test = DrawingSessionX11Test;

TEST_F(ExternalReferencesX11Test, ThePlusOfTheRefDropDownAttachesTheChosenFile)
{
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    const std::u16string plan = (scratch.Root() / "Fond.kxd").u16string();
    ASSERT_NE(EngineApi::kxDrwSave(CurrentView()->GetDrawing(), plan.c_str(), 0, nullptr), 0);

    // The drop-down opens at the pointer, the panel's "+" at its top-left corner; Escape closes it.
    const Point corner{200, 150};
    ASSERT_TRUE(
        SendLater(drawingWindow, " mousemove --sync " + std::to_string(corner.x) + " " + std::to_string(corner.y)));
    ASSERT_TRUE(RunUntil([&] { return GetPointerPosition() == corner; }));
    const Rect plus = Workspace()->panRef.Button2.Bounds();
    // The "+" clicked once the drop-down is open; Escape once the file chosen is attached.
    bool plusClicked = false, escaped = false;
    const ScopedIdleDriver clickPlus(SendOnceReady([] { return Workspace()->ddXRef.IsOpen(); },
                                                   " mousemove --sync " + std::to_string(corner.x + plus.Width() / 2) +
                                                       " " + std::to_string(corner.y + plus.Height() / 2) + " click 1",
                                                   plusClicked));
    const ScopedIdleDriver escape(SendOnceReady(
        [] { return Workspace()->ddXRef.IsOpen() && Program().references->Count() == 1 && PendingDialogScripts() == 0; },
        " key Escape", escaped));
    SetFocus(drawingWindow);
    ScriptDialog(
        kOpenFileTemplate,
        {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, plan); }, [](DialogDriver& d) { d.Click(kIdOk); }});
    {
        const auto wait = Awaiting("the reference drop-down's \"+\" clicked, then Escape");
        Workspace()->FindAction(u"ddXRef").Execute();
    }
    EXPECT_TRUE(plusClicked && escaped);
    EXPECT_EQ(PendingDialogScripts(), 0) << "the click reached the panel's +";
    ASSERT_EQ(Program().references->Count(), 1);
    EXPECT_EQ(Program().references->Get(0)->path, plan);
    EXPECT_EQ(Program().references->Get(0)->hostDrawing, CurrentView()->GetDrawing());
    ASSERT_EQ(Workspace()->panRef.cklRef.Count(), 1);
    EXPECT_EQ(Workspace()->panRef.cklRef.ItemText(0), u"Fond");
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace external_references_x11_test
