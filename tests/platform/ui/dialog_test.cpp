/*
 * Runs modal dialogs and pop-up menus without a user and checks their results, focus,
 * notifications and effect on the owner window. A test first queues a script of steps under a
 * template name, then calls DialogBox, which runs the steps while the dialog is open and returns
 * what the dialog procedure passed to EndDialog. The order matters because DialogBox blocks: input
 * has to be arranged beforehand or come from inside the loop. What SampleProc observes goes into
 * the shared seen object, which the fixture clears before each test.
 */
#include "ui_fixture.h"

#include "platform/core/unanswered_input.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/list_box.h"
#include "platform/ui/menu.h"
#include "platform/ui/work_area.h"

using namespace platform;

namespace {

constexpr int kEdit = 101, kList = 102, kNested = 103;

// SampleProc is a plain function and cannot capture locals, so it leaves its observations here for
// the test body to check after DialogBox returns.
struct Seen {
    int editChanges = 0;
    std::vector<std::pair<int, bool>> drawn; // item, selected
    int nestedResult = 0;
    bool ownerDisabledInside = false;
};
Seen seen;

// The order of the controls is part of what is tested: the edit comes first and takes the initial
// focus, and Tab goes from it to the list.
DialogTemplate SampleTemplate()
{
    DialogTemplate t;
    t.caption = u"Essai";
    t.width = 200;
    t.height = 120;
    t.style = dialog_style::Center;
    t.controls = {
        {control_class::Edit, u"", kEdit, 10, 10, 100, 12, style::TabStop | style::Border},
        {control_class::ListBox, u"", kList, 10, 30, 100, 50,
         style::TabStop | list_box_style::Notify | list_box_style::OwnerDrawFixed},
        {control_class::Button, u"OK", kIdOk, 120, 10, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Annuler", kIdCancel, 120, 30, 50, 14, style::TabStop},
        {control_class::Button, u"Autre...", kNested, 120, 50, 50, 14, style::TabStop},
    };
    return t;
}

// Ends with 42 for OK, a number of its own, so a test can tell that the value given to EndDialog
// is what DialogBox returns.
std::intptr_t SampleProc(Window* dialog, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    switch (kind) {
    case Message::InitDialog:
        for (auto text : {u"un", u"deux", u"trois"})
            ListAddString(GetDialogItem(dialog, kList), text);
        return 0;
    case Message::MeasureItem:
        // The answer goes back through the structure lparam points to; the return value carries no
        // height.
        reinterpret_cast<MeasureItemInfo*>(lparam)->itemHeight = 15;
        return 1;
    case Message::DrawItem: {
        auto* info = reinterpret_cast<DrawItemInfo*>(lparam);
        // Every draw is recorded, repeats included, so tests search for a pair instead of
        // comparing the whole list.
        seen.drawn.push_back({info->itemId, (info->state & item_state::Selected) != 0});
        return 1;
    }
    case Message::Command:
        // Command messages come from the edit as well as from the buttons, so the notification
        // code is checked too: counting by id alone would include the edit's other notifications.
        if (CommandId(wparam) == kEdit && CommandCode(wparam) == notify::EditChange)
            ++seen.editChanges;
        if (CommandId(wparam) == kIdOk)
            EndDialog(dialog, 42);
        if (CommandId(wparam) == kIdCancel)
            EndDialog(dialog, kIdCancel);
        if (CommandId(wparam) == kNested) {
            // The inner dialog runs to its end inside this handler, so the outer procedure is
            // still in its Command case while Inner is open. The inner result, 7, is stored only
            // after that.
            seen.nestedResult = static_cast<int>(DialogBox(
                u"Inner", dialog, [](Window* inner, std::uint32_t k, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
                    if (k == Message::Command && CommandId(w) == kIdOk) {
                        // Read before EndDialog, while the inner dialog still holds its owner
                        // back.
                        seen.ownerDisabledInside = !IsEnabled(GetOwner(inner));
                        EndDialog(inner, 7);
                    }
                    return 0;
                }));
        }
        return 0;
    default:
        return 0;
    }
}

// Gives each test two registered templates, Sample and the one-button Inner, and a single
// top-level window as owner. Tests that count top-level windows rely on there being just that one.
class DialogTest : public ui_test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The object outlives a test, so edit changes counted earlier would otherwise add to the 3
        // expected later.
        seen = Seen{};
        RegisterDialogTemplate(u"Sample", SampleTemplate());
        DialogTemplate inner;
        inner.caption = u"Dedans";
        inner.width = 100;
        inner.height = 40;
        inner.controls = {
            {control_class::Button, u"OK", kIdOk, 10, 10, 40, 14, style::TabStop | button_style::DefPushButton}};
        RegisterDialogTemplate(u"Inner", inner);
        owner = TopLevel(0, 0, 640, 480);
    }
    Window* owner = nullptr;
};

