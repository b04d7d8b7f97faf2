/*
 * Exercises the controls of platform/ui through injected input, messages sent directly and calls
 * from code, then checks their state, what their parent heard and the pixels painted. Injected
 * input is only queued and takes effect when Drain pumps it or a modal loop takes it. The
 * recording window procedures share one Log, which tests clear just before the action they
 * measure. Popup menus run their own loop inside TrackPopupMenu, so they are steered by a scripted
 * choice or an idle driver set up beforehand. Delays and double clicks follow the fixture's clock,
 * which tests advance by hand.
 */
#include "ui_fixture.h"

#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/list_box.h"
#include "platform/ui/paint.h"

using namespace platform;
using ui_test::Log;

namespace {

// The parent's messages end up in Log, which lets Commands and NotifyCodes tell what a control
// reported to it. Several blocks further down use this same fixture.
class ControlsTest : public ui_test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        parent = TopLevel(0, 0, 400, 300);
    }
    // Makes a visible child of parent. Creation may leave messages behind, so tests that count
    // notifications call Drain and clear Log after it.
    Window* Control(std::u16string_view cls, std::uint32_t extra, int id, Rect r = {10, 10, 110, 34})
    {
        return Make(cls, style::Child | style::Visible | style::TabStop | extra, r, parent, id);
    }
    // Commands the parent got from a control, as (id, code).
    std::vector<std::pair<int, std::uint32_t>> Commands()
    {
        // The id and the code travel packed together in wparam. Other messages and other windows
        // are passed over, and the order of arrival is kept.
        std::vector<std::pair<int, std::uint32_t>> found;
        for (const auto& r : Log())
            if (r.window == parent && r.kind == Message::Command)
                found.push_back({CommandId(r.wparam), CommandCode(r.wparam)});
        return found;
    }
    void ClickAt(Window* w, Point client)
    {
        // Pumps before returning, so the result can be read at once. For a click that a menu's
        // loop has to take, InjectClick is used alone.
        InjectClick(ClientToScreen(w, client));
        Drain();
    }
    // A left click at the screen point, the pointer moved there first; nothing pumped (a menu's
    // own loop takes it).
    static void InjectClick(Point screen)
    {
        InjectMouseMove(screen);
        InjectMouseButton(MouseButton::Left, true, screen);
        InjectMouseButton(MouseButton::Left, false, screen);
    }
    Window* parent = nullptr;
};

TEST_F(ControlsTest, ButtonsNotifyUserClicksButNotChecksFromCode)
{
    Window* push = Control(control_class::Button, button_style::PushButton, 1);
    Window* box = Control(control_class::Button, button_style::AutoCheckBox, 2, {10, 40, 110, 60});
    // Group starts a new set of radio buttons, and the next one without it joins the set; this is
    // why clicking r2 clears r1 further down.
    Window* r1 = Control(control_class::Button, button_style::AutoRadioButton | style::Group, 3, {10, 70, 110, 90});
    Window* r2 = Control(control_class::Button, button_style::AutoRadioButton, 4, {10, 100, 110, 120});
    Drain();
    Log().clear();
    SetButtonCheck(box, 1);
    SetButtonCheck(r1, 1);
    Drain();
    EXPECT_TRUE(Commands().empty());
    ClickAt(push, {5, 5});
    ClickAt(box, {5, 5});
    ClickAt(r2, {5, 5});
    EXPECT_EQ(
        Commands(),
        (std::vector<std::pair<int, std::uint32_t>>{{1, notify::Clicked}, {2, notify::Clicked}, {4, notify::Clicked}}));
    // Checked from code before, so the user's click turns it off again.
    EXPECT_EQ(GetButtonCheck(box), 0);
    EXPECT_EQ(GetButtonCheck(r1), 0);
    EXPECT_EQ(GetButtonCheck(r2), 1);
    // A press that leaves the button before the release is no click.
    Log().clear();
    // The button is 100 wide, so moving 300 to the right puts the release well outside it.
    const Point s = ClientToScreen(push, {5, 5});
    InjectMouseButton(MouseButton::Left, true, s);
    InjectMouseMove({s.x + 300, s.y});
    InjectMouseButton(MouseButton::Left, false, {s.x + 300, s.y});
    Drain();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ControlsTest, EditNotifiesTypingAndSetTextAndKeepsItsCap)
{
    Window* edit = Control(control_class::Edit, 0, 5);
    SetEditLimit(edit, 4);
    Drain();
    Log().clear();
    // Setting the text from code does tell the parent, unlike setting a check from code. The
    // command is there without a Drain, so it was sent directly and not queued.
    SetWindowText(edit, u"ab");
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, std::uint32_t>>{{5, notify::EditChange}}));
    SetFocus(edit);
    // Leaves nothing selected and the caret at the end, so typing appends to "ab". The limit of 4
    // lets c and d in and drops e and f.
    SetEditSelection(edit, -1, -1);
    InjectText(u"cdef");
    Drain();
    EXPECT_EQ(GetWindowText(edit), u"abcd");
    // Back makes "abc", Left puts the caret before c and X goes in there: "abXc", again at the
    // limit of 4.
    InjectKey(key::Back, true);
    InjectKey(key::Left, true);
    InjectText(u"X");
    Drain();
    EXPECT_EQ(GetWindowText(edit), u"abXc");
    SetEditReadOnly(edit, true);
    InjectText(u"Z");
    Drain();
    EXPECT_EQ(GetWindowText(edit), u"abXc");
    // Enter makes a line only in a multi-line edit.
    Window* memo = Control(control_class::Edit, edit_style::MultiLine | edit_style::WantReturn, 6, {10, 40, 200, 120});
    SetFocus(memo);
    InjectText(u"one\rtwo");
    Drain();
    // The single carriage return typed is stored as a pair with a line feed, which counts as one
    // line break.
    EXPECT_EQ(GetWindowText(memo), u"one\r\ntwo");
    EXPECT_EQ(GetEditLineCount(memo), 2);
}

// A click puts the caret where it lands; Ctrl+A, a double and a triple click take the whole text,
// which what is typed then replaces, in a combo box's field as in an edit. Ctrl+A counts even when
// the Control release is already queued behind the A: a key is handled with the keys held when it
// was pressed.
TEST_F(ControlsTest, CtrlAAndDoubleAndTripleClicksTakeAFieldWholeForTypingToReplaceIt)
{
    Window* edit = Control(control_class::Edit, 0, 5, {10, 10, 210, 34});
    Window* combo = Control(control_class::ComboBox, combo_style::DropDown, 6, {10, 50, 210, 150});
    // The two ways differ in when the A is handled: with Control still down, or with the releases
    // already waiting in the queue.
    enum class CtrlA { No, HandledWhileHeld, QueuedWithItsReleases };
    // The text is "0.000" to begin with, so an 8 typed at the caret past its end gives "0.0008",
    // and one typed over the whole selection gives "8".
    struct Case {
        const char* how;
        int clicks;
        CtrlA ctrlA;
        std::u16string typed;
    } cases[] = {{"a click", 1, CtrlA::No, u"0.0008"},
                 {"a double click", 2, CtrlA::No, u"8"},
                 {"a triple click", 3, CtrlA::No, u"8"},
                 {"a click then Ctrl+A", 1, CtrlA::HandledWhileHeld, u"8"},
                 {"a click then Ctrl+A with its releases at once", 1, CtrlA::QueuedWithItsReleases, u"8"}};
    // The combo box's field is an edit window of its own, so both go through the same cases.
    for (Window* field : {edit, ComboEditWindow(combo)})
        for (const Case& c : cases) {
            SetWindowText(field, u"0.000");
            // The clock stands still between these clicks and they land on the same point, so they
            // count as a double or triple click.
            for (int i = 0; i < c.clicks; ++i)
                ClickAt(field, {120, 8}); // past the text
            if (c.ctrlA != CtrlA::No) {
                InjectKey(key::Control, true);
                InjectKey('A', true);
                if (c.ctrlA == CtrlA::HandledWhileHeld)
                    Drain();
                InjectKey('A', false);
                InjectKey(key::Control, false);
            }
            InjectText(u"8");
            Drain();
            EXPECT_EQ(GetWindowText(field), c.typed) << c.how;
            clock.Advance(std::chrono::milliseconds(1000)); // the next case's first click starts a row of its own
        }
}

