/*
 * Turns pointer and keyboard input into window messages, and keeps the focus, capture, activation
 * and key state they depend on in the shared record that Ui() returns. The Inject functions update
 * that record at once, choose a target and queue messages; RetargetPointer can choose again for a
 * queued pointer message if the capture has changed since. Focus, capture and activation changes
 * send their messages directly, so a handler may change the same state before the call returns.
 * That is why the state is written before sending and tested again afterwards.
 */
#include "platform/ui/input.h"

#include "platform/core/clock.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/window_state.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace platform {

using namespace ui_detail;

namespace input_detail {

// Mouse buttons share the key state table with the keyboard, under these codes.
constexpr std::uint32_t kLeftButtonKey = 1, kRightButtonKey = 2, kMiddleButtonKey = 4;
constexpr std::uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;

void SetKeyDown(std::uint32_t vk, bool down)
{
    // Bit 0x80 means down and bit 1 means toggled; only the first changes here, so a press does
    // not disturb the toggle.
    auto& k = Ui().keyState[vk & 0xFF];
    k = down ? (k | 0x80) : (k & ~0x80);
}

// The key as the keyboard has it now, queued presses and releases included: what new input is read with.
bool KeyDownNow(std::uint32_t vk)
{
    return (Ui().keyState[vk & 0xFF] & 0x80) != 0;
}

// The caller picks the moment the keys are read for: KeyDownNow for input just arriving, IsKeyDown
// for the message being handled.
std::uint32_t ModifierKeys(bool (*isDown)(std::uint32_t))
{
    std::uint32_t keys = 0;
    if (isDown(kLeftButtonKey))
        keys |= mouse_keys::Left;
    if (isDown(kRightButtonKey))
        keys |= mouse_keys::Right;
    if (isDown(kMiddleButtonKey))
        keys |= mouse_keys::Middle;
    if (isDown(key::Shift))
        keys |= mouse_keys::Shift;
    if (isDown(key::Control))
        keys |= mouse_keys::Control;
    return keys;
}

std::uint32_t ModifierKeysNow()
{
    return ModifierKeys(KeyDownNow);
}

// One disabled ancestor is enough to refuse input for a whole subtree. Null takes none.
bool TakesInput(Window* window)
{
    for (Window* w = window; w; w = GetParent(w))
        if (!IsEnabled(w))
            return false;
    return window != nullptr;
}

std::uint32_t ButtonKey(MouseButton b)
{
    return b == MouseButton::Left ? kLeftButtonKey : b == MouseButton::Right ? kRightButtonKey : kMiddleButtonKey;
}

std::uint32_t ButtonMessage(MouseButton b, bool down, bool doubleClick)
{
    // Relies on the message numbers of each button running press, release, double click.
    const std::uint32_t base = b == MouseButton::Left ? Message::LButtonDown
        : b == MouseButton::Right                     ? Message::RButtonDown
                                                      : Message::MButtonDown;
    return down ? (doubleClick ? base + 2 : base) : base + 1;
}

// The window that holds a disabled top-level window back: the frontmost enabled window it owns,
// through owned windows that are themselves held back; none when nothing does.
Window* ModalWindowOf(Window* top)
{
    // The list ends with the frontmost window, so the walk runs backwards. If a disabled main
    // window owns a disabled dialog that owns an enabled message box, the recursion answers the
    // message box.
    const auto& tops = Ui().topLevels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (GetOwner(*it) == kNoWindow || GetTopLevel(GetOwner(*it)) != top || !IsVisible(*it))
            continue;
        if (IsEnabled(*it))
            return *it;
        if (Window* inner = ModalWindowOf(*it))
            return inner;
    }
    return kNoWindow;
}

// The focus goes back to the top-level window's window that had it last, unless it is already inside.
void FocusBackInto(Window* top)
{
    Window* focus = Ui().focus;
    if (focus != kNoWindow && GetTopLevel(focus) == top)
        return;
    Window* last = FindWindow(top)->lastFocus;
    if (last != kNoWindow && IsWindow(last) && GetTopLevel(last) == top)
        SetFocus(last);
}

// A press on a window held back by a modal dialog brings the dialog back in front with the keys.
void BringModalBack(Window* pressed)
{
    Window* top = GetTopLevel(pressed);
    if (IsEnabled(top))
        return;
    Window* modal = ModalWindowOf(top);
    if (modal == kNoWindow)
        return;
    ActivateWindow(modal);
}

