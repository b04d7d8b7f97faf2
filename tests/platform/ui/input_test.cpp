#include "ui_fixture.h"

#include "platform/ui/input.h"
#include "platform/ui/scroll_bar.h"

#include <chrono>
#include <functional>

using namespace platform;
using ui_test::CountOf;
using ui_test::Log;

namespace {

class InputTest : public ui_test::UiTest {
protected:
    std::vector<ui_test::Received> Of(std::uint32_t kind)
    {
        std::vector<ui_test::Received> found;
        for (const auto& r : Log())
            if (r.kind == kind)
                found.push_back(r);
        return found;
    }
};

TEST_F(InputTest, FocusMovesWithKillAndSetFocusAndSkipsDisabledWindows)
{
    Window* top = TopLevel();
    Window* a = Child(top, 1, 0, 0, 10, 10);
    Window* b = Child(top, 2, 20, 0, 10, 10);
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    ASSERT_EQ(Of(Message::KillFocus).size(), 1u);
    EXPECT_EQ(Of(Message::KillFocus)[0].window, a);
    EXPECT_EQ(Of(Message::KillFocus)[0].wparam, reinterpret_cast<std::uintptr_t>(b));
    EnableWindow(a, false);
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(GetFocus(), b);
    EnableWindow(top, false); // disabling takes the focus from the window itself only
    EXPECT_EQ(SetFocus(b), nullptr);
}

TEST_F(InputTest, MouseGoesToTheWindowUnderThePointerOrTheCaptureInClientCoordinates)
{
    Window* top = TopLevel(100, 100, 300, 200);
    Window* child = Child(top, 1, 10, 10, 50, 50, style::Border);
    Drain();
    Log().clear();
    InjectMouseMove({120, 120});
    InjectMouseButton(MouseButton::Left, true, {120, 120});
    Drain();
    ASSERT_EQ(Of(Message::LButtonDown).size(), 1u);
    EXPECT_EQ(Of(Message::LButtonDown)[0].window, child);
    EXPECT_EQ(ParamPoint(Of(Message::LButtonDown)[0].lparam), (Point{9, 9})); // inside the 1-pixel border
    EXPECT_EQ(Of(Message::LButtonDown)[0].wparam, mouse_keys::Left);

    SetCapture(child);
    InjectMouseMove({300, 250});
    Drain();
    EXPECT_EQ(Of(Message::MouseMove).back().window, child);
    EXPECT_EQ(ParamPoint(Of(Message::MouseMove).back().lparam), (Point{189, 139}));
    ReleaseCapture();
    EXPECT_EQ(CountOf(child, Message::CaptureChanged), 1);
    InjectMouseMove({300, 250});
    Drain();
    EXPECT_EQ(Of(Message::MouseMove).back().window, top);

    // A disabled window takes no mouse input, nor do its children.
    Log().clear();
    EnableWindow(top, false);
    InjectMouseButton(MouseButton::Left, true, {120, 120});
    Drain();
    EXPECT_TRUE(Of(Message::LButtonDown).empty());
}

TEST_F(InputTest, MouseLeaveArrivesOnceAfterTracking)
{
    Window* top = TopLevel(0, 0, 300, 200);
    Window* child = Child(top, 1, 10, 10, 50, 50);
    InjectMouseMove({20, 20});
    TrackMouseLeave(child);
    InjectMouseMove({25, 25});
    InjectMouseMove({200, 150});
    InjectMouseMove({20, 20});
    InjectMouseMove({200, 150});
    Drain();
    EXPECT_EQ(CountOf(child, Message::MouseLeave), 1);
}

TEST_F(InputTest, SecondQuickClickIsADoubleClickForClassesThatAskForThem)
{
    Window* w = TopLevel(0, 0, 300, 200);
    Drain();
    InjectMouseButton(MouseButton::Left, true, {50, 50});
    InjectMouseButton(MouseButton::Left, false, {50, 50});
    clock.Advance(std::chrono::milliseconds(200));
    InjectMouseButton(MouseButton::Left, true, {51, 50});
    InjectMouseButton(MouseButton::Left, false, {51, 50});
    clock.Advance(std::chrono::milliseconds(600));
    InjectMouseButton(MouseButton::Left, true, {51, 50});
    Drain();
    EXPECT_EQ(CountOf(w, Message::LButtonDoubleClick), 1);
    EXPECT_EQ(CountOf(w, Message::LButtonDown), 2);
}

// Left presses, each with its own time and place, and the message each one comes as with the row of
// presses it ends. The clock here moves 700 ms between the presses, as when a busy program reads them
// late: only the presses' own times count.
TEST_F(InputTest, ThePressesOwnTimesAndPlacesTellDoubleClicks)
{
    struct Press {
        std::uint32_t timeMs;
        Point at;
        std::uint32_t comesAs;
        int inRow;
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
    };
    constexpr std::uint32_t down = Message::LButtonDown, twice = Message::LButtonDoubleClick;
    constexpr std::uint32_t nearWrap = 0xFFFFFF00; // 256 ms before the server's clock wraps
    const Case cases[] = {
        {"500 ms apart", {{1000, {50, 50}, down, 1}, {1500, {50, 50}, twice, 2}}},
        {"501 ms apart", {{1000, {50, 50}, down, 1}, {1501, {50, 50}, down, 1}}},
        {"4 pixels aside both ways", {{1000, {50, 50}, down, 1}, {1100, {46, 54}, twice, 2}}},
        {"5 pixels right", {{1000, {50, 50}, down, 1}, {1100, {55, 50}, down, 1}}},
        {"5 pixels up", {{1000, {50, 50}, down, 1}, {1100, {50, 45}, down, 1}}},
        {"496 ms across the wrap", {{nearWrap, {50, 50}, down, 1}, {0xF0, {50, 50}, twice, 2}}},
        {"512 ms across the wrap", {{nearWrap, {50, 50}, down, 1}, {0x100, {50, 50}, down, 1}}},
        {"timed before the last", {{1000, {50, 50}, down, 1}, {990, {50, 50}, down, 1}}},
        {"four quick presses",
         {{1000, {50, 50}, down, 1},
          {1100, {50, 50}, twice, 2},
          {1200, {50, 50}, down, 3},
          {1300, {50, 50}, twice, 4}}},
        {"a third press too late",
         {{1000, {50, 50}, down, 1},
          {1100, {50, 50}, twice, 2},
          {1601, {50, 50}, down, 1},
          {1700, {50, 50}, twice, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetWindowSystem();
        RegisterWindowClass(RecorderClass());
        Window* w = TopLevel(0, 0, 300, 200);
        Drain();
        for (const Press& press : c.presses) {
            Log().clear();
            InjectMouseButton(MouseButton::Left, true, press.at, press.timeMs);
            InjectMouseButton(MouseButton::Left, false, press.at, press.timeMs + 50);
            clock.Advance(std::chrono::milliseconds(700));
            Drain();
            EXPECT_EQ(CountOf(w, press.comesAs), 1) << "press at " << press.timeMs;
            EXPECT_EQ(ClicksInRow(), press.inRow) << "press at " << press.timeMs;
        }
    }
}

TEST_F(InputTest, KeysReachTheFocusWithCharactersAndKeyState)
{
    Window* w = TopLevel();
    SetFocus(w);
    Drain();
    Log().clear();
    InjectKey(key::Shift, true);
    InjectKey('A', true);
    InjectKey('A', false);
    InjectKey(key::Shift, false);
    EXPECT_FALSE(IsKeyDown(key::Shift));
    InjectKey(key::CapsLock, true);
    InjectKey(key::CapsLock, false);
    EXPECT_TRUE(IsKeyToggled(key::CapsLock));
    InjectKey('B', true);
    InjectKey('2', true);
    Drain();
    std::u16string typed;
    for (const auto& r : Of(Message::Char))
        if (r.wparam >= 32)
            typed += static_cast<char16_t>(r.wparam);
    EXPECT_EQ(typed, u"AB2");
    const auto downs = Of(Message::KeyDown);
    ASSERT_GE(downs.size(), 2u);
    EXPECT_EQ(downs[1].wparam, 'A');
    EXPECT_EQ(KeyToCharacter(key::Quote, true, false), u'"');
    EXPECT_EQ(KeyToCharacter(key::Numpad0 + 7, false, true), u'7');
    EXPECT_EQ(KeyToCharacter(key::F1, false, false), 0);
}

// A click queued before a key may move the focus: the key belongs to whoever holds the focus when
// it is taken from the queue, not when it was read from the keyboard.
TEST_F(InputTest, KeysGoToTheFocusHeldWhenTheyAreTaken)
{
    Window* top = TopLevel();
    Window* first = Child(top, 1, 0, 0, 50, 50);
    Window* second = Child(top, 2, 60, 0, 50, 50);
    SetFocus(first);
    Drain();
    Log().clear();
    InjectKey('A', true);
    SetFocus(second);
    Drain();
    const auto chars = Of(Message::Char);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].window, second);
    ASSERT_EQ(Of(Message::KeyDown).size(), 1u);
    EXPECT_EQ(Of(Message::KeyDown)[0].window, second);

    // With no window to take it, the key is dropped instead of blocking the queue.
    DestroyWindow(top);
    Drain();
    Log().clear();
    InjectKey('B', true);
    Drain();
    EXPECT_TRUE(Of(Message::KeyDown).empty());
    Message left;
    EXPECT_FALSE(PeekMessage(left));
}

// A click on a window that takes no activation (a pop-up keyboard) leaves the focus, the active
// window and the stacking alone, so the keys it sends reach the window the user was typing in.
TEST_F(InputTest, AClickOnANoActivateWindowKeepsTheFocusAndTheActiveWindow)
{
    Window* pad =
        Make(u"Recorder", style::Visible | style::Popup, {0, 400, 200, 500}, nullptr, 0, ex_style::NoActivate);
    Window* top = TopLevel(100, 100, 300, 200);
    Window* field = Child(top, 1, 10, 10, 100, 20);
    Window* plain = TopLevel(500, 400, 100, 100);
    const auto typedInto = [&](Window* expected) {
        Drain();
        Log().clear();
        InjectMouseButton(MouseButton::Left, true, {50, 450});
        InjectMouseButton(MouseButton::Left, false, {50, 450});
        InjectKey('Z', true);
        InjectKey('Z', false);
        Drain();
        EXPECT_EQ(CountOf(pad, Message::LButtonDown), 1) << "the pad takes the click";
        const auto chars = Of(Message::Char);
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_EQ(chars[0].window, expected);
    };
    SetFocus(field);
    typedInto(field);
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(GetTopLevelWindows().back(), plain) << "the pad does not come to the top";

    // With no focus, keys go to the active window, which a click on the pad does not change.
    SetFocus(nullptr);
    InjectMouseButton(MouseButton::Left, true, {150, 150});
    InjectMouseButton(MouseButton::Left, false, {150, 150});
    typedInto(top);

    // A plain window clicked the same way becomes active.
    InjectMouseButton(MouseButton::Left, true, {550, 450});
    InjectKey('Z', true);
    Log().clear();
    Drain();
    ASSERT_EQ(Of(Message::Char).size(), 1u);
    EXPECT_EQ(Of(Message::Char)[0].window, plain);
}

// A press that makes another top-level window the active one gives that window's focus back first,
// as any activation does: the press reaches a window that has the focus again (a drawing that a
// press without the focus only focuses would drop it). A press on a window already active moves no
// focus.
TEST_F(InputTest, APressThatActivatesATopLevelWindowGivesItsFocusBackBeforeThePressArrives)
{
    Window* first = TopLevel(100, 100, 300, 200);
    Window* drawing = Child(first, 1, 10, 10, 100, 100);
    Window* second = TopLevel(500, 100, 300, 200);
    Window* grid = Child(second, 2, 10, 10, 100, 100);
    SetFocus(drawing);
    SetFocus(grid);
    const auto press = [&](Point at) {
        Drain();
        Log().clear();
        InjectMouseButton(MouseButton::Left, true, at);
        InjectMouseButton(MouseButton::Left, false, at);
        Drain();
    };
    press({150, 150});
    EXPECT_EQ(GetFocus(), drawing);
    EXPECT_EQ(GetActiveWindow(), first);
    std::vector<std::uint32_t> drawingGot;
    for (const auto& r : Log())
        if (r.window == drawing && (r.kind == Message::SetFocus || r.kind == Message::LButtonDown))
            drawingGot.push_back(r.kind);
    EXPECT_EQ(drawingGot, (std::vector<std::uint32_t>{Message::SetFocus, Message::LButtonDown}));

    press({300, 250}); // the first window itself, beside the drawing
    EXPECT_EQ(GetFocus(), drawing);
    EXPECT_EQ(CountOf(drawing, Message::SetFocus), 0);
}

// Input read from the server while a press is still queued goes where the capture stands when it
// is taken: a button captures the pointer on its press and lets it go on its release, and a click
// read before that release must still reach the window it was made on (a drawing's first point).
// Moves read before the press that captures are the capture's too, as a drag expects.
TEST_F(InputTest, MouseInputGoesToTheCaptureHeldWhenItIsTakenFromTheQueue)
{
    Window* top = TopLevel(100, 100, 400, 200);
    Window* button = Child(top, 1, 10, 10, 50, 30);
    Window* drawing = Child(top, 2, 100, 10, 200, 150);
    const auto take = [&](std::uint32_t kind) {
        Message m;
        EXPECT_TRUE(PeekMessage(m, {}, true));
        EXPECT_EQ(m.kind, kind);
        DispatchMessage(m);
        return m;
    };
    // What each window heard of the mouse, and where.
    const auto mouse = [&](Window* window) {
        std::vector<std::pair<std::uint32_t, Point>> heard;
        for (const auto& r : Log())
            if (r.window == window && r.kind >= Message::MouseMove && r.kind <= Message::MButtonDoubleClick)
                heard.emplace_back(r.kind, ParamPoint(r.lparam));
        return heard;
    };
    using Heard = std::vector<std::pair<std::uint32_t, Point>>;
    const Point onButton{130, 130};
    const Point onDrawing{300, 150};
    InjectMouseButton(MouseButton::Left, true, onButton);
    take(Message::LButtonDown);
    SetCapture(button); // as the button does on its press
    InjectMouseButton(MouseButton::Left, false, onButton);
    InjectMouseMove(onDrawing);
    InjectMouseButton(MouseButton::Left, true, onDrawing);
    InjectMouseButton(MouseButton::Left, false, onDrawing);
    EXPECT_EQ(take(Message::LButtonUp).window, button);
    ReleaseCapture(); // the button's release lets the pointer go
    Log().clear();
    Drain();
    const Point inDrawing{100, 40};
    EXPECT_EQ(mouse(drawing),
              (Heard{{Message::MouseMove, inDrawing}, {Message::LButtonDown, inDrawing}, {Message::LButtonUp, inDrawing}}));
    EXPECT_TRUE(mouse(button).empty());

    // A press and the moves after it read together: the press, taken first, captures.
    InjectMouseButton(MouseButton::Left, true, onButton);
    InjectMouseMove(onDrawing);
    take(Message::LButtonDown);
    SetCapture(button);
    Log().clear();
    Drain();
    EXPECT_EQ(mouse(button), (Heard{{Message::MouseMove, {190, 40}}}));
    EXPECT_TRUE(mouse(drawing).empty());
}

// Each way the active window changes tells the window left, then the new one, once; a window that
// is destroyed hears nothing more, and a window that was already active hears nothing either.
TEST_F(InputTest, TheWindowsOnBothSidesOfAnActivationHearOfIt)
{
    Window* first = TopLevel(100, 100, 300, 200);
    Window* field = Child(first, 1, 10, 10, 100, 20);
    Window* otherField = Child(first, 2, 10, 40, 100, 20);
    Window* second = TopLevel(500, 100, 300, 200, style::Caption); // a window that can take the input back
    Window* third = TopLevel(500, 400, 300, 200);
    Make(u"Recorder", style::Visible | style::Popup, {0, 600, 100, 700}, nullptr, 0, ex_style::NoActivate);
    const auto activations = [&] {
        std::vector<std::pair<Window*, std::uintptr_t>> heard;
        for (const auto& r : Of(Message::Activate))
            heard.emplace_back(r.window, r.wparam);
        return heard;
    };
    using Heard = std::vector<std::pair<Window*, std::uintptr_t>>;
    SetFocus(field);
    Drain();
    Log().clear();
    const struct {
        const char* how;
        std::function<void()> change;
        Heard expected;
    } cases[] = {
        {"a press on another window", [&] { InjectMouseButton(MouseButton::Left, true, {600, 150}); },
         {{first, 0}, {second, 1}}},
        {"a press on the active window", [&] { InjectMouseButton(MouseButton::Left, true, {600, 150}); }, {}},
        {"a press on a window that takes no activation",
         [&] { InjectMouseButton(MouseButton::Left, true, {50, 650}); }, {}},
        {"the focus given to a control of another window", [&] { SetFocus(otherField); }, {{second, 0}, {first, 1}}},
        {"a window brought forward", [&] { ActivateWindow(third); }, {{first, 0}, {third, 1}}},
        {"the active window destroyed", [&] { DestroyWindow(third); }, {{second, 1}}},
    };
    for (const auto& c : cases) {
        c.change();
        InjectMouseButton(MouseButton::Left, false, GetPointerPosition());
        Drain();
        EXPECT_EQ(activations(), c.expected) << c.how;
        Log().clear();
    }
}

TEST_F(InputTest, WheelCarriesDeltaAndScreenPoint)
{
    Window* top = TopLevel(100, 100, 300, 200);
    Drain();
    InjectKey(key::Control, true);
    InjectMouseWheel(-120, {150, 160});
    Drain();
    const auto wheel = Of(Message::MouseWheel);
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(wheel[0].window, top);
    EXPECT_EQ(WheelDelta(wheel[0].wparam), -120);
    EXPECT_EQ(wheel[0].wparam & 0xFFFF, mouse_keys::Control);
    EXPECT_EQ(ParamPoint(wheel[0].lparam), (Point{150, 160}));
}

TEST_F(InputTest, ScrollBarsKeepThePositionInRangeAndTurnClicksAndDragsIntoScrollMessages)
{
    Window* w = TopLevel(0, 0, 200, 216, style::VScroll);
    Drain();
    EXPECT_EQ(SetScrollInfo(w, ScrollBarKind::Vertical, {0, 99, 10, 500, 0}), 90);
    EXPECT_EQ(SetScrollPos(w, ScrollBarKind::Vertical, -3), 0);
    const ScrollBarGeometry g = GetScrollBarGeometry(w, ScrollBarKind::Vertical);
    EXPECT_EQ(g.bar, (Rect{184, 0, 200, 216}));
    EXPECT_EQ(g.track, (Rect{184, 16, 200, 200}));
    EXPECT_EQ(g.thumb.top, 16);
    Log().clear();
    InjectMouseButton(MouseButton::Left, true, {190, 5}); // up arrow
    InjectMouseButton(MouseButton::Left, false, {190, 5});
    InjectMouseButton(MouseButton::Left, true, {190, 150}); // below the thumb
    InjectMouseButton(MouseButton::Left, false, {190, 150});
    InjectMouseButton(MouseButton::Left, true, {190, 20}); // on the thumb: drag it
    InjectMouseMove({190, 20 + 83});
    InjectMouseButton(MouseButton::Left, false, {190, 20 + 83});
    Drain();
    std::vector<ScrollCode> codes;
    for (const auto& r : Of(Message::VScroll))
        codes.push_back(static_cast<ScrollCode>(r.wparam & 0xFFFF));
    EXPECT_EQ(
        codes,
        (std::vector<ScrollCode>{ScrollCode::LineUp, ScrollCode::EndScroll, ScrollCode::PageDown, ScrollCode::EndScroll,
                                 ScrollCode::ThumbTrack, ScrollCode::ThumbPosition, ScrollCode::EndScroll}));
    const auto scrolls = Of(Message::VScroll);
    EXPECT_EQ(scrolls[5].wparam >> 16, 45u); // half way along the free track: half of 0..90
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Of(Message::LButtonDown).empty()); // bar clicks are not client clicks
}

} // namespace