// A field given the keys with its whole text selected, as a dialog gives them to its first field:
// the first click in it keeps the selection, for what is typed to replace the text; the next one puts
// the caret where it lands.
TEST_F(ControlsTest, TheFirstClickInAFieldSelectedWholeOnFocusKeepsTheSelection)
{
    Window* edit = Control(control_class::Edit, 0, 5, {10, 10, 210, 34});
    const struct {
        int clicks;
        std::u16string typed;
    } cases[] = {{0, u"8"}, {1, u"8"}, {2, u"0.0008"}};
    for (const auto& c : cases) {
        SetWindowText(edit, u"0.000");
        // The focus is taken away and given back so that each case starts with a fresh focus;
        // otherwise the clicks of the case before would still count.
        SetFocus(nullptr);
        SetFocus(edit);
        // From 0 to -1 selects the whole text.
        SetEditSelection(edit, 0, -1);
        for (int i = 0; i < c.clicks; ++i) {
            ClickAt(edit, {120, 8});                        // past the text
            clock.Advance(std::chrono::milliseconds(1000)); // no double click
        }
        InjectText(u"8");
        Drain();
        EXPECT_EQ(GetWindowText(edit), c.typed) << c.clicks << " clicks";
    }
}

TEST_F(ControlsTest, ListAndComboSelectionsFromCodeAreSilentUserChoicesNotify)
{
    // Sort puts the list in the order Apple, fig, pear, while the combo box keeps pear, Apple,
    // fig. The same index therefore means different texts in the two.
    Window* list =
        Control(control_class::ListBox, list_box_style::Notify | list_box_style::Sort, 7, {10, 10, 150, 100});
    Window* combo = Control(control_class::ComboBox, combo_style::DropDownList, 8, {160, 10, 300, 200});
    for (auto text : {u"pear", u"Apple", u"fig"}) {
        ListAddString(list, text);
        ComboAddString(combo, text);
    }
    EXPECT_EQ(ListGetText(list, 0), u"Apple");
    EXPECT_EQ(ComboGetText(combo, 2), u"fig");    // not sorted
    // The combo box is created 190 high, which does not become the height of its closed field.
    EXPECT_LT(GetWindowRect(combo).Height(), 40); // one line high when closed
    Drain();
    Log().clear();
    // A selection made from code changes what is shown but tells the parent nothing.
    ListSetCurSel(list, 1);
    ComboSetCurSel(combo, 1);
    EXPECT_EQ(GetWindowText(combo), u"Apple");
    Drain();
    EXPECT_TRUE(Commands().empty());
    // Two pixels into the third row, so row 2 is chosen.
    ClickAt(list, {5, ListGetItemHeight(list) * 2 + 2});
    EXPECT_EQ(ListGetCurSel(list), 2);
    // Acts as a user would: the list opens, the choice is accepted, the list closes, and the
    // change of selection is told last.
    ComboChooseItem(combo, 2);
    Drain();
    EXPECT_EQ(GetWindowText(combo), u"fig");
    EXPECT_FALSE(ComboIsDropped(combo));
    EXPECT_EQ(Commands(),
              (std::vector<std::pair<int, std::uint32_t>>{{7, notify::ListSelChange},
                                                          {8, notify::ComboDropDown},
                                                          {8, notify::ComboSelEndOk},
                                                          {8, notify::ComboCloseUp},
                                                          {8, notify::ComboSelChange}}));
    // Opening by a click and choosing in the open list.
    Log().clear();
    ClickAt(combo, {5, 5});
    ASSERT_TRUE(ComboIsDropped(combo));
    // Fetched while the list is open, because choosing an item destroys this window, as the
    // IsWindow check below shows.
    Window* drop = ComboDropWindow(combo);
    ClickAt(drop, {5, 2});
    EXPECT_FALSE(IsWindow(drop));
    EXPECT_EQ(ComboGetCurSel(combo), 0);
}

TEST_F(ControlsTest, ListAndComboKeepTheCurrentItemAndItsDataOnItsItemAsItemsComeAndGo)
{
    // List boxes and combo boxes offer matching functions, so a table of function pointers lets
    // one sequence check both. A new operation to be checked needs a member here and an entry in
    // both rows of the table.
    struct Box {
        const char* what;
        Window* window;
        int (*add)(Window*, std::u16string_view);
        int (*insert)(Window*, int, std::u16string_view);
        bool (*remove)(Window*, int);
        void (*reset)(Window*);
        int (*count)(Window*);
        std::u16string (*text)(Window*, int);
        void (*setData)(Window*, int, std::uintptr_t);
        std::uintptr_t (*data)(Window*, int);
        void (*select)(Window*, int);
        int (*current)(Window*);
    };
    const Box boxes[] = {
        {"list", Control(control_class::ListBox, 0, 7, {10, 10, 150, 100}), ListAddString, ListInsertString,
         ListDeleteString, ListResetContent, ListGetCount, ListGetText, ListSetItemData, ListGetItemData, ListSetCurSel,
         ListGetCurSel},
        {"combo", Control(control_class::ComboBox, combo_style::DropDownList, 8, {160, 10, 300, 200}), ComboAddString,
         ComboInsertString, ComboDeleteString, ComboResetContent, ComboGetCount, ComboGetText, ComboSetItemData,
         ComboGetItemData, ComboSetCurSel, ComboGetCurSel},
    };
    for (const Box& box : boxes) {
        Window* w = box.window;
        for (auto text : {u"a", u"b", u"c"})
            box.add(w, text);
        // Starts from a, b, c with c current and carrying 42. Inserting z moves c to 3, the
        // refused insert changes nothing, d goes in at 4, and removing a brings c back to 2 with
        // its data.
        box.setData(w, 2, 42);
        box.select(w, 2);
        EXPECT_EQ(box.insert(w, 0, u"z"), 0) << box.what;
        EXPECT_EQ(box.insert(w, 9, u"y"), -1) << box.what << ": past the end";
        EXPECT_EQ(box.add(w, u"d"), 4) << box.what;
        EXPECT_TRUE(box.remove(w, 1)) << box.what;
        EXPECT_FALSE(box.remove(w, 9)) << box.what;
        EXPECT_EQ(box.current(w), 2) << box.what;
        EXPECT_EQ(box.text(w, 2), u"c") << box.what;
        EXPECT_EQ(box.data(w, 2), 42u) << box.what;
        EXPECT_EQ(box.count(w), 4) << box.what;
        // Removing the current item leaves none current; the selection does not pass to a
        // neighbour.
        EXPECT_TRUE(box.remove(w, 2)) << box.what;
        EXPECT_EQ(box.current(w), -1) << box.what << ": the current item removed";
        // Selects a row again so that the reset has a current item to clear.
        box.select(w, 0);
        box.reset(w);
        EXPECT_EQ(box.count(w), 0) << box.what;
        EXPECT_EQ(box.current(w), -1) << box.what;
        // Asking for the text of a row that does not exist gives an empty string.
        EXPECT_EQ(box.text(w, 0), u"") << box.what;
    }
    // The closed combo shows the current item's text, and nothing once it is gone.
    Window* combo = boxes[1].window;
    ComboAddString(combo, u"kiwi");
    ComboSetCurSel(combo, 0);
    EXPECT_EQ(GetWindowText(combo), u"kiwi");
    ComboDeleteString(combo, 0);
    EXPECT_EQ(GetWindowText(combo), u"");
}