bool InClientArea(Window* window, Point screen)
{
    return GetClientRect(window).Contains(ScreenToClient(window, screen));
}

void NoteLeave(Window* under)
{
    // Tracking is one-shot: a window leaves the list as its MouseLeave is posted and must call
    // TrackMouseLeave again to hear of the next one. A null window under the pointer makes every
    // tracked window leave.
    auto& tracked = Ui().leaveTracked;
    for (auto it = tracked.begin(); it != tracked.end();) {
        if (*it != under) {
            PostMessage(*it, Message::MouseLeave);
            it = tracked.erase(it);
        } else {
            ++it;
        }
    }
}

// The press's time tells, not when it is read: a program lagging behind its input would part a quick
// double click and join two slow clicks. The difference is taken modulo 2^32, as the times wrap; a
// press timed before the last one is not in its row.
bool IsDoubleClick(Window* target, MouseButton button, Point screen, std::uint32_t timeMs)
{
    auto& state = Ui();
    const WindowObject* w = FindWindow(target);
    const bool wants = w && (w->classStyle & class_style::DoubleClicks);
    // A press at 0x10 after one at 0xFFFFFFF0 is 32 ms later and counts; one at 100 after one at
    // 200 gives nearly 2^32 and does not.
    const bool inRow = state.lastClickWindow == target && state.lastClickButton == ButtonKey(button) &&
        static_cast<std::uint32_t>(timeMs - state.lastClickTime) <= kDoubleClickMs &&
        std::abs(screen.x - state.lastClickPoint.x) <= kDoubleClickSlop &&
        std::abs(screen.y - state.lastClickPoint.y) <= kDoubleClickSlop;
    // The row is counted even for a window class without double clicks, since ClicksInRow reports
    // it for any window. Four quick presses count 1, 2, 3, 4, and a class that wants double clicks
    // gets them on 2 and 4.
    state.clicksInRow = inRow ? state.clicksInRow + 1 : 1;
    // Presses pair up: the second and fourth of a row are double clicks, the third starts anew.
    const bool second = wants && state.clicksInRow % 2 == 0;
    // Stored after the test, so each press is measured against the one just before it, not against
    // the first of the row.
    state.lastClickWindow = target;
    state.lastClickButton = ButtonKey(button);
    state.lastClickTime = timeMs;
    state.lastClickPoint = screen;
    return second;
}

} // namespace input_detail

Window* SetFocus(Window* window)
{
    auto& state = Ui();
    Window* previous = state.focus;
    // Null is let through because it clears the focus; a dead window, or one that is disabled or
    // inside a disabled one, is refused and changes nothing.
    if (window && (!IsWindow(window) || !input_detail::TakesInput(window)))
        return nullptr;
    if (window == previous)
        return previous;
    // Written before KillFocus is sent, so the window losing the focus already sees the new one
    // through GetFocus.
    state.focus = window;
    if (previous && IsWindow(previous))
        SendMessage(previous, Message::KillFocus, reinterpret_cast<std::uintptr_t>(window));
    // The KillFocus handler may have moved the focus elsewhere; that later choice then stands and
    // the rest is skipped.
    if (window && state.focus == window) {
        Window* top = GetTopLevel(window);
        FindWindow(top)->lastFocus = window;
        ui_detail::ChangeActiveWindow(top);
        // Activation has sent messages too, so the window may by now have lost the focus or be
        // gone.
        if (state.focus == window && IsWindow(window))
            SendMessage(window, Message::SetFocus, reinterpret_cast<std::uintptr_t>(previous));
    }
    return previous;
}

int ClicksInRow()
{
    return Ui().clicksInRow;
}

Window* GetFocus()
{
    return Ui().focus;
}

Window* GetActiveWindow()
{
    // ForgetInputState does not clear the active window, so the stored pointer may name a window
    // that no longer exists.
    return Ui().active != kNoWindow && IsWindow(Ui().active) ? Ui().active : kNoWindow;
}

void ActivateWindow(Window* top)
{
    if (!IsWindow(top) || !IsVisible(top) || GetParent(top) != kNoWindow)
        return;
    // The window is raised and made active before the focus returns to it: SetFocus then finds it
    // active already and sends no second activation.
    BringToTop(top);
    ui_detail::ChangeActiveWindow(top);
    input_detail::FocusBackInto(top);
    if (Ui().display)
        Ui().display->WindowActivated(top);
}