TEST_F(DialogTest, TypingNotifiesEnterGivesTheDefaultResultAndOwnerDrawnItemsShowTheirSelection)
{
    // The steps run in order, one action each, so the third can check the text the first one
    // typed. Return then presses the default button, whose Command makes SampleProc end with 42.
    ScriptDialog(u"Sample",
                 {
                     [](DialogDriver& d) { d.Type(kEdit, u"abc"); },
                     [](DialogDriver& d) { d.Choose(kList, 1); },
                     [](DialogDriver& d) {
                         EXPECT_EQ(GetWindowText(d.Item(kEdit)), u"abc");
                         d.Press(key::Return);
                     },
                 });
    EXPECT_EQ(DialogBox(u"Sample", owner, &SampleProc), 42);
    // One change for each of the three characters, not one for the whole string.
    EXPECT_EQ(seen.editChanges, 3);
    // Choosing item 1 must lead to a draw with the selected bit set, while item 0 must have been
    // drawn without it.
    EXPECT_NE(std::find(seen.drawn.begin(), seen.drawn.end(), std::pair<int, bool>{1, true}), seen.drawn.end());
    EXPECT_NE(std::find(seen.drawn.begin(), seen.drawn.end(), std::pair<int, bool>{0, false}), seen.drawn.end());
    EXPECT_TRUE(IsEnabled(owner));
    EXPECT_EQ(PendingDialogScripts(), 0);
}

TEST_F(DialogTest, EscapeAndTheCloseBoxCancel)
{
    ScriptDialog(u"Sample", {[](DialogDriver& d) { d.Press(key::Escape); }});
    EXPECT_EQ(DialogBox(u"Sample", owner, &SampleProc), kIdCancel);
    ScriptDialog(u"Sample", {[](DialogDriver& d) { d.Close(); }});
    EXPECT_EQ(DialogBox(u"Sample", owner, &SampleProc), kIdCancel);
    // An unknown template gives -1 without needing a script, which differs from both results
    // SampleProc can end with.
    EXPECT_EQ(DialogBox(u"NoSuchTemplate", owner, &SampleProc), -1);
}

TEST_F(DialogTest, ModalDialogsNestAndDisableTheirOwners)
{
    // Scripts are matched by template name, so the two do not mix. The first step opens Inner,
    // whose own script presses Return and ends it with 7; the outer script then goes on to its
    // second step and cancels.
    ScriptDialog(u"Sample", {[](DialogDriver& d) { d.Click(kNested); }, [](DialogDriver& d) { d.Click(kIdCancel); }});
    ScriptDialog(u"Inner", {[](DialogDriver& d) { d.Press(key::Return); }});
    EXPECT_EQ(DialogBox(u"Sample", owner, &SampleProc), kIdCancel);
    EXPECT_EQ(seen.nestedResult, 7);
    EXPECT_TRUE(seen.ownerDisabledInside);
}

TEST_F(DialogTest, AScriptThatRunsDryOrNoScriptFailsInsteadOfHanging)
{
    // The only step types a letter and leaves the dialog open, so the next wait for input has
    // nothing to take.
    ScriptDialog(u"Sample", {[](DialogDriver& d) { d.Type(kEdit, u"x"); }});
    EXPECT_THROW(DialogBox(u"Sample", owner, &SampleProc), NoInputError);
    // The exception leaves DialogBox early, and the owner must be enabled again on that path too,
    // or it would stay blocked.
    EXPECT_TRUE(IsEnabled(owner));
    EXPECT_TRUE(GetTopLevelWindows().size() == 1u); // the dialog went with the failure
    // The earlier script is used up, so this run starts with none at all.
    EXPECT_THROW(DialogBox(u"Sample", owner, &SampleProc), NoInputError);
    // A driver asking for a control that is not there fails as well.
    ScriptDialog(u"Sample", {[](DialogDriver& d) { d.Click(999); }});
    EXPECT_THROW(DialogBox(u"Sample", owner, &SampleProc), NoInputError);
}