TEST_F(ControlsTest, AListOfSeveralTogglesRowsWithControlSelectsRangesWithShiftAndShowsThemSelected)
{
    // Kept as a variable because the pixel checks below work out the rows' places from it.
    const Rect box{10, 10, 150, 200};
    Window* list = Control(control_class::ListBox, list_box_style::Notify | list_box_style::ExtendedSel, 7, box);
    // Holds the same texts as the first list, and click uses the first list's row height for both.
    Window* single = Control(control_class::ListBox, list_box_style::Notify, 8, {160, 10, 300, 200});
    for (auto text : {u"a", u"b", u"c", u"d", u"e", u"f"}) {
        ListAddString(list, text);
        ListAddString(single, text);
    }
    const int height = ListGetItemHeight(list);
    // The keys go down before the click and ClickAt pumps, so the click is handled with them held.
    // Their releases stay queued until the next Drain.
    const auto click = [&](Window* w, int row, std::vector<std::uint32_t> keys) {
        for (std::uint32_t k : keys)
            InjectKey(k, true);
        ClickAt(w, {5, row * height + height / 2});
        for (std::uint32_t k : keys)
            InjectKey(k, false);
    };
    // Rows painted in the selection colour, seen right of their text.
    const auto shownSelected = [&] {
        // Painting happens while pumping, so the picture is taken after a Drain. The point read is
        // 4 in from the right edge at half a row's height: for row 2 with rows 16 high, x = 146
        // and y = 10 + 32 + 8 = 50. Without a picture the result is empty.
        Drain();
        auto image = ComposeWindow(parent);
        std::vector<int> rows;
        for (int row = 0; row < ListGetCount(list) && image; ++row)
            if (image->PixelAt(box.right - 4, box.top + row * height + height / 2) == Rgb(0, 120, 215))
                rows.push_back(row);
        return rows;
    };
    struct Step {
        const char* what;
        int row;
        std::vector<std::uint32_t> keys;
        std::vector<int> selected;
    };
    // Shift replaces what was selected and leaves the start of the range where it was: after
    // Control on row 3, Shift on 5 gives 3 to 5, and Shift on 2 gives 2 to 3. Control moves the
    // start even when it takes the row away, so Shift on 0 then gives 0 to 3.
    const Step steps[] = {
        {"a plain click selects one row", 1, {}, {1}},
        {"Control adds a row", 3, {key::Control}, {1, 3}},
        {"Shift selects from the last clicked row", 5, {key::Shift}, {3, 4, 5}},
        {"Shift again: from the same row, the other way", 2, {key::Shift}, {2, 3}},
        {"Control takes a selected row away", 3, {key::Control}, {2}},
        {"Shift from the row Control clicked last", 0, {key::Shift}, {0, 1, 2, 3}},
        {"a plain click again: one row", 4, {}, {4}},
    };
    for (const Step& step : steps) {
        Log().clear();
        click(list, step.row, step.keys);
        EXPECT_EQ(ListGetSelItems(list), step.selected) << step.what;
        EXPECT_EQ(shownSelected(), step.selected) << step.what;
        // The current row is the one clicked last, even in the step where Control has just
        // unselected it.
        EXPECT_EQ(ListGetCurSel(list), step.row) << step.what;
        // One notification for a click, however many rows changed.
        EXPECT_EQ(Commands(), (std::vector<std::pair<int, std::uint32_t>>{{7, notify::ListSelChange}})) << step.what;
    }
    // Shift with an arrow key extends from the last clicked row; code selects one row.
    SetFocus(list);
    // The last plain click was on row 4, so Down with Shift held extends the selection to 4 and 5.
    InjectKey(key::Shift, true);
    InjectKey(key::Down, true);
    InjectKey(key::Down, false);
    Drain();
    InjectKey(key::Shift, false);
    EXPECT_EQ(ListGetSelItems(list), (std::vector<int>{4, 5}));
    // Rows inserted or removed above keep the selection on its items, and the range's start.
    ListInsertString(list, 0, u"z");
    // The rows are now z, a, c, d, e, f: the insert moved e and f to 5 and 6, and removing b moved
    // them back to 4 and 5.
    ListDeleteString(list, 2);
    EXPECT_EQ(ListGetSelItems(list), (std::vector<int>{4, 5}));
    click(list, 3, {key::Shift});
    EXPECT_EQ(ListGetSelItems(list), (std::vector<int>{3, 4})) << "the range still starts at \"e\"";
    // A selection from code drops the others, even in a list that allows several.
    ListSetCurSel(list, 1);
    EXPECT_EQ(ListGetSelItems(list), (std::vector<int>{1}));

    // A list for one row ignores Control and Shift.
    click(single, 1, {});
    click(single, 3, {key::Control});
    click(single, 5, {key::Shift});
    // Had Control or Shift counted here, rows 1 or 3 would still be selected.
    EXPECT_EQ(ListGetSelItems(single), (std::vector<int>{5}));
    EXPECT_EQ(ListGetCurSel(single), 5);
}

TEST_F(ControlsTest, AnEmptyEditShowsItsHintInGreyUntilFocusedOrFilled)
{
    Window* edit = Control(control_class::Edit, 0, 5, {10, 10, 210, 34});
    // Somewhere else for the focus to go, since the hint shows only while the edit is without it.
    Window* other = Control(control_class::Edit, 0, 6, {10, 50, 210, 74});
    SetEditEmptyHint(edit, u"Titre");
    // Counts the pixels of the hint's exact grey within the edit's rectangle, in the parent's
    // coordinates. Without a picture the count is 0, so the checks for more than 0 also show that
    // one was made.
    const auto greyPixels = [&] {
        Drain();
        auto image = ComposeWindow(parent);
        int count = 0;
        for (int y = 10; y < 34; ++y)
            for (int x = 10; x < 210; ++x)
                count += image && image->PixelAt(x, y) == Rgb(109, 109, 109);
        return count;
    };
    SetFocus(other);
    EXPECT_GT(greyPixels(), 0) << "empty, without the focus";
    SetFocus(edit);
    EXPECT_EQ(greyPixels(), 0) << "focused: the hint makes room for typing";
    SetFocus(other);
    SetWindowText(edit, u"ab");
    EXPECT_EQ(greyPixels(), 0) << "a text hides it";
    EXPECT_EQ(GetWindowText(edit), u"ab") << "the hint is never the edit's text";
    // Emptying the edit brings the hint back, because the other edit still has the focus.
    SetWindowText(edit, u"");
    EXPECT_GT(greyPixels(), 0);
    EXPECT_EQ(GetWindowText(edit), u"");
}

TEST_F(ControlsTest, ControlsPaintIntoTheComposedWindow)
{
    Window* push = Control(control_class::Button, button_style::DefPushButton, 1, {10, 10, 110, 40});
    SetWindowText(push, u"OK");
    Drain();
    auto image = ComposeWindow(parent);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->PixelAt(10, 10), Rgb(0, 0, 0)); // the default button's black frame
    // The search stays two pixels inside the button on each side, so the black frame is left out
    // and a black pixel found here belongs to the caption.
    bool text = false;
    for (int y = 12; y < 38; ++y)
        for (int x = 12; x < 108; ++x)
            text = text || image->PixelAt(x, y) == Rgb(0, 0, 0);
    EXPECT_TRUE(text);
}

} // namespace

#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/track_bar.h"
#include "platform/ui/tree_view.h"

#include <chrono>