Window* SetCapture(Window* window)
{
    auto& state = Ui();
    Window* previous = state.capture;
    // A null or dead window leaves the capture as it was; ReleaseCapture is the way to end it.
    if (!IsWindow(window))
        return previous;
    state.capture = window;
    // Capturing again for the same window is silent.
    if (previous && previous != window)
        SendMessage(previous, Message::CaptureChanged, 0, reinterpret_cast<std::intptr_t>(window));
    return previous;
}

void ReleaseCapture()
{
    // Cleared before the message goes out, so a handler that calls ReleaseCapture again sends
    // nothing more.
    Window* previous = std::exchange(Ui().capture, nullptr);
    if (previous)
        SendMessage(previous, Message::CaptureChanged, 0, 0);
}

Window* GetCapture()
{
    return Ui().capture;
}

void TrackMouseLeave(Window* window)
{
    auto& tracked = Ui().leaveTracked;
    // A window is listed once however often it asks, so it gets one MouseLeave for each time the
    // pointer goes.
    if (IsWindow(window) && std::find(tracked.begin(), tracked.end(), window) == tracked.end())
        tracked.push_back(window);
}

std::uintptr_t InstallPointerEnterHook(PointerEnterHook hook)
{
    const std::uintptr_t id = Ui().nextHook++;
    Ui().pointerEnterHooks.emplace(id, std::move(hook));
    return id;
}

void RemovePointerEnterHook(std::uintptr_t hook)
{
    Ui().pointerEnterHooks.erase(hook);
}

void SetCursor(Cursor cursor)
{
    Ui().cursor = cursor;
    if (Ui().display)
        Ui().display->WindowChanged(nullptr);
}

Cursor GetCursor()
{
    return Ui().cursor;
}

// The key as it was when the input now being handled was read: a press or release of it still in
// the queue has not happened yet for that input (Ctrl, A and both releases read at once still make
// Ctrl+A).
bool IsKeyDown(std::uint32_t virtualKey)
{
    // The oldest queued event of a key remembers the state before it, which is the state the
    // current message should see. While A's press is handled with Control's release still queued,
    // that release says Control was down. Mouse buttons are not marked as key events here, so they
    // are read from the table as it stands.
    for (const Message& queued : Ui().posted)
        if (queued.keyEvent && (queued.wparam & 0xFF) == (virtualKey & 0xFF))
            return queued.keyWasDown;
    return input_detail::KeyDownNow(virtualKey);
}
bool IsKeyToggled(std::uint32_t virtualKey)
{
    return (Ui().keyState[virtualKey & 0xFF] & 1) != 0;
}

void SetKeyToggled(std::uint32_t virtualKey, bool on)
{
    auto& k = Ui().keyState[virtualKey & 0xFF];
    k = on ? (k | 1) : (k & ~1);
}

std::uint32_t CurrentModifierKeys()
{
    return input_detail::ModifierKeys(IsKeyDown);
}

Point GetPointerPosition()
{
    return Ui().pointer;
}

void InjectMouseMove(Point screen)
{
    auto& state = Ui();
    state.pointer = screen;
    Window* under = WindowFromPoint(screen);
    // Leaves are posted before the window under the pointer is recorded and the enter hooks run.
    input_detail::NoteLeave(under);
    const bool entered = under && under != state.pointerWindow;
    state.pointerWindow = under;
    if (entered) {
        // The hooks run from a copy because one may install or remove others; the lookup by id
        // skips a hook that an earlier one has just removed.
        const auto hooks = state.pointerEnterHooks;
        for (const auto& [id, hook] : hooks)
            if (state.pointerEnterHooks.count(id))
                hook(under);
    }
    ToolTipsSeePointer(under, screen);
    Window* target = state.capture ? state.capture : under;
    // The capture window gets pointer input even when disabled; without a capture the target and
    // its ancestors must be enabled.
    if (!target || (!state.capture && !input_detail::TakesInput(target)))
        return;
    if (ScrollBarTracksPointer(target, screen, false))
        return;
    // Sent before the client area test, so the cursor can also be set over borders and scroll
    // bars. During a capture no cursor message is sent.
    if (!state.capture)
        SendMessage(target, Message::SetCursor, reinterpret_cast<std::uintptr_t>(target));
    // With a capture, moves outside the client area are still delivered, so client coordinates may
    // be negative or beyond the window's size.
    if (!state.capture && !input_detail::InClientArea(target, screen))
        return;
    ui_detail::PostPointerMessage(target, Message::MouseMove, input_detail::ModifierKeysNow(), screen);
}

