// Annotations placed in the program on an X server (Xvfb) with a French key map, driven as a user
// drives them with xdotool: a leader started from the "Leader" tool bar button, and TEXT typed on
// the command line with "Équerre à 45°" typed into its dialog once the dialog is on the screen; then
// Save As, a new drawing, and the saved file opened again with both. A second TEXT opens with the
// last text selected whole: a click in the field, then the new text typed, replaces it.
#include "app/x11/drawing_session_x11_fixture.h"

#include "app/model/engine_properties.h"
#include "scratch_folder.h"

#include "platform/core/utf.h"
#include "platform/forms/tool_bar.h"
#include "platform/ui/button.h"
#include "platform/ui/message_queue.h"

namespace fs = std::filesystem;

namespace annotation_x11_test {

using namespace drawing_session_x11;

constexpr char16_t kTextInputTemplate[] = u"1940";
constexpr int kTextInputEdit = 102;
constexpr int kTextContentsField = 102; // of the "Nouveau texte" dialog

// The model space's first entity of the kind; null when there is none.
KxHandle FirstOfKind(int kind)
{
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()); e;
         e = EngineApi::kxBlockGetNextEnt(CurrentView()->GetFirstBlock(), e))
        if (PropInt(e, kxPropEntKind) == kind)
            return e;
    return nullptr;
}

// "Équerre à 45°" on the French key map: É as the dead acute (AltGr ù) then E, à, the digits on
// their shifted keys, and the degree sign.
constexpr char kTypedText[] = "ISO_Level3_Shift+ugrave E q u e r r e space agrave space 4 5 degree";

using AnnotationX11Test = DrawingSessionX11Test;