namespace {

// Notify codes the parent got, in order.
std::vector<std::uint32_t> NotifyCodes(Window* parent)
{
    // Takes the window as a parameter because some tests use an owner of their own; it works for
    // owners whose procedure passes its messages on to the recording one.
    std::vector<std::uint32_t> codes;
    for (const auto& r : Log())
        if (r.window == parent && r.kind == Message::Notify)
            codes.push_back(r.notifyCode);
    return codes;
}

TEST_F(ControlsTest, ListViewAsksAndTellsStateChangesFromCodeAndFromClicks)
{
    Window* view = Control(control_class::ListView, list_view_style::Report, 9, {10, 10, 300, 200});
    ListViewSetExStyle(view, list_view_ex_style::CheckBoxes | list_view_ex_style::FullRowSelect);
    ListViewInsertColumn(view, 0, u"Nom", 100);
    ListViewInsertColumn(view, 1, u"Valeur", 80, true);
    // ListViewInsertItem answers the new row's index, which the outer call uses to fill column 1.
    // The rows carry 100, 101 and 102 as data, which the sort below goes by.
    for (int i = 0; i < 3; ++i)
        ListViewSetItemText(view, ListViewInsertItem(view, i, u"row", 100 + i), 1, u"v");
    Drain();
    Log().clear();
    // Here a change made from code is told, unlike in a list box: the parent is asked first and
    // told once it is done.
    ASSERT_TRUE(ListViewSetItemState(view, 1, list_view_state::Checked, list_view_state::Checked));
    EXPECT_EQ(NotifyCodes(parent),
              (std::vector<std::uint32_t>{list_view_notify::ItemChanging, list_view_notify::ItemChanged}));
    EXPECT_EQ(ListViewGetItemState(view, 1, list_view_state::Checked), list_view_state::Checked);
    // A click on the check box ticks it; a click on a row makes it the selected one.
    Log().clear();
    // The column -1 asks for the rectangle of the whole row, whose top already lies below the
    // header.
    const Rect row0 = ListViewCellRect(view, 0, -1);
    ClickAt(view, {5, row0.top + row0.Height() / 2});
    EXPECT_EQ(ListViewGetItemState(view, 0, list_view_state::Checked), list_view_state::Checked);
    // The columns are 100 and 80 wide, so x = 150 falls in column 1. FullRowSelect lets a click
    // there select the row.
    ClickAt(view, {150, ListViewCellRect(view, 2, 1).top + 2});
    EXPECT_EQ(ListViewSelectedItem(view), 2);
    EXPECT_EQ(ListViewHitTest(view, {150, ListViewCellRect(view, 2, 1).top + 2}).subItem, 1);
    // Sorting by data and header clicks.
    ListViewSort(view, [](std::uintptr_t a, std::uintptr_t b) { return static_cast<int>(b) - static_cast<int>(a); });
    // The comparison puts larger data first, so 102, inserted last, is now in row 0.
    EXPECT_EQ(ListViewGetItemData(view, 0), 102u);
    Log().clear();
    // This point lies in the header above column 1.
    ClickAt(view, {120, 5});
    ASSERT_EQ(NotifyCodes(parent).size(), 1u);
    EXPECT_EQ(NotifyCodes(parent)[0], list_view_notify::ColumnClick);
    // A picture at the right of a title, centred in the header's height, until it is removed.
    auto picture = Bitmap::CreateCompatible(8, 8);
    // The canvas is a temporary, gone at the end of the statement, so it no longer holds the
    // bitmap when the header draws it.
    Canvas(CanvasKind::Memory, picture).FillRect({0, 0, 8, 8}, Brush::SolidColor(Rgb(200, 0, 0)));
    ListViewSetColumnBitmap(view, 1, picture);
    Drain();
    const int middle = ListViewHeaderHeight(view) / 2;
    // The title ends at 100 + 80 = 180 and the picture stops 4 short of it, so its 8 columns run
    // from 168 to 175; the two checks read the last and the first.
    EXPECT_EQ(GetWindowSurface(view)->PixelAt(100 + 80 - 4 - 1, middle), Rgb(200, 0, 0));
    EXPECT_EQ(GetWindowSurface(view)->PixelAt(100 + 80 - 4 - 8, middle), Rgb(200, 0, 0));
    ListViewSetColumnBitmap(view, 1, nullptr);
    Drain();
    EXPECT_NE(GetWindowSurface(view)->PixelAt(100 + 80 - 4 - 1, middle), Rgb(200, 0, 0));
}

// A list box and a list view of 20 rows: the navigation keys move the selection alike in both, and
// the scroll messages move the first row shown, kept within the rows.
TEST_F(ControlsTest, ListBoxesAndListViewsStepAndScrollAlike)
{
    Window* list = Control(control_class::ListBox, 0, 7, {10, 10, 150, 100});
    Window* view = Control(control_class::ListView, list_view_style::Report, 9, {160, 10, 390, 100});
    ListViewInsertColumn(view, 0, u"Nom", 100);
    constexpr int kRows = 20;
    for (int i = 0; i < kRows; ++i) {
        ListAddString(list, u"row");
        ListViewInsertItem(view, i, u"row");
    }
    // Its top is the height taken by the header, which is subtracted below when counting the rows
    // that fit in the view.
    const Rect firstRow = ListViewCellRect(view, 0, -1);
    // What differs between the two controls: how many whole rows fit and which functions read the
    // selection and the first row shown.
    struct Side {
        const char* name;
        Window* window;
        int page; // rows shown
        int (*selected)(Window*);
        int (*top)(Window*);
    };
    const Side sides[] = {
        {"list box", list, GetClientRect(list).Height() / ListGetItemHeight(list), &ListGetCurSel, &ListGetTopIndex},
        {"list view", view, (GetClientRect(view).Height() - firstRow.top) / firstRow.Height(), &ListViewSelectedItem,
         &ListViewTopIndex},
    };
    // The code goes in the low 16 bits and the position in the bits above, so position 5 adds 5 <<
    // 16 = 327680 to the code.
    const auto scroll = [](ScrollCode code, int position = 0) {
        return static_cast<std::uintptr_t>(code) | (static_cast<std::uintptr_t>(position) << 16);
    };
    for (const Side& side : sides) {
        const int page = side.page;
        // The expected numbers below hold only for a page between 2 and 7: at 7, kRows - 2 * page
        // is still 6, above the start.
        ASSERT_GT(page, 1) << side.name;
        ASSERT_LT(page, 8) << side.name;
        // With a page of 5 the rows are 0, 1, 6, 19, 19, 14, 13, 13, 0, 0. Paging past an end
        // stops at the last row, and Up at row 0 stays there.
        const struct {
            std::uint32_t key;
            int row;
        } steps[] = {
            {key::Down, 0}, // from no selection
            {key::Down, 1},
            {key::PageDown, 1 + page},
            {key::End, kRows - 1},
            {key::PageDown, kRows - 1},
            {key::PageUp, kRows - 1 - page},
            {key::Up, kRows - 2 - page},
            {key::Left, kRows - 2 - page}, // not a step
            {key::Home, 0},
            {key::Up, 0},
        };
        for (const auto& step : steps) {
            // Sent straight to the control, so neither focus nor a Drain is needed.
            SendMessage(side.window, Message::KeyDown, step.key, 0);
            EXPECT_EQ(side.selected(side.window), step.row) << side.name << ", key " << step.key;
        }
        // The first line starts from top row 0, where Home left it. With a page of 5 the tops are
        // 1, 6, 5, 4, 15, 10, 10, 1, 0: tracking to 30 stops at 15, the last top that still fills
        // the page.
        const struct {
            std::uintptr_t wparam;
            int top;
        } scrolls[] = {
            {scroll(ScrollCode::LineDown), 1},
            {scroll(ScrollCode::PageDown), 1 + page},
            {scroll(ScrollCode::ThumbPosition, 5), 5},
            {scroll(ScrollCode::LineUp), 4},
            {scroll(ScrollCode::ThumbTrack, 30), kRows - page},
            {scroll(ScrollCode::PageUp), kRows - 2 * page},
            {scroll(ScrollCode::EndScroll), kRows - 2 * page},
            {scroll(ScrollCode::ThumbPosition, 1), 1},
            {scroll(ScrollCode::PageUp), 0},
        };
        for (const auto& s : scrolls) {
            SendMessage(side.window, Message::VScroll, s.wparam, 0);
            EXPECT_EQ(side.top(side.window), s.top) << side.name << ", scroll " << (s.wparam & 0xFFFF);
        }
    }
}

// Held in a function static because a window procedure is a plain function with no access to the
// fixture. The test empties it before use.
std::vector<DrawItemInfo>& DrawnItems()
{
    static std::vector<DrawItemInfo> drawn;
    return drawn;
}

std::intptr_t NoteDrawItem(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    // The structure is copied, so the checks can read it after the call that delivered it has
    // ended.
    if (kind == Message::DrawItem)
        DrawnItems().push_back(*reinterpret_cast<const DrawItemInfo*>(lp));
    return ui_test::RecordingProc(w, kind, wp, lp);
}

// Owner-drawn list boxes and list views hand each row shown to their owner with its state and data.
TEST_F(ControlsTest, OwnerDrawnRowsAreDrawnByTheOwner)
{
    RegisterWindowClass({u"ItemDrawer", &NoteDrawItem});
    Window* owner = Make(u"ItemDrawer", style::Visible, {0, 0, 400, 300});
    Window* list = Make(control_class::ListBox, style::Child | style::Visible | list_box_style::OwnerDrawFixed,
                        {10, 10, 150, 100}, owner, 7);
    Window* view = Make(control_class::ListView,
                        style::Child | style::Visible | list_view_style::Report | list_view_style::OwnerDrawFixed,
                        {160, 10, 390, 100}, owner, 9);
    ListViewInsertColumn(view, 0, u"Nom", 100);
    for (int i = 0; i < 3; ++i) {
        // The data differ between the controls, 10 to 12 in the list box and 100 to 102 in the
        // list view, so a row handed over for the wrong control would show.
        ListSetItemData(list, ListAddString(list, u"row"), 10 + i);
        ListViewInsertItem(view, i, u"row", 100 + i);
    }
    ListSetCurSel(list, 1);
    ListViewSetItemState(view, 1, list_view_state::Selected, list_view_state::Selected);
    // Emptied after the selections are made and before the Drain that paints, so exactly one
    // drawing per row is expected.
    DrawnItems().clear();
    Drain();

    const int height = ListGetItemHeight(list);
    const struct {
        Window* control;
        ControlType type;
        int id;
        std::uintptr_t firstData;
    } controls[] = {{list, ControlType::ListBox, 7, 10}, {view, ControlType::ListView, 9, 100}};
    for (const auto& control : controls) {
        std::vector<DrawItemInfo> drawn;
        // Both controls report to the same owner and so to the same vector; their entries are
        // separated here, in drawing order.
        for (const DrawItemInfo& info : DrawnItems())
            if (info.control == control.control)
                drawn.push_back(info);
        ASSERT_EQ(drawn.size(), 3u) << control.id;
        for (int i = 0; i < 3; ++i) {
            const DrawItemInfo& info = drawn[static_cast<size_t>(i)];
            EXPECT_EQ(info.type, control.type);
            EXPECT_EQ(info.controlId, control.id);
            EXPECT_EQ(info.itemId, i);
            EXPECT_EQ(info.state, i == 1 ? item_state::Selected : 0u) << control.id << ", row " << i;
            EXPECT_EQ(info.itemData, control.firstData + static_cast<std::uintptr_t>(i));
            // A list box has no function here for a row's rectangle, so it is worked out: with
            // rows 16 high, row 2 spans 32 to 48 over the client width.
            const Rect row = control.control == view ? ListViewCellRect(view, i, -1)
                                                     : Rect{0, i * height, GetClientRect(list).right, (i + 1) * height};
            EXPECT_EQ(info.rect, row) << control.id << ", row " << i;
        }
    }
}

// Answers 1 to refuse the selection of an item whose data is 666. That notification returns early
// and does not reach Log; the rest is recorded. The kind is tested first because lp is a
// notification only for Notify.
std::intptr_t RefuseSelection(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == Message::Notify && reinterpret_cast<NotifyHeader*>(lp)->code == tree_view_notify::SelChanging) {
        auto* n = reinterpret_cast<TreeViewNotify*>(lp);
        if (n->data == 666)
            return 1;
    }
    return ui_test::RecordingProc(w, kind, wp, lp);
}