void InjectMouseButton(MouseButton button, bool down, Point screen)
{
    InjectMouseButton(button, down, screen, static_cast<std::uint32_t>(CurrentClock().TickCountMs()));
}

void InjectMouseButton(MouseButton button, bool down, Point screen, std::uint32_t timeMs)
{
    auto& state = Ui();
    state.pointer = screen;
    // Done before the message's modifier keys are read: a left press carries the Left flag and its
    // release does not.
    input_detail::SetKeyDown(input_detail::ButtonKey(button), down);
    if (down)
        ToolTipsSeePress();
    Window* target = state.capture ? state.capture : WindowFromPoint(screen);
    // Has to come before the enabled test below, which drops the press on the disabled window that
    // the dialog holds back.
    if (target && down && !state.capture)
        input_detail::BringModalBack(target);
    if (!target || (!state.capture && !input_detail::TakesInput(target)))
        return;
    if (!down && button == MouseButton::Left && ScrollBarTracksPointer(target, screen, true))
        return;
    // A press during a capture goes straight to the capture window, without activating anything or
    // being tried as a scroll bar click.
    if (down && !state.capture) {
        Window* top = GetTopLevel(target);
        if (top != state.active && !(GetExStyle(top) & ex_style::NoActivate)) {
            BringToTop(top);
            ui_detail::ChangeActiveWindow(top);
            // The press lands in a window that has the focus again, as after any activation:
            // a drawing that a press only gives the focus to would drop it.
            input_detail::FocusBackInto(top);
        }
        // A press outside the client area queues no message and leaves before IsDoubleClick, so it
        // does not count in a row of clicks.
        if (!input_detail::InClientArea(target, screen)) {
            if (button == MouseButton::Left)
                ScrollBarClick(target, screen);
            return;
        }
    }
    // IsDoubleClick also records the press, so it must run once for each press and not for a
    // release.
    const bool doubleClick = down && input_detail::IsDoubleClick(target, button, screen, timeMs);
    ui_detail::PostPointerMessage(target, input_detail::ButtonMessage(button, down, doubleClick),
                                  input_detail::ModifierKeysNow(), screen);
}

void InjectMouseWheel(int delta, Point screen)
{
    auto& state = Ui();
    state.pointer = screen;
    Window* target = state.capture ? state.capture : WindowFromPoint(screen);
    // Unlike buttons and moves, the wheel is refused by a disabled window even when that window
    // has the capture.
    if (!target || !input_detail::TakesInput(target))
        return;
    // The keys fill the low word and the signed turn the high one: -120 becomes 0xFF88, giving
    // 0xFF880000 with no keys held. The cast to 16 bits keeps the sign from spilling into higher
    // bits.
    const std::uintptr_t w =
        input_detail::ModifierKeysNow() | (static_cast<std::uintptr_t>(static_cast<std::uint16_t>(delta)) << 16);
    // The position stays in screen coordinates, whereas button and move messages carry client
    // ones.
    PostMessage(target, Message::MouseWheel, w, PackPoint(screen.x, screen.y));
}

void InjectKey(std::uint32_t virtualKey, bool down)
{
    // The character is worked out before the press changes any state. A key without one gives an
    // empty text, so no Char message follows.
    const char16_t c = KeyToCharacter(virtualKey, input_detail::KeyDownNow(key::Shift), IsKeyToggled(key::CapsLock));
    InjectKey(virtualKey, down, c ? std::u16string_view(&c, 1) : std::u16string_view());
}

