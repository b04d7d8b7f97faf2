// The pop-up touch keyboard: its keys, pressed with the pointer, type into the edit that has the
// focus, which keeps it; status panel 7 shows and hides it.
#include "app/fake_engine.h"
#include "app/shell_fixture.h"

#include "app/main_window/main_form.h"
#include "app/workspace/touch_keyboard.h"

#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"

#include <algorithm>

namespace touch_keyboard_test {

using namespace platform;

// Each test gets a fresh edit to type into. Press turns key captions into injected pointer clicks
// on the keyboard, and Drain delivers the resulting messages before it returns, so a test can read
// the edit's text straight after.
class TouchKeyboardTest : public shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WindowSpec spec;
        spec.className = control_class::Edit;
        spec.style = style::Visible | style::Caption;
        spec.x = 10;
        spec.y = 10;
        spec.width = 300;
        spec.height = 60;
        field = CreateWindow(spec);
        ASSERT_NE(field, nullptr);
    }
    // Returns once the queue is empty, so messages posted by a handler during the loop are
    // dispatched too.
    static void Drain()
    {
        Message m;
        while (PeekMessage(m))
            DispatchMessage(m);
    }
    // Presses the keys of the captions, separated by blanks, with the pointer.
    static void Press(TouchKeyboard& keyboard, const std::u16string& captions)
    {
        // The last caption has no blank after it: find gives npos, which min brings down to the
        // size. For "a z", start goes 0, 2, then 4, past the size of 3, and the loop ends.
        for (std::size_t start = 0, end = 0; start < captions.size(); start = end + 1) {
            end = std::min(captions.find(u' ', start), captions.size());
            const std::u16string caption = captions.substr(start, end - start);
            const Rect box = keyboard.KeyRect(caption);
            // A failure here leaves Press alone; the calling test goes on to its own checks.
            ASSERT_FALSE(box.IsEmpty()) << "no key " << std::string(caption.begin(), caption.end());
            // KeyRect is relative to the keyboard's client area while the injected pointer takes
            // screen positions, hence the conversion of the key's centre.
            const Point at =
                ClientToScreen(keyboard.Handle(), {(box.left + box.right) / 2, (box.top + box.bottom) / 2});
            InjectMouseMove(at);
            InjectMouseButton(MouseButton::Left, true, at);
            InjectMouseButton(MouseButton::Left, false, at);
            // Drained after each key, so that a Maj has taken effect before the next key is
            // pressed.
            Drain();
        }
    }

    Window* field = nullptr;
};

TEST_F(TouchKeyboardTest, KeysTypeTheirAzertyCharactersIntoTheFocusedField)
{
    // Keys are named by their unshifted caption, even after Maj. In "a Espace b ←" the last key
    // removes the b, leaving "a" and a blank.
    const struct {
        std::u16string keys, typed;
    } cases[] = {
        {u"Maj a Maj &", u"A1"},  {u"a z q w", u"azqw"},
        {u"é è ç à ù", u"éèçàù"}, {u"Maj é Maj ù Maj =", u"2%+"}, // Maj shifts the next key only
        {u"Maj Maj m", u"m"},                                     // a second Maj takes it back
        {u"a Espace b ←", u"a "}, {u", ; : !", u",;:!"},
    };
    // One keyboard serves all the cases, so a Maj left on by one would spoil the next; hence the
    // Shifted check closing each case.
    TouchKeyboard keyboard(nullptr);
    keyboard.Show(true);
    ASSERT_TRUE(keyboard.Visible());
    for (const auto& c : cases) {
        SetWindowText(field, u"");
        SetFocus(field);
        Press(keyboard, c.keys);
        EXPECT_EQ(GetWindowText(field), c.typed) << std::string(c.keys.begin(), c.keys.end());
        EXPECT_EQ(GetFocus(), field) << "the field keeps the focus";
        EXPECT_FALSE(keyboard.Shifted());
    }
    const Rect box = GetWindowRect(keyboard.Handle());
    EXPECT_LE(box.bottom, GetScreenSize().height) << "on the screen";
    EXPECT_GE(box.left, 0);
}

TEST_F(TouchKeyboardTest, StatusPanelSevenShowsAndHidesTheKeyboard)
{
    fake_engine::Install();
    {
        // The inner block destroys the form before the fake engine is removed.
        TMainForm form;
        EXPECT_FALSE(Workspace()->Clavier.Visible());
        Workspace()->stBarPanelClick(7);
        EXPECT_TRUE(Program().touchKeyboardOn);
        EXPECT_TRUE(Workspace()->Clavier.Visible());
        Workspace()->stBarPanelClick(7);
        EXPECT_FALSE(Program().touchKeyboardOn);
        EXPECT_FALSE(Workspace()->Clavier.Visible());
        // The right click only sets the switch for the next left click.
        boxes.Answer(MessageAnswer::Yes);
        Workspace()->stBarPanelRightClick(7);
        EXPECT_TRUE(Program().touchKeyboardOn);
        EXPECT_FALSE(Workspace()->Clavier.Visible());
        // The left click flips the switch, not the visibility: the right click left it on with the
        // keyboard hidden, so this click turns it off and nothing appears.
        Workspace()->stBarPanelClick(7);
        EXPECT_FALSE(Program().touchKeyboardOn);
        EXPECT_FALSE(Workspace()->Clavier.Visible());
    }
    fake_engine::Remove();
}

} // namespace touch_keyboard_test