TEST_F(ControlsTest, TreeSelectionFromCodeNotifiesAndCanBeRefused)
{
    RegisterWindowClass({u"SelectionRefuser", &RefuseSelection});
    Window* owner = Make(u"SelectionRefuser", style::Visible, {0, 0, 300, 300});
    Window* tree = Make(control_class::TreeView,
                        style::Child | style::Visible | tree_view_style::HasButtons | tree_view_style::LinesAtRoot,
                        {0, 0, 200, 200}, owner, 3);
    TreeItem* a = TreeInsertItem(tree, nullptr, TreeInsert::Last, u"a");
    TreeItem* b = TreeInsertItem(tree, a, TreeInsert::Last, u"b", 7);
    // Inserted First, so it comes before b although it was added later.
    TreeItem* c = TreeInsertItem(tree, a, TreeInsert::First, u"c", 666);
    EXPECT_EQ(TreeGetChild(tree, a), c);
    EXPECT_EQ(TreeGetLevel(tree, b), 1);
    Log().clear();
    EXPECT_TRUE(TreeSelectItem(tree, b));
    EXPECT_TRUE(TreeIsExpanded(tree, a)); // selecting shows the item
    EXPECT_EQ(NotifyCodes(owner),
              (std::vector<std::uint32_t>{tree_view_notify::SelChanging, tree_view_notify::SelChanged}));
    // The owner's refusal makes the call answer false and leaves the former selection in place.
    EXPECT_FALSE(TreeSelectItem(tree, c));
    EXPECT_EQ(TreeGetSelection(tree), b);
    // Hit testing: the button of a, the label of b.
    const Rect labelB = TreeGetItemRect(tree, b, true);
    EXPECT_EQ(TreeHitTest(tree, {labelB.left + 2, labelB.top + 2}).part, TreeHitPart::Label);
    EXPECT_EQ(TreeHitTest(tree, {labelB.left + 2, labelB.top + 2}).item, b);
    const Rect rowA = TreeGetItemRect(tree, a, false);
    EXPECT_EQ(TreeHitTest(tree, {10, rowA.top + 2}).part, TreeHitPart::Button);
    // Label editing ends with Enter and asks the owner, which here takes any text.
    Window* edit = TreeEditLabel(tree, b);
    ASSERT_TRUE(edit);
    SetWindowText(edit, u"renamed");
    InjectKey(key::Return, true);
    Drain();
    EXPECT_EQ(TreeGetEditWindow(tree), nullptr);
    EXPECT_EQ(TreeGetItemText(tree, b), u"b"); // the recording procedure answered 0: refused
    // Deleting a takes its children with it. The tree then answers an empty text for b, whose
    // pointer no longer names an item.
    EXPECT_TRUE(TreeDeleteItem(tree, a));
    EXPECT_EQ(TreeGetRoot(tree), nullptr);
    EXPECT_EQ(TreeGetItemText(tree, b), u"");
}

// The owner of a dragging tree: items with data 1 refuse to be dragged, items with data 2 take
// any dragged item; every drop is written down as (dragged, target).
std::vector<std::pair<TreeItem*, TreeItem*>>& Drops()
{
    // Static for the same reason as DrawnItems, so it has to be cleared at the start of the test.
    static std::vector<std::pair<TreeItem*, TreeItem*>> drops;
    return drops;
}

// The answers have opposite senses: 1 to BeginDrag refuses the drag, while 1 to DragOver accepts
// the target. In BeginDrag the data is that of the dragged item, in DragOver that of the item
// under the pointer. These three notifications are not recorded in Log.
std::intptr_t DragOwner(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == Message::Notify) {
        const auto* n = reinterpret_cast<TreeViewNotify*>(lp);
        switch (n->header.code) {
        case tree_view_notify::BeginDrag:
            return n->data == 1 ? 1 : 0;
        case tree_view_notify::DragOver:
            return n->data == 2 ? 1 : 0;
        case tree_view_notify::DragDrop:
            Drops().push_back({n->oldItem, n->item});
            return 0;
        default:
            break;
        }
    }
    return ui_test::RecordingProc(w, kind, wp, lp);
}