void InjectKey(std::uint32_t virtualKey, bool down, std::u16string_view typed)
{
    // Read before the table changes; it tells a repeat from a first press and is what IsKeyDown
    // answers while the event is queued.
    const bool wasDown = input_detail::KeyDownNow(virtualKey);
    input_detail::SetKeyDown(virtualKey, down);
    if (down && virtualKey == key::CapsLock)
        SetKeyToggled(key::CapsLock, !IsKeyToggled(key::CapsLock));
    // The low part is a repeat count of 1, bit 30 says the key was down before and bit 31 that it
    // is going up. A first press is 1, a repeat 0x40000001 and a release 0xC0000001.
    std::intptr_t keyData = 1;
    if (wasDown)
        keyData |= 0x40000000;
    if (!down)
        keyData |= static_cast<std::intptr_t>(0xC0000000u);
    Message& queued = PostKeyboardMessage(down ? Message::KeyDown : Message::KeyUp, virtualKey, keyData);
    queued.keyEvent = true;
    queued.keyWasDown = wasDown;
    // Control and Alt make a key a command (a shortcut, a menu's letter), which types nothing.
    if (!down || input_detail::KeyDownNow(key::Control) || input_detail::KeyDownNow(key::Alt))
        return;
    // Posted after KeyDown, so a handler sees the key before the characters it types. A text of
    // several characters gives one message each.
    for (const char16_t c : typed)
        PostKeyboardMessage(Message::Char, c, keyData);
}

void InjectText(std::u16string_view text)
{
    // Characters alone: no key goes down or up, and the key state is left as it is.
    for (char16_t c : text)
        PostKeyboardMessage(Message::Char, c, 1);
}

void TypeInto(Window* window, std::u16string_view text)
{
    for (char16_t c : text)
        PostMessage(window, Message::Char, c, 1);
}

void PressKeyInto(Window* window, std::uint32_t virtualKey)
{
    // Goes to the given window whatever has the focus. The key state table is not touched, so
    // IsKeyDown does not report this key as held.
    PostMessage(window, Message::KeyDown, virtualKey, 1);
    PostMessage(window, Message::KeyUp, virtualKey, static_cast<std::intptr_t>(0xC0000001u));
}

char16_t KeyToCharacter(std::uint32_t vk, bool shift, bool capsLock)
{
    // Shift and Caps Lock cancel each other: with both on, A types a lower-case a. Lower case lies
    // 32 above upper case.
    if (vk >= 'A' && vk <= 'Z')
        return static_cast<char16_t>((shift != capsLock) ? vk : vk + 32);
    // The text is indexed by the digit, so shifted 0 gives a closing bracket and shifted 2 gives
    // @.
    if (vk >= '0' && vk <= '9')
        return shift ? u")!@#$%^&*("[vk - '0'] : static_cast<char16_t>(vk);
    if (vk >= key::Numpad0 && vk <= key::Numpad0 + 9)
        return static_cast<char16_t>(u'0' + (vk - key::Numpad0));
    struct Row {
        std::uint32_t vk;
        char16_t plain, shifted;
    };
    static constexpr Row rows[] = {
        {key::Space, u' ', u' '},       {key::Return, u'\r', u'\r'},     {key::Back, 8, 8},
        {key::Tab, u'\t', u'\t'},       {key::Escape, 27, 27},           {key::Grave, u'`', u'~'},
        {key::Minus, u'-', u'_'},       {key::Equals, u'=', u'+'},       {key::Backslash, u'\\', u'|'},
        {key::LeftBracket, u'[', u'{'}, {key::RightBracket, u']', u'}'}, {key::Semicolon, u';', u':'},
        {key::Quote, u'\'', u'"'},      {key::Comma, u',', u'<'},        {key::Period, u'.', u'>'},
        {key::Slash, u'/', u'?'},       {key::Multiply, u'*', u'*'},     {key::Add, u'+', u'+'},
        {key::Subtract, u'-', u'-'},    {key::Decimal, u'.', u'.'},      {key::Divide, u'/', u'/'},
    };
    for (const Row& r : rows)
        if (r.vk == vk)
            return shift ? r.shifted : r.plain;
    return 0;
}