TEST_F(AnnotationX11Test, ALeaderFromTheToolBarAndATextTypedInFrenchAreSavedAndFoundAgain)
{
    if (!xvfb_test::HasProgram("setxkbmap"))
        GTEST_SKIP() << "setxkbmap is not installed";
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    ASSERT_EQ(std::system(("timeout 20 setxkbmap -display " + name + " fr oss").c_str()), 0)
        << "the server took no French key map within 20 s";
    const auto at = [&](double fx, double fy) { return FractionOf(drawingWindow, fx, fy); };

    // The leader: its tool bar button (pressed through the button itself: the bar reaches past the
    // 800-pixel screen), the arrowhead and the text position clicked, then its text.
    Window* leaderButton = ButtonOf(Workspace()->tbDessin, u"dLeader");
    ASSERT_NE(leaderButton, nullptr);
    ASSERT_TRUE(ClickLater(drawingWindow, {at(0.3, 0.6), at(0.5, 0.4)}));
    ScriptDialog(kTextInputTemplate, {[](DialogDriver& d) {
                     d.Type(kTextInputEdit, u"Borne");
                     d.Click(kIdOk);
                 }});
    ClickButton(leaderButton);
    EXPECT_EQ(PendingDialogScripts(), 0);
    ASSERT_NE(FirstOfKind(kxEntLeader), nullptr) << "the Leader button made no leader";

    // TEXT typed with the pointer on the drawing; the keys of the text wait for its dialog. Then the
    // insertion point, the height and the rotation are clicked. The leader's text box has only just
    // gone from the server: keys typed before the window manager hands the keyboard back to the main
    // window go nowhere, as a user's would.
    RunUntilFocusedOnServer(Utf16ToUtf8(form.Caption()));
    ASSERT_TRUE(SendLater(drawingWindow,
                          MoveStep(drawingWindow, at(0.5, 0.5)) + " key T E X T Return" +
                              OnceShownStep("Nouveau texte") + " key " + kTypedText + " Return"));
    // The clicks go once the dialog, which disables the program's window, has come and gone: sent
    // sooner, one could reach the window while it is still disabled.
    const Point corner = at(0.4, 0.7);
    bool dialogOpened = false, clicked = false;
    const ScopedIdleDriver clickAfterDialog([&] {
        if (clicked)
            return false;
        if (!IsEnabled(form.Handle()))
            dialogOpened = true;
        else if (dialogOpened)
            clicked = ClickLater(drawingWindow, {corner, {corner.x, corner.y - 20}, {corner.x + 40, corner.y}});
        return false;
    });
    ASSERT_TRUE(RunUntil(std::function<bool()>([] { return FirstOfKind(kxEntText) != nullptr; })))
        << "TEXT made no text";

    const auto expectAnnotations = [&](const char* when) {
        const KxHandle text = FirstOfKind(kxEntText);
        ASSERT_NE(text, nullptr) << when;
        EXPECT_EQ(PropText(text, kxPropTextString), u"Équerre à 45°")
            << when << ": " << Utf16ToUtf8(PropText(text, kxPropTextString));
        const KxHandle leader = FirstOfKind(kxEntLeader);
        ASSERT_NE(leader, nullptr) << when;
        EXPECT_EQ(PropText(leader, kxPropLeaderText), u"Borne") << when;
    };
    expectAnnotations("placed");
    SaveThenReopen(fs::path(scratch.Root()) / "annotations", [] { return FirstOfKind(kxEntText) == nullptr; });
    if (HasFatalFailure())
        return;
    expectAnnotations("reopened");
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(AnnotationX11Test, ASecondTextTypedAfterAClickInItsFieldReplacesTheLastOne)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    RunUntilFocusedOnServer(Utf16ToUtf8(form.Caption()));
    const Point corner = FractionOf(drawingWindow, 0.4, 0.7);

    // TEXT typed on the drawing; once its dialog has the keyboard, what the user does there (sent by
    // the dialog's loop); once it has gone, the insertion point, the height and the rotation clicked.
    const auto placeText = [&](const std::function<std::string(Window * dialog)>& inDialog) {
        Window* dialogSeen = nullptr;
        bool answered = false, clicked = false;
        const ScopedIdleDriver driver([&] {
            Window* dialog = nullptr;
            for (Window* top : GetTopLevelWindows())
                if (IsVisible(top) && GetWindowText(top) == u"Nouveau texte")
                    dialog = top;
            if (dialog && !answered) {
                if (!FocusedOnServer("Nouveau texte"))
                    return true; // busy until the dialog has the keyboard
                dialogSeen = dialog;
                answered = SendStepsLater(inDialog(dialog));
                return true;
            }
            if (!dialogSeen || dialog || clicked)
                return false;
            clicked = ClickLater(drawingWindow, {corner, {corner.x, corner.y - 20}, {corner.x + 40, corner.y}});
            return true;
        });
        const std::size_t textsBefore = EntitiesOfType(kxEntText).size();
        ASSERT_TRUE(SendLater(drawingWindow,
                              MoveStep(drawingWindow, FractionOf(drawingWindow, 0.5, 0.5)) + " key T E X T Return"));
        ASSERT_TRUE(RunUntil([&] { return EntitiesOfType(kxEntText).size() > textsBefore; }, "TEXT to make a text"));
    };
    placeText([](Window*) { return std::string(" key L o t space 2 Return"); });
    ASSERT_EQ(EntitiesOfType(kxEntText).size(), 1u);
    EXPECT_EQ(PropText(EntitiesOfType(kxEntText)[0], kxPropTextString), u"Lot 2");

    // The second time the field shows "Lot 2" selected whole; a single click in it, right of the
    // text, then "Lot 3".
    placeText([&](Window* dialog) {
        const Rect field = GetWindowRect(GetDialogItem(dialog, kTextContentsField));
        return " mousemove --sync " + std::to_string(field.right - 10) + " " +
            std::to_string((field.top + field.bottom) / 2) + " click 1 key L o t space 3 Return";
    });
    ASSERT_EQ(EntitiesOfType(kxEntText).size(), 2u);
    EXPECT_EQ(PropText(EntitiesOfType(kxEntText)[1], kxPropTextString), u"Lot 3");
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace annotation_x11_test