TEST_F(ControlsTest, TreeItemsAreDraggedOntoTheItemsTheOwnerAccepts)
{
    RegisterWindowClass({u"DragOwner", &DragOwner});
    Drops().clear();
    Window* owner = Make(u"DragOwner", style::Visible, {0, 0, 300, 300});
    Window* tree = Make(control_class::TreeView,
                        style::Child | style::Visible | tree_view_style::LinesAtRoot | tree_view_style::DragAuto,
                        {0, 0, 200, 200}, owner, 3);
    TreeItem* group = TreeInsertItem(tree, nullptr, TreeInsert::Last, u"group", 2);
    TreeItem* plain = TreeInsertItem(tree, nullptr, TreeInsert::Last, u"plain", 0);
    TreeItem* pinned = TreeInsertItem(tree, nullptr, TreeInsert::Last, u"pinned", 1);
    TreeItem* moved = TreeInsertItem(tree, nullptr, TreeInsert::Last, u"moved", 0);
    // A point just inside the item's label, packed the way mouse messages carry it.
    const auto at = [&](TreeItem* item) {
        const Rect r = TreeGetItemRect(tree, item, true);
        return PackPoint(r.left + 3, r.top + 4);
    };
    // A whole gesture sent as messages: press on from, move over the items in turn, then release
    // over the last one, or Escape for another end. The list must not be empty, as the release
    // takes its last item.
    const auto drag = [&](TreeItem* from, std::initializer_list<TreeItem*> over, std::uint32_t end) {
        SendMessage(tree, Message::LButtonDown, mouse_keys::Left, at(from));
        for (TreeItem* item : over)
            SendMessage(tree, Message::MouseMove, mouse_keys::Left, at(item));
        if (end == Message::LButtonUp)
            SendMessage(tree, Message::LButtonUp, 0, at(*(over.end() - 1)));
        else
            SendMessage(tree, Message::KeyDown, key::Escape, 0);
    };

    // Over a refusing item nothing is lit; over the accepting one it is, and the drop is told.
    SendMessage(tree, Message::LButtonDown, mouse_keys::Left, at(moved));
    SendMessage(tree, Message::MouseMove, mouse_keys::Left, at(plain));
    EXPECT_EQ(TreeGetDragItem(tree), moved);
    // The tree holds the mouse capture while dragging and has given it up after the drop.
    EXPECT_EQ(GetCapture(), tree);
    EXPECT_EQ(TreeGetDropHighlight(tree), nullptr);
    SendMessage(tree, Message::MouseMove, mouse_keys::Left, at(group));
    EXPECT_EQ(TreeGetDropHighlight(tree), group);
    SendMessage(tree, Message::LButtonUp, 0, at(group));
    EXPECT_EQ(Drops(), (std::vector<std::pair<TreeItem*, TreeItem*>>{{moved, group}}));
    EXPECT_EQ(TreeGetDragItem(tree), nullptr);
    EXPECT_EQ(TreeGetDropHighlight(tree), nullptr);
    EXPECT_NE(GetCapture(), tree);

    // No drop: released over a refusing item, cancelled by Escape, a refused start, a plain click.
    drag(moved, {group, plain}, Message::LButtonUp);
    drag(moved, {group}, Message::KeyDown);
    // Escape ended the drag with the button still down; the release that follows over an accepting
    // item must not drop either.
    SendMessage(tree, Message::LButtonUp, 0, at(group));
    drag(pinned, {group}, Message::LButtonUp);
    SendMessage(tree, Message::LButtonDown, mouse_keys::Left, at(moved));
    SendMessage(tree, Message::LButtonUp, 0, at(moved));
    // Still the one drop from the first gesture.
    EXPECT_EQ(Drops().size(), 1u);
    EXPECT_EQ(TreeGetSelection(tree), moved) << "a press still selects";
    // A press released where the tree did not hear it drags nothing afterwards.
    SendMessage(tree, Message::LButtonDown, mouse_keys::Left, at(moved));
    // A move reported without the left button tells the tree that the press is over, so the next
    // move with the button down starts nothing.
    SendMessage(tree, Message::MouseMove, 0, at(plain));
    SendMessage(tree, Message::MouseMove, mouse_keys::Left, at(group));
    EXPECT_EQ(TreeGetDragItem(tree), nullptr);

    // A tree without DragAuto never drags.
    SetStyle(tree, GetStyle(tree) & ~tree_view_style::DragAuto);
    drag(moved, {group}, Message::LButtonUp);
    EXPECT_EQ(Drops().size(), 1u);
}

TEST_F(ControlsTest, AnItemWithChildrenToComeExpandsAndItsOwnerFillsIt)
{
    Window* owner = Make(u"Recorder", style::Visible, {0, 0, 300, 300});
    Window* tree = Make(control_class::TreeView,
                        style::Child | style::Visible | tree_view_style::HasButtons | tree_view_style::LinesAtRoot,
                        {0, 0, 200, 200}, owner, 3);
    TreeItem* leaf = TreeInsertItem(tree, nullptr, TreeInsert::Last, u"leaf");
    // An item without children cannot be expanded until it is said to have some to come.
    EXPECT_FALSE(TreeExpand(tree, leaf, true));
    TreeSetItemHasChildren(tree, leaf, true);
    const Rect row = TreeGetItemRect(tree, leaf, false);
    // The promise of children is enough for the button to appear.
    EXPECT_EQ(TreeHitTest(tree, {10, row.top + 2}).part, TreeHitPart::Button);
    Log().clear();
    // The item counts as expanded although the owner added no child. Both expansion notifications
    // come before the one for the click.
    SendMessage(tree, Message::LButtonDown, mouse_keys::Left, PackPoint(10, row.top + 2));
    EXPECT_TRUE(TreeIsExpanded(tree, leaf));
    EXPECT_EQ(NotifyCodes(owner),
              (std::vector<std::uint32_t>{tree_view_notify::ItemExpanding, tree_view_notify::ItemExpanded,
                                          tree_view_notify::Click}));
}

TEST_F(ControlsTest, AScriptedPopupChoiceArrivesAsACommandToItsOwner)
{
    Menu* menu = CreatePopupMenu();
    Menu* snaps = CreatePopupMenu();
    AppendMenuItem(snaps, 1102, u"Endpoint");
    AppendMenuItem(menu, 1, u"Exit");
    AppendMenuSeparator(menu);
    AppendMenuItem(menu, 4, u"Close", menu_flag::Checked);
    AppendMenuItem(menu, 5, u"Greyed", menu_flag::Grayed);
    // The submenu now belongs to menu: destroying menu at the end of the test empties snaps as
    // well, so it is not destroyed separately.
    ASSERT_TRUE(AppendSubmenu(menu, snaps, u"Snap Overrides"));
    Drain();
    Log().clear();
    // The choice has to be queued before TrackPopupMenu, which does not return until one is made.
    ScriptMenuChoice(4);
    // Without ReturnCommand the call answers 1 for success, and the chosen id reaches the parent
    // as a command.
    EXPECT_EQ(TrackPopupMenu(menu, track_flag::LeftButton, {50, 50}, parent), 1);
    Drain();
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, std::uint32_t>>{{4, 0}}));
    ScriptMenuChoice(1102);
    // With ReturnCommand the id itself comes back, here from an item inside the submenu.
    EXPECT_EQ(TrackPopupMenu(menu, track_flag::ReturnCommand | track_flag::NoNotify, {50, 50}, parent), 1102);
    // A scripted 0 stands for closing the menu with nothing chosen.
    ScriptMenuChoice(0);
    EXPECT_EQ(TrackPopupMenu(menu, track_flag::ReturnCommand, {50, 50}, parent), 0);
    // A greyed item cannot be chosen, so the script does not satisfy the menu and the call throws.
    ScriptMenuChoice(5);
    EXPECT_THROW(TrackPopupMenu(menu, track_flag::ReturnCommand, {50, 50}, parent), NoInputError);
    EXPECT_THROW(TrackPopupMenu(menu, track_flag::ReturnCommand, {50, 50}, parent), NoInputError); // nothing scripted
    EXPECT_EQ(TrackedMenuWindow(), nullptr);
    // With the pointer: a click on the third row chooses it.
    Log().clear();
    // The popup exists only while TrackPopupMenu runs, so the click comes from a driver called
    // from within its loop. It answers false until the window is on the screen and true once it
    // has put input in the queue.
    PushIdleDriver([&] {
        Window* popup = TrackedMenuWindow();
        if (!popup || IsShownOnScreen(popup) == false)
            return false;
        const Rect r = GetWindowRect(popup);
        // A row is 6 higher than the text and the separator takes 7. With text 13 high a row is
        // 19, and the click lands 19 + 7 + 9 = 35 below the top, inside "Close".
        const int row = GetWindowCanvas(popup)->GetTextMetrics().height + 6;
        InjectClick({r.left + 20, r.top + row + 7 + row / 2}); // below "Exit" and the separator
        return true;
    });
    EXPECT_EQ(TrackPopupMenu(menu, track_flag::ReturnCommand, {50, 50}, parent), 4);
    // Removed so that loops run later are not driven by it.
    PopIdleDriver();
    DestroyMenu(menu);
    EXPECT_EQ(MenuItemCount(snaps), 0);
}