// A process without a display and without a script (a host program) answers as a user would who
// closed the dialog or dismissed the menu, and says so on standard error.
TEST_F(DialogTest, WithNobodyToAnswerDialogsAreCancelledAndMenusDismissed)
{
    // Switches the mode for the length of the test and sets Fail again in the destructor, so an
    // early exit cannot leave Dismiss on for tests that expect NoInputError.
    struct DismissForTheTest {
        DismissForTheTest() { SetUnansweredInput(UnansweredInput::Dismiss); }
        ~DismissForTheTest() { SetUnansweredInput(UnansweredInput::Fail); }
    } dismiss;
    Menu* menu = CreatePopupMenu();
    AppendMenuItem(menu, 4, u"Close");
    // The capture spans all three unanswered calls and ends before the checks, so that failure
    // output is not swallowed with it.
    testing::internal::CaptureStderr();
    const std::intptr_t sample = DialogBox(u"Sample", owner, &SampleProc);
    // Inner ignores its Cancel button: it is ended all the same.
    const std::intptr_t inner = DialogBox(
        u"Inner", owner, [](Window*, std::uint32_t, std::uintptr_t, std::intptr_t) { return std::intptr_t{0}; });
    const int chosen = TrackPopupMenu(menu, track_flag::ReturnCommand, {50, 50}, owner);
    const std::string said = testing::internal::GetCapturedStderr();
    DestroyMenu(menu);

    EXPECT_EQ(sample, kIdCancel);
    EXPECT_EQ(inner, kIdCancel);
    // Zero stands for no choice; the only item has id 4, so the two cannot be confused.
    EXPECT_EQ(chosen, 0);
    // The messages name the captions, Essai and Dedans, not the template names Sample and Inner.
    EXPECT_NE(said.find("dialog \"Essai\": cancelled"), std::string::npos) << said;
    EXPECT_NE(said.find("dialog \"Dedans\": cancelled"), std::string::npos) << said;
    EXPECT_NE(said.find("menu dismissed"), std::string::npos) << said;
    EXPECT_TRUE(IsEnabled(owner));
    EXPECT_EQ(GetTopLevelWindows().size(), 1u);

    // A script still drives its dialog.
    ScriptDialog(u"Sample", {[](DialogDriver& d) { d.Press(key::Return); }});
    EXPECT_EQ(DialogBox(u"Sample", owner, &SampleProc), 42);
}

TEST_F(DialogTest, TabMovesTheFocusAndTemplatesUseDialogUnits)
{
    ScriptDialog(u"Sample",
                 {
                     [](DialogDriver& d) {
                         EXPECT_EQ(GetFocus(), d.Item(kEdit)); // the first control takes the focus
                         d.Press(key::Tab);
                     },
                     [](DialogDriver& d) {
                         EXPECT_EQ(GetFocus(), d.Item(kList));
                         const Rect units = DialogUnitsToPixels({0, 0, 4, 8});
                         // The OK button is 50 units wide. The width of 4 units is measured and
                         // scaled, so the check holds whatever a unit comes to: if 4 units were 8
                         // pixels, the button would be 8 * 50 / 4 = 100.
                         EXPECT_EQ(GetClientRect(d.Item(kIdOk)).Width(), units.Width() * 50 / 4);
                         // The script has to end the dialog itself, or it would run dry and
                         // DialogBox would throw.
                         d.Press(key::Escape);
                     },
                 });
    EXPECT_EQ(DialogBox(u"Sample", owner, &SampleProc), kIdCancel);
}

