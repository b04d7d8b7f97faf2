// The program on an X server: the "+" of the references panel, clicked as the user clicks it in the
// "Ref" drop-down, attaches a drawing file to the current drawing; the box that says a reference's
// file is missing shows over the drop-down, which then closes on Escape or a click in the drawing.
#include "app/x11/drawing_session_x11_fixture.h"

#include "app/references/external_references.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box_dialog.h"
#include "platform/ui/paint.h"

#include "scratch_folder.h"

namespace external_references_x11_test {

using namespace drawing_session_x11;
using ExternalReferencesX11Test = DrawingSessionX11Test;

// The box that waits for an answer, shown; none otherwise.
Window* ShownMessageBox()
{
    for (Window* top : GetTopLevelWindows())
        if (IsVisible(top) && GetDialogTemplateName(top) == kMessageBoxTemplate)
            return top;
    return nullptr;
}

// How many pixels of the window differ between the screen and the window's own picture.
int PixelsHidden(const xvfb_test::XwdImage& screen, Window* window)
{
    const auto picture = ComposeWindow(window);
    const Rect r = GetWindowRect(window);
    int hidden = 0;
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) {
            const Color c = picture->PixelAt(x, y);
            hidden += screen.Rgb(r.left + x, r.top + y) != std::array<int, 3>{RedOf(c), GreenOf(c), BlueOf(c)};
        }
    return hidden;
}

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
        [] {
            return Workspace()->ddXRef.IsOpen() && Workspace()->References()->Count() == 1 &&
                PendingDialogScripts() == 0;
        },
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
    ASSERT_EQ(Workspace()->References()->Count(), 1);
    EXPECT_EQ(Workspace()->References()->Get(0)->path, plan);
    EXPECT_EQ(Workspace()->References()->Get(0)->hostDrawing, CurrentView()->GetDrawing());
    ASSERT_EQ(Workspace()->panRef.cklRef.Count(), 1);
    EXPECT_EQ(Workspace()->panRef.cklRef.ItemText(0), u"Fond");
    EXPECT_TRUE(boxes.Shown().empty());
}

// A reference whose file has gone, ticked in the drop-down that covers the middle of the screen: the
// box saying so shows whole over the drop-down, its OK closes it, and the drop-down then closes on
// Escape, and on a click in the drawing the next time.
TEST_F(ExternalReferencesX11Test, TheMissingFileBoxShowsOverTheDropDownWhichThenClosesAsAnyMenu)
{
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    const std::u16string missing = (scratch.Root() / "Parti.kxd").u16string();
    cUnXRef* entry = Workspace()->References()->Add(CurrentView()->GetDrawing(), missing, u"Parti", u"");
    InstallService(previous); // the boxes the server shows
    forms::StickyMenu& menu = Workspace()->ddXRef;

    // The drop-down opens at the pointer: there, it covers the middle of the screen, where the box
    // opens.
    const Size screen = GetScreenSize();
    const Point corner{screen.width / 2 - 160, screen.height / 2 - 90};
    ASSERT_TRUE(SendStepsLater(" mousemove --sync " + std::to_string(corner.x) + " " + std::to_string(corner.y)));
    ASSERT_TRUE(RunUntil([&] { return GetPointerPosition() == corner; }));

    for (const std::string& closing : {std::string("Escape"), std::string("a click in the drawing")}) {
        SCOPED_TRACE("the drop-down closed by " + closing);
        entry->visible = 0;
        enum class Stage { Open, Box, Read, Answered, Closing } stage = Stage::Open;
        int hidden = -1, reads = 0;
        const ScopedIdleDriver driver([&] {
            switch (stage) {
            case Stage::Open: {
                if (!menu.IsOpen() || !IsShownOnScreen(menu.MenuWindow()))
                    return false;
                CurrentDisplayLink()->Flush();
                Window* list = Workspace()->panRef.cklRef.Handle();
                const Rect cell = ListViewCellRect(list, 0, 0);
                const Point box = ClientToScreen(list, {cell.left + 8, (cell.top + cell.bottom) / 2});
                stage = ClickScreenLater(box) ? Stage::Box : Stage::Closing;
                return true;
            }
            case Stage::Box:
                if (!ShownMessageBox())
                    return false;
                if (ShownOnServer("Veldra PRO") != true)
                    return true;     // busy until the server shows it
                stage = Stage::Read; // read once the loop has taken what the server said of the box
                PostMessage(nullptr, Message::Null);
                return true;
            case Stage::Read: {
                // The screen read again, a few times at most, while the loop takes what the server
                // says of the box.
                xvfb_test::XwdImage shot;
                if (!ReadScreen(shot))
                    return false;
                Window* box = ShownMessageBox();
                hidden = PixelsHidden(shot, box);
                if (hidden > 0 && ++reads < 10) {
                    PostMessage(nullptr, Message::Null);
                    return true;
                }
                const Rect ok = GetWindowRect(GetDialogItem(box, kIdOk));
                stage = ClickScreenLater({(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2}) ? Stage::Answered
                                                                                               : Stage::Closing;
                return true;
            }
            case Stage::Answered:
                if (ShownMessageBox())
                    return false;
                if (closing == "Escape")
                    SendStepsLater(" key Escape");
                else
                    ClickScreenLater(ClientToScreen(drawingWindow, FractionOf(drawingWindow, 0.2, 0.8)));
                stage = Stage::Closing;
                return true;
            case Stage::Closing:
                return false;
            }
            return false;
        });
        {
            const auto wait = Awaiting("the box of the missing file answered, then the drop-down closed by " + closing);
            Workspace()->FindAction(u"ddXRef").Execute();
        }
        EXPECT_EQ(stage, Stage::Closing);
        EXPECT_EQ(hidden, 0) << "the box is covered on the screen";
        EXPECT_FALSE(menu.IsOpen());
    }
    EXPECT_TRUE(TypedReachesCommandLine("wy")) << "the keys typed after the drop-down were lost";
}

} // namespace external_references_x11_test
