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

class ControlsTest : public ui_test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        parent = TopLevel(0, 0, 400, 300);
    }
    Window* Control(std::u16string_view cls, std::uint32_t extra, int id, Rect r = {10, 10, 110, 34})
    {
        return Make(cls, style::Child | style::Visible | style::TabStop | extra, r, parent, id);
    }
    // Commands the parent got from a control, as (id, code).
    std::vector<std::pair<int, std::uint32_t>> Commands()
    {
        std::vector<std::pair<int, std::uint32_t>> found;
        for (const auto& r : Log())
            if (r.window == parent && r.kind == Message::Command) found.push_back({CommandId(r.wparam), CommandCode(r.wparam)});
        return found;
    }
    void ClickAt(Window* w, Point client)
    {
        const Point s = ClientToScreen(w, client);
        InjectMouseMove(s);
        InjectMouseButton(MouseButton::Left, true, s);
        InjectMouseButton(MouseButton::Left, false, s);
        Drain();
    }
    Window* parent = nullptr;
};

TEST_F(ControlsTest, ButtonsNotifyUserClicksButNotChecksFromCode)
{
    Window* push = Control(control_class::Button, button_style::PushButton, 1);
    Window* box = Control(control_class::Button, button_style::AutoCheckBox, 2, {10, 40, 110, 60});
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
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, std::uint32_t>>{{1, notify::Clicked}, {2, notify::Clicked}, {4, notify::Clicked}}));
    EXPECT_EQ(GetButtonCheck(box), 0);
    EXPECT_EQ(GetButtonCheck(r1), 0);
    EXPECT_EQ(GetButtonCheck(r2), 1);
    // A press that leaves the button before the release is no click.
    Log().clear();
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
    SetWindowText(edit, u"ab");
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, std::uint32_t>>{{5, notify::EditChange}}));
    SetFocus(edit);
    SetEditSelection(edit, -1, -1);
    InjectText(u"cdef");
    Drain();
    EXPECT_EQ(GetWindowText(edit), u"abcd");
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
    EXPECT_EQ(GetWindowText(memo), u"one\r\ntwo");
    EXPECT_EQ(GetEditLineCount(memo), 2);
}

TEST_F(ControlsTest, ListAndComboSelectionsFromCodeAreSilentUserChoicesNotify)
{
    Window* list = Control(control_class::ListBox, list_box_style::Notify | list_box_style::Sort, 7, {10, 10, 150, 100});
    Window* combo = Control(control_class::ComboBox, combo_style::DropDownList, 8, {160, 10, 300, 200});
    for (auto text : {u"pear", u"Apple", u"fig"}) {
        ListAddString(list, text);
        ComboAddString(combo, text);
    }
    EXPECT_EQ(ListGetText(list, 0), u"Apple");
    EXPECT_EQ(ComboGetText(combo, 2), u"fig"); // not sorted
    EXPECT_LT(GetWindowRect(combo).Height(), 40); // one line high when closed
    Drain();
    Log().clear();
    ListSetCurSel(list, 1);
    ComboSetCurSel(combo, 1);
    EXPECT_EQ(GetWindowText(combo), u"Apple");
    Drain();
    EXPECT_TRUE(Commands().empty());
    ClickAt(list, {5, ListGetItemHeight(list) * 2 + 2});
    EXPECT_EQ(ListGetCurSel(list), 2);
    ComboChooseItem(combo, 2);
    Drain();
    EXPECT_EQ(GetWindowText(combo), u"fig");
    EXPECT_FALSE(ComboIsDropped(combo));
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, std::uint32_t>>{{7, notify::ListSelChange}, {8, notify::ComboDropDown},
                                                                      {8, notify::ComboSelEndOk}, {8, notify::ComboCloseUp},
                                                                      {8, notify::ComboSelChange}}));
    // Opening by a click and choosing in the open list.
    Log().clear();
    ClickAt(combo, {5, 5});
    ASSERT_TRUE(ComboIsDropped(combo));
    Window* drop = ComboDropWindow(combo);
    ClickAt(drop, {5, 2});
    EXPECT_FALSE(IsWindow(drop));
    EXPECT_EQ(ComboGetCurSel(combo), 0);
}

TEST_F(ControlsTest, ControlsPaintIntoTheComposedWindow)
{
    Window* push = Control(control_class::Button, button_style::DefPushButton, 1, {10, 10, 110, 40});
    SetWindowText(push, u"OK");
    Drain();
    auto image = ComposeWindow(parent);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->PixelAt(10, 10), Rgb(0, 0, 0)); // the default button's black frame
    bool text = false;
    for (int y = 12; y < 38; ++y)
        for (int x = 12; x < 108; ++x) text = text || image->PixelAt(x, y) == Rgb(0, 0, 0);
    EXPECT_TRUE(text);
}

} // namespace