TEST_F(DialogTest, EnterInAMultiLineEditPressesTheDefaultButtonUntilItWantsReturn)
{
    DialogTemplate t;
    t.width = 120;
    t.height = 60;
    t.controls = {
        {control_class::Edit, u"", kEdit, 4, 4, 100, 30, style::TabStop | style::Border | edit_style::MultiLine},
        {control_class::Button, u"OK", kIdOk, 4, 40, 40, 14, style::TabStop | button_style::DefPushButton},
    };
    RegisterDialogTemplate(u"Text", t);
    // Serves both runs. The owner's user data is the switch: only when it is 1 does the edit ask
    // for Return. The result is the length of the text, which shows whether a line break was
    // typed.
    auto proc = [](Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
        if (kind == Message::InitDialog && GetUserData(GetOwner(dialog)) == 1)
            SetEditWantReturn(GetDialogItem(dialog, kEdit), true);
        if (kind == Message::Command && CommandId(w) == kIdOk)
            EndDialog(dialog, GetWindowText(GetDialogItem(dialog, kEdit)).size());
        return 0;
    };
    ScriptDialog(u"Text",
                 {[](DialogDriver& d) { d.Type(kEdit, u"ab"); }, [](DialogDriver& d) { d.Press(key::Return); }});
    EXPECT_EQ(DialogBox(u"Text", owner, proc), 2); // Enter ended the dialog, no line break typed
    SetUserData(owner, 1);
    // Return no longer ends the dialog here, so a third step clicks OK.
    ScriptDialog(u"Text",
                 {[](DialogDriver& d) { d.Type(kEdit, u"ab"); }, [](DialogDriver& d) { d.Press(key::Return); },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    EXPECT_EQ(DialogBox(u"Text", owner, proc), 4); // "ab" and a CR LF
}

TEST_F(DialogTest, LabelsAndGroupFramesLetPressesThroughToTheDialogWhileANotifyingStaticTakesThem)
{
    constexpr int kFrame = 201, kLabel = 202, kNotifying = 203;
    DialogTemplate t;
    t.caption = u"Cadres";
    t.width = 160;
    t.height = 100;
    t.controls = {
        {control_class::Button, u"Groupe", kFrame, 5, 5, 150, 90, button_style::GroupBox},
        {control_class::Static, u"", kLabel, 10, 15, 60, 30, static_style::OwnerDraw},
        {control_class::Static, u"", kNotifying, 80, 15, 60, 30, static_style::Notify},
        {control_class::Button, u"OK", kIdOk, 10, 70, 40, 14, style::TabStop},
    };
    RegisterDialogTemplate(u"Frames", t);
    struct Press {
        std::vector<Point> atDialog;
        int notified = 0;
    } press;
    // Takes a point in the item's own coordinates and injects a press and release at that place on
    // the screen, leaving it to the window system to decide which window receives them.
    auto pressAt = [](Window* item, Point at) {
        const Point screen = ClientToScreen(item, at);
        InjectMouseButton(MouseButton::Left, true, screen);
        InjectMouseButton(MouseButton::Left, false, screen);
    };
    ScriptDialog(u"Frames",
                 {[&](DialogDriver& d) {
                      pressAt(d.Item(kLabel), {4, 5});
                      pressAt(d.Item(kFrame), {1, 30}); // the frame's own area beside the statics
                      pressAt(d.Item(kNotifying), {4, 5});
                  },
                  [&](DialogDriver& d) {
                      const Point label = ScreenToClient(d.Dialog(), ClientToScreen(d.Item(kLabel), {4, 5}));
                      // Two presses reach the dialog, through the label and the frame; the third
                      // stays with the notifying static. The assertion also guards the index
                      // below.
                      ASSERT_EQ(press.atDialog.size(), 2u);
                      EXPECT_EQ(press.atDialog[0], label);
                      EXPECT_EQ(press.notified, 1);
                      d.Click(kIdOk);
                  }});
    DialogBox(u"Frames", owner,
              [&press](Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
                  if (kind == Message::LButtonDown)
                      press.atDialog.push_back(ParamPoint(l));
                  if (kind == Message::Command && CommandId(w) == kNotifying && CommandCode(w) == notify::StaticClicked)
                      ++press.notified;
                  if (kind == Message::Command && CommandId(w) == kIdOk)
                      EndDialog(dialog, kIdOk);
                  return 0;
              });
}

// A dialog asked for without an owner belongs to the window the user works in: it holds that window
// back, opens whole on the work area (the screen less a panel) however far its template places it,
// and comes back in front with the keys when the window it holds back is pressed (after the window
// manager raised that window).
TEST_F(DialogTest, ADialogWithoutOwnerHoldsTheActiveWindowBackOpensOnTheWorkAreaAndComesBackOnAPress)
{
    const Rect area{60, 0, GetScreenSize().width, GetScreenSize().height - 100}; // panels left and below
    SetWorkArea(area);
    DialogTemplate far = SampleTemplate();
    // Drops the centring SampleTemplate asks for, so that x and y place the dialog, far off to the
    // left and below, the two sides where the panels are.
    far.style = 0;
    far.x = -4000;
    far.y = 4000;
    RegisterDialogTemplate(u"Far", far);
    Window* keys = Child(owner, 1, 10, 10, 50, 20, style::TabStop);
    SetFocus(keys);
    // The dialog is opened with a null owner and should adopt the active window, so this must hold
    // beforehand.
    ASSERT_EQ(GetActiveWindow(), owner);
    Window* shown = nullptr;
    ScriptDialog(
        u"Far",
        {[&](DialogDriver& d) {
             shown = d.Dialog();
             BringToTop(owner);
             // The point lies inside the keys control, which covers 10 to 60 across and 10 to 30
             // down, so that control would get the press if its window were not held back.
             InjectMouseButton(MouseButton::Left, true, {20, 20});
             InjectMouseButton(MouseButton::Left, false, {20, 20});
             InjectKey('X', true);
             InjectKey('X', false);
         },
         [&](DialogDriver& d) {
             EXPECT_FALSE(IsEnabled(owner));
             EXPECT_EQ(GetOwner(d.Dialog()), owner);
             EXPECT_EQ(GetTopLevelWindows().back(), d.Dialog()) << "in front again";
             EXPECT_EQ(GetTopLevel(GetFocus()), d.Dialog()) << "with the keys";
             // The X key without Shift types a small x, and it lands in the dialog's first
             // control.
             EXPECT_EQ(GetDialogItemText(d.Dialog(), kEdit), u"x");
             const Rect r = GetWindowRect(d.Dialog());
             EXPECT_TRUE(r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom)
                 << r.left << "," << r.top << " " << r.right << "," << r.bottom;
             d.Click(kIdOk);
         }});
    EXPECT_EQ(DialogBox(u"Far", nullptr, &SampleProc), 42);
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(ui_test::CountOf(keys, Message::LButtonDown) + ui_test::CountOf(keys, Message::Char), 0)
        << "the window held back took neither the press nor the key";
    EXPECT_TRUE(IsEnabled(owner));
    EXPECT_EQ(GetFocus(), keys);
}

// The keys are a menu's while it is open: the arrows pass over separators and greyed items, Return
// chooses and its character reaches no window, Escape closes a submenu, then the menu.
TEST_F(DialogTest, TheKeysChooseInAMenuAndTypeNothingInTheWindowBelow)
{
    Window* keys = Child(owner, 1, 10, 10, 50, 20, style::TabStop);
    Menu* menu = CreatePopupMenu();
    AppendMenuItem(menu, 1, u"Un");
    AppendMenuSeparator(menu);
    AppendMenuItem(menu, 2, u"Deux", menu_flag::Grayed);
    AppendMenuItem(menu, 3, u"Trois");
    Menu* more = CreatePopupMenu();
    AppendMenuItem(more, 41, u"Quatre-un");
    AppendSubmenu(menu, more, u"Quatre");
    struct Case {
        std::vector<std::uint32_t> pressed;
        int chosen;
    };
    // The selectable entries are Un, Trois and Quatre. Down twice goes from Un past the separator
    // and greyed Deux to Trois; Up from nothing starts at the last entry, Quatre, where Right
    // opens the submenu with its first item ready for Return. Escape there closes the submenu
    // only, so the next Up moves to Trois.
    for (const Case& c :
         {Case{{key::Down, key::Return}, 1}, Case{{key::Down, key::Down, key::Return}, 3},
          Case{{key::Up, key::Up, key::Return}, 3}, Case{{key::Up, key::Right, key::Return}, 41},
          Case{{key::Up, key::Right, key::Escape, key::Up, key::Return}, 3}, Case{{key::Down, key::Escape}, 0}}) {
        SetFocus(keys);
        bool sent = false;
        // TrackPopupMenu does not return until the menu closes, so the keys are injected from
        // inside its loop, all on the first call; later calls return false.
        PushIdleDriver([&] {
            if (sent)
                return false;
            for (const std::uint32_t k : c.pressed) {
                InjectKey(k, true);
                InjectKey(k, false);
            }
            return sent = true;
        });
        EXPECT_EQ(TrackPopupMenu(menu, track_flag::ReturnCommand, {50, 50}, owner), c.chosen);
        // The driver refers to locals of this turn of the loop, so it is removed before they go.
        PopIdleDriver();
        // Delivers anything still queued, so a stray character from Return would show in the count
        // after the loop.
        Drain();
        EXPECT_EQ(GetFocus(), keys);
    }
    EXPECT_EQ(ui_test::CountOf(keys, Message::KeyDown) + ui_test::CountOf(keys, Message::Char), 0);
    DestroyMenu(menu);
}

} // namespace