// A shortcut after a tab is drawn against the row's right edge, nothing drawn for the tab itself.
TEST_F(ControlsTest, AMenuItemsShortcutStandsRightAligned)
{
    Menu* menu = CreatePopupMenu();
    AppendMenuItem(menu, 1, u"Zoom étendu\tCtrl+E");
    AppendMenuItem(menu, 2, u"Effacer\tSuppr");
    const std::u16string label = u"Zoom étendu", shortcut = u"Ctrl+E";
    // The measures are taken inside the driver and checked after the menu has closed. The counts
    // start at -1 so that both ink checks fail if the driver did not get to measure.
    int inkBetween = -1, inkAtRight = -1, width = 0, labelWidth = 0, shortcutWidth = 0;
    PushIdleDriver([&] {
        Window* popup = TrackedMenuWindow();
        if (!popup || IsShownOnScreen(popup) == false)
            return false;
        const auto canvas = GetWindowCanvas(popup);
        labelWidth = canvas->TextExtent(label).width;
        shortcutWidth = canvas->TextExtent(shortcut).width;
        const int rowHeight = canvas->GetTextMetrics().height + 6;
        const auto image = ComposeWindow(popup);
        width = GetClientRect(popup).Width();
        // Drawn pixels in the first row between two columns: those unlike the row's left margin.
        const auto ink = [&](int from, int to) {
            int count = 0;
            for (int y = 1; y < rowHeight - 1 && image; ++y)
                for (int x = from; x < to; ++x)
                    count += image->PixelAt(x, y) != image->PixelAt(4, rowHeight / 2);
            return count;
        };
        // The label starts at 20 and the shortcut ends 16 before the right edge; 2 pixels are
        // spared on both sides of the gap. With a label of 70, a shortcut of 40 and a width of
        // 160, the gap is 92 to 102 and the shortcut 104 to 144.
        inkBetween = ink(20 + labelWidth + 2, width - 16 - shortcutWidth - 2);
        inkAtRight = ink(width - 16 - shortcutWidth, width - 16);
        const Rect r = GetWindowRect(popup);
        InjectClick({r.left + 20, r.top + rowHeight + rowHeight / 2}); // the second item
        return true;
    });
    EXPECT_EQ(TrackPopupMenu(menu, track_flag::ReturnCommand, {50, 50}, parent), 2);
    PopIdleDriver();
    DestroyMenu(menu);
    // 44 is the 20 before the label and the 16 after the shortcut, plus at least 8 between them.
    EXPECT_GE(width, labelWidth + shortcutWidth + 44) << "room for both";
    EXPECT_EQ(inkBetween, 0) << "no box for the tab";
    EXPECT_GT(inkAtRight, 10) << "the shortcut against the right edge";
}

// In the screen's bottom-right corner a menu opens above and left of the pointer, its submenu left of
// it, a drop-down list above its field and a tip above the pointer: each whole on the screen.
TEST_F(ControlsTest, PopupsInTheScreensCornerTurnBackToStayWholeOnIt)
{
    const Size screen = GetScreenSize();
    const auto onScreen = [&](Window* w) {
        const Rect r = GetWindowRect(w);
        return r.left >= 0 && r.top >= 0 && r.right <= screen.width && r.bottom <= screen.height;
    };
    Menu* menu = CreatePopupMenu();
    Menu* snaps = CreatePopupMenu();
    AppendMenuItem(snaps, 11, u"Extrémité");
    AppendMenuItem(snaps, 12, u"Milieu");
    AppendMenuItem(menu, 1, u"Zoom étendu");
    ASSERT_TRUE(AppendSubmenu(menu, snaps, u"Accrochages"));
    const Point pointer{screen.width - 5, screen.height - 5};
    // Filled in by the driver; whether they are still empty also tells it which stage it has
    // reached.
    Rect list, sublist, row;
    // Called again and again while the menu is open. The first time it notes the menu's place and
    // sends Down and Right to open the submenu; later it looks for a second popup and presses
    // Return in it, which chooses the first item, 11.
    PushIdleDriver([&] {
        Window* popup = TrackedMenuWindow();
        if (!popup || !IsShownOnScreen(popup))
            return false;
        if (list.IsEmpty()) { // the submenu's row chosen with the arrow, opened with Right
            list = GetWindowRect(popup);
            row = TrackedMenuItemRect(1);
            EXPECT_TRUE(onScreen(popup));
            for (std::uint32_t k : {key::Down, key::Right}) {
                InjectKey(k, true);
                InjectKey(k, false);
            }
            return true;
        }
        // TrackedMenuWindow gives the first menu, so the submenu is looked for among the top-level
        // windows by its class name.
        for (Window* top : GetTopLevelWindows())
            if (top != popup && GetClassName(top) == u"MenuPopup" && IsShownOnScreen(top) && sublist.IsEmpty()) {
                sublist = GetWindowRect(top);
                EXPECT_TRUE(onScreen(top));
                InjectKey(key::Return, true);
                InjectKey(key::Return, false);
                return true;
            }
        return false;
    });
    // FromKeyboard matters to the driver: it counts on one Down reaching the second row.
    EXPECT_EQ(TrackPopupMenu(menu, track_flag::ReturnCommand | track_flag::FromKeyboard, pointer, parent), 11);
    PopIdleDriver();
    DestroyMenu(menu);
    EXPECT_EQ(list.right, pointer.x) << "left of the pointer";
    EXPECT_EQ(list.bottom, pointer.y) << "above the pointer";
    EXPECT_EQ(sublist.right, list.left) << "the submenu left of its menu";
    EXPECT_EQ(sublist.bottom, row.bottom) << "ending at its row's bottom";

    // This window fills the corner, 300 wide and 60 high. The combo box starts 10 below its top,
    // which leaves under 50 for the field and a list beneath it.
    Window* low = TopLevel(screen.width - 300, screen.height - 60, 300, 60);
    Window* combo = Make(control_class::ComboBox, style::Child | style::Visible | combo_style::DropDownList,
                         {10, 10, 150, 300}, low, 9);
    for (auto text : {u"Lambert 93", u"CC46", u"WGS84"})
        ComboAddString(combo, text);
    ComboShowDropDown(combo, true);
    ASSERT_TRUE(ComboIsDropped(combo));
    EXPECT_TRUE(onScreen(ComboDropWindow(combo)));
    EXPECT_EQ(GetWindowRect(ComboDropWindow(combo)).bottom, GetWindowRect(combo).top) << "above its field";
    ComboShowDropDown(combo, false);

    Window* tip = CreateToolTip(low);
    ToolTipAddTool(tip, low, 0, GetClientRect(low), u"Accrochages aux objets", false);
    ToolTipSetDelay(tip, 500);
    // The move is pumped before the clock advances, so the delay counts from the moment the tool
    // saw the pointer; the second Drain lets the tip appear.
    InjectMouseMove(pointer);
    Drain();
    clock.Advance(std::chrono::milliseconds(500));
    Drain();
    ASSERT_EQ(ToolTipShownText(tip), u"Accrochages aux objets");
    EXPECT_TRUE(onScreen(tip));
    EXPECT_EQ(GetWindowRect(tip).bottom, pointer.y) << "above the pointer";
}