namespace ui_detail {

namespace {

// The top-level window that takes the input back from one that goes: its owner when shown, else the
// frontmost shown window with a caption.
Window* NextInFront(Window* leaving)
{
    // An owner inside another window stands for its whole top-level window. One that is being
    // destroyed is passed over, as it could not keep the input.
    Window* owner = GetOwner(leaving);
    if (owner != kNoWindow && IsShownOnScreen(owner) && !FindWindow(GetTopLevel(owner))->destroying)
        return GetTopLevel(owner);
    const auto& tops = Ui().topLevels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (*it != leaving && IsVisible(*it) && !FindWindow(*it)->destroying &&
            (GetStyle(*it) & style::Caption) == style::Caption && !(GetExStyle(*it) & ex_style::NoActivate))
            return *it;
    return kNoWindow;
}

} // namespace

void HandBackInput(Window* leaving)
{
    auto& state = Ui();
    // The capture is given up for a child window as well; the focus and activation below are
    // handed on only when a top-level window goes.
    if (state.capture != kNoWindow && IsInSubtree(state.capture, leaving))
        ReleaseCapture();
    if (GetParent(leaving) != kNoWindow)
        return;
    // Noted before ChangeActiveWindow, whose messages may move the focus.
    const bool hadFocus = state.focus != kNoWindow && IsInSubtree(state.focus, leaving);
    if (!hadFocus && state.active != leaving)
        return;
    Window* next = NextInFront(leaving);
    if (next == kNoWindow)
        return;
    ChangeActiveWindow(next);
    // The activation messages may have destroyed the window chosen.
    if (!IsWindow(next))
        return;
    Window* last = FindWindow(next)->lastFocus;
    if (last != kNoWindow && IsWindow(last) && IsShownOnScreen(last) && GetTopLevel(last) == next)
        SetFocus(last);
    else if (hadFocus)
        SetFocus(kNoWindow); // the keys go to the active window
}

void PostPointerMessage(Window* target, std::uint32_t kind, std::uintptr_t wparam, Point screen)
{
    if (!IsWindow(target))
        return;
    // The client position is fixed for the target as it lies now; the screen position is kept
    // beside it so that RetargetPointer can convert again for another window.
    const Point p = ScreenToClient(target, screen);
    Message m{target, kind, wparam, PackPoint(p.x, p.y), CurrentClock().TickCountMs()};
    m.fromPointer = true;
    m.toCapture = target == Ui().capture;
    m.screen = screen;
    Ui().posted.push_back(m);
}

bool RetargetPointer(Message& m)
{
    Window* target = m.window;
    // A current capture takes the message whoever it was queued for. If the capture it was queued
    // for has ended, it goes to the window under its screen point: at (300, 200), a window whose
    // client area starts at (250, 150) gets (50, 50). Any other message keeps its window. False
    // means that no window should get it.
    if (Window* capture = Ui().capture) { // a window forgets its capture before it goes
        target = capture;
    } else if (m.toCapture) {
        target = WindowFromPoint(m.screen);
        if (!input_detail::TakesInput(target) || !input_detail::InClientArea(target, m.screen))
            return false;
    }
    if (target != m.window) {
        const Point p = ScreenToClient(target, m.screen);
        m.window = target;
        m.lparam = PackPoint(p.x, p.y);
    }
    return true;
}

void ChangeActiveWindow(Window* top)
{
    // A window on its way out is told nothing: what answers its messages may be half gone.
    const auto staying = [](Window* window) {
        const WindowObject* w = FindWindow(window);
        return w && !w->destroying;
    };
    // Swapped before anything is sent, so a handler that activates the same window again finds it
    // active and causes no further messages.
    Window* previous = std::exchange(Ui().active, top);
    if (previous == top)
        return;
    if (staying(previous))
        SendMessage(previous, Message::Activate, 0, reinterpret_cast<std::intptr_t>(top));
    // The window left may have handed the activation on in its answer.
    if (Ui().active == top && staying(top))
        SendMessage(top, Message::Activate, 1, reinterpret_cast<std::intptr_t>(previous));
}

void ForgetInputState(Window* window)
{
    auto& state = Ui();
    auto& tracked = state.leaveTracked;
    // Drops the window from the tracking list and the fields below without sending anything, so no
    // later input is aimed at it. A capture ended this way gives no CaptureChanged, unlike
    // ReleaseCapture.
    tracked.erase(std::remove(tracked.begin(), tracked.end(), window), tracked.end());
    if (state.pointerWindow == window)
        state.pointerWindow = nullptr;
    if (state.lastClickWindow == window)
        state.lastClickWindow = nullptr;
    if (state.capture == window)
        state.capture = nullptr;
    if (state.focus == window)
        state.focus = nullptr;
}

} // namespace ui_detail
} // namespace platform