TEST_F(ControlsTest, TooltipAsksItsWindowForTheTextAfterTheDelay)
{
    // This owner answers the request for a text by writing it into the notification. It passes
    // everything to DefaultWindowProc and records nothing in Log.
    RegisterWindowClass(
        {u"TipOwner", [](Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp) -> std::intptr_t {
             if (kind == Message::Notify && reinterpret_cast<NotifyHeader*>(lp)->code == tooltip_notify::NeedText)
                 reinterpret_cast<ToolTipNotify*>(lp)->text = u"Using SHIFT for selection";
             return DefaultWindowProc(w, kind, wp, lp);
         }});
    Window* owner = Make(u"TipOwner", style::Visible, {0, 0, 200, 100});
    Window* tip = CreateToolTip(owner);
    // Added with an empty text and true as last argument, so the text comes from the owner; the
    // tool in the corner test gives its own text and false.
    ToolTipAddTool(tip, owner, 0, {0, 0, 100, 100}, u"", true);
    ToolTipSetDelay(tip, 500);
    InjectMouseMove({50, 50});
    Drain();
    EXPECT_EQ(ToolTipShownText(tip), u"");
    clock.Advance(std::chrono::milliseconds(500));
    Drain();
    EXPECT_EQ(ToolTipShownText(tip), u"Using SHIFT for selection");
    EXPECT_TRUE(IsShownOnScreen(tip));
    EXPECT_EQ(WindowFromPoint({50, 66}), owner); // the tip lets the pointer through
    // The tool spans 0 to 100, so x = 150 is outside it and the tip goes at once, without a delay.
    InjectMouseMove({150, 50});
    Drain();
    EXPECT_EQ(ToolTipShownText(tip), u"");

    // A press hides the tip, which stays hidden while the pointer stays on the tool.
    InjectMouseMove({50, 50});
    clock.Advance(std::chrono::milliseconds(500));
    Drain();
    ASSERT_EQ(ToolTipShownText(tip), u"Using SHIFT for selection");
    InjectMouseButton(MouseButton::Left, true, {50, 50});
    InjectMouseButton(MouseButton::Left, false, {50, 50});
    Drain();
    EXPECT_EQ(ToolTipShownText(tip), u"");
    // Moving within the tool does not start the delay again after a press.
    InjectMouseMove({60, 50});
    clock.Advance(std::chrono::milliseconds(500));
    Drain();
    EXPECT_EQ(ToolTipShownText(tip), u"") << "not again on the tool pressed";
    InjectMouseMove({150, 50});
    // Pumped between the two moves so that leaving the tool is handled before the return; the
    // return then starts a new delay.
    Drain();
    InjectMouseMove({50, 50});
    Drain();
    clock.Advance(std::chrono::milliseconds(500));
    Drain();
    EXPECT_EQ(ToolTipShownText(tip), u"Using SHIFT for selection") << "again once the pointer came back";
}

TEST_F(ControlsTest, TabsAndTrackBarsNotifyTheUsersChoicesOnly)
{
    Window* tabs = Control(control_class::TabControl, 0, 11, {0, 0, 300, 200});
    TabInsertItem(tabs, 0, u"Accrochage");
    TabInsertItem(tabs, 1, u"Polaire");
    Window* bar = Control(control_class::TrackBar, 0, 12, {0, 210, 200, 240});
    TrackBarSetRange(bar, 0, 10);
    Drain();
    Log().clear();
    // Choices made from code stay silent in both controls, in contrast to TabChooseItem and
    // TrackBarDragTo, which act as the user does.
    TabSetCurSel(tabs, 1);
    TrackBarSetPos(bar, 4);
    Drain();
    EXPECT_TRUE(NotifyCodes(parent).empty());
    EXPECT_TRUE(TabChooseItem(tabs, 0));
    EXPECT_EQ(NotifyCodes(parent), (std::vector<std::uint32_t>{tab_notify::SelChanging, tab_notify::SelChange}));
    TrackBarDragTo(bar, 7);
    // Looks for the position in the last ThumbPosition message: the code sits in the low 16 bits
    // of wparam, the position above them. It stays -1 if none was sent.
    int last = -1;
    for (const auto& r : Log())
        if (r.kind == Message::HScroll && static_cast<ScrollCode>(r.wparam & 0xFFFF) == ScrollCode::ThumbPosition)
            last = static_cast<int>(r.wparam >> 16);
    EXPECT_EQ(last, 7);
    EXPECT_EQ(TrackBarGetPos(bar), 7);
}

} // namespace

#include "platform/ui/progress_bar.h"
#include "platform/ui/status_bar.h"

namespace {

TEST_F(ControlsTest, HistoryEditScrollsToItsEnd)
{
    // Thirty lines that end in a break and one without make 31, numbered 0 to 30.
    Window* history = Control(control_class::Edit, edit_style::MultiLine | edit_style::ReadOnly, 20, {0, 0, 200, 60});
    std::u16string text;
    for (int i = 0; i < 30; ++i)
        text += u"Commande:\r\n";
    text += u"Fin";
    SetWindowText(history, text);
    EXPECT_EQ(GetEditLineCount(history), 31);
    ScrollEditLines(history, 32000);
    EXPECT_EQ(GetEditFirstVisibleLine(history), 30);
    ScrollEditLines(history, -100);
    EXPECT_EQ(GetEditFirstVisibleLine(history), 0);
    // To its end with the box full: the last line at the bottom, the lines before it above.
    const int visible = GetEditVisibleLineCount(history);
    // Outside these bounds the next check would prove little: the box must hold more than one line
    // and fewer than the whole text.
    ASSERT_GT(visible, 1);
    ASSERT_LT(visible, 31);
    ScrollEditToEnd(history);
    // Unlike the large step above, this keeps the box full: with 4 lines visible the first one is
    // 27.
    EXPECT_EQ(GetEditFirstVisibleLine(history), 31 - visible);
    SetWindowText(history, u"Commande:\r\nFin");
    ScrollEditToEnd(history);
    EXPECT_EQ(GetEditFirstVisibleLine(history), 0) << "fewer lines than the box holds";
}

TEST_F(ControlsTest, StatusBarPartsAndProgressSteps)
{
    // The size given here is of no account, as StatusBarFit then lays the bar along the bottom of
    // its parent.
    Window* status = Control(control_class::StatusBar, 0, 30, {0, 0, 10, 10});
    StatusBarFit(status);
    EXPECT_EQ(GetWindowRect(status).Height(), kStatusBarHeight);
    // Both edges are turned into screen coordinates, since each client point is relative to its
    // own window.
    EXPECT_EQ(ClientToScreen(status, {0, 0}).y + kStatusBarHeight,
              ClientToScreen(parent, {0, GetClientRect(parent).bottom}).y);
    // The numbers are the right edges of the parts, and -1 runs the last one to the end of the
    // bar. Part 1 thus covers 200 to 350.
    StatusBarSetParts(status, {200, 350, -1});
    StatusBarSetText(status, 0, u"X: 12.5 Y: 3");
    EXPECT_EQ(StatusBarGetText(status, 0), u"X: 12.5 Y: 3");
    EXPECT_EQ(StatusBarPartRect(status, 2).right, GetClientRect(status).right);
    EXPECT_EQ(StatusBarPartRect(status, 1).left, 200);

    Window* gauge = Control(control_class::ProgressBar, 0, 31, {0, 40, 200, 56});
    ProgressSetRange(gauge, 0, 50);
    ProgressSetStep(gauge, 20);
    // The steps answer 0, 20 and 40 in turn. The third goes from 40 to 60, which is 10 past the
    // end of 50, so the gauge ends up at 10.
    EXPECT_EQ(ProgressStep(gauge), 0);
    ProgressStep(gauge);
    EXPECT_EQ(ProgressStep(gauge), 40);   // answers the position before the step
    EXPECT_EQ(ProgressGetPos(gauge), 10); // past the end it wraps to the start
    // Setting a position does not wrap: 99 is held at the end, 50, and the call answers the
    // position before it.
    EXPECT_EQ(ProgressSetPos(gauge, 99), 10);
    EXPECT_EQ(ProgressGetPos(gauge), 50);
}

} // namespace
