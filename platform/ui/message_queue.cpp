#include "platform/ui/message_queue.h"

#include "platform/core/clock.h"
#include "platform/core/default_program.h"
#include "platform/core/input_probe.h"
#include "platform/ui/paint.h"
#include "platform/ui/timer.h"
#include "platform/ui/window_state.h"

#include <chrono>
#include <thread>
#include <utility>

namespace platform {

using namespace ui_detail;

namespace message_queue_detail {

bool KindMatches(const MessageFilter& filter, std::uint32_t kind)
{
    return (filter.first == 0 && filter.last == 0) || (kind >= filter.first && kind <= filter.last);
}

bool Matches(const MessageFilter& filter, const Message& m)
{
    return (!filter.window || filter.window == m.window) && KindMatches(filter, m.kind);
}

bool IsKeyMessage(std::uint32_t kind)
{
    return kind == Message::KeyDown || kind == Message::KeyUp;
}

// True when a keyboard hook swallows the message.
bool Hooked(const Message& m)
{
    if (!IsKeyMessage(m.kind))
        return false;
    // A hook may remove itself (or others) while it runs: walk a copy.
    const auto hooks = Ui().keyboardHooks;
    for (const auto& [id, hook] : hooks)
        if (Ui().keyboardHooks.count(id) && hook(m.kind, static_cast<std::uint32_t>(m.wparam), m.lparam))
            return true;
    return false;
}

// A queued message as it would be delivered now: keyboard input takes the current focus, mouse input
// the current capture. False when it has nowhere to go.
bool Resolve(const Message& queued, Message& out)
{
    out = queued;
    if (queued.fromPointer)
        return RetargetPointer(out);
    if (!queued.toFocus)
        return true;
    out.window = KeyboardTarget();
    out.toFocus = false;
    return out.window && IsWindow(out.window);
}

bool TakePosted(const MessageFilter& filter, bool remove, Message& out)
{
    auto& posted = Ui().posted;
    for (auto it = posted.begin(); it != posted.end();) {
        Message resolved;
        if (!Resolve(*it, resolved)) {
            it = posted.erase(it);
            continue;
        }
        if (!Matches(filter, resolved)) {
            ++it;
            continue;
        }
        if (!remove) {
            out = resolved;
            return true;
        }
        const Message m = resolved;
        it = posted.erase(it);
        if (Hooked(m)) {
            it = posted.begin(); // hooks may have posted or removed messages
            continue;
        }
        out = m;
        return true;
    }
    return false;
}

// Looks once at everything the queue can yield, without waiting.
bool TakeAny(const MessageFilter& filter, bool remove, Message& out)
{
    auto& state = Ui();
    if (state.display)
        state.display->Poll();
    if (TakePosted(filter, remove, out))
        return true;
    if (state.quitPending && KindMatches(filter, Message::Quit) && filter.first == 0 && filter.last == 0 &&
        !filter.window) {
        out = Message{nullptr, Message::Quit, static_cast<std::uintptr_t>(state.quitCode), 0,
                      CurrentClock().TickCountMs()};
        if (remove)
            state.quitPending = false;
        return true;
    }
    if (KindMatches(filter, Message::Paint)) {
        if (Window* w = FindWindowToPaint(filter.window)) {
            out = Message{w, Message::Paint, 0, 0, CurrentClock().TickCountMs()};
            return true;
        }
    }
    if (TakeDueTimer(filter, remove, out))
        return true;
    return false;
}

// How long a wait may last while a file handed to the desktop is being opened: its failure is told
// this soon after.
constexpr std::int64_t kOpeningLookMs = 200;

// Waits for something to arrive; throws when nothing ever can.
void WaitForInput()
{
    auto& state = Ui();
    TellFailedOpenings();
    if (state.display)
        state.display->Flush();
    std::int64_t untilTimer = MsUntilNextTimer();
    const bool opening = OpeningsUnderWay();
    if (opening)
        untilTimer = untilTimer < 0 ? kOpeningLookMs : std::min(untilTimer, kOpeningLookMs);
    // Scripted input (a test driving a dialog or a menu) acts whenever the display has nothing to
    // give, so a script also runs on a real server. The innermost driver first; an outer one may
    // still act (a test clicking into a popup).
    if (state.display && state.display->Wait(0))
        return;
    for (std::size_t i = state.idleDrivers.size(); i-- > 0;) {
        const IdleDriver driver = state.idleDrivers[i];
        if (driver())
            return;
    }
    if (state.display) {
        state.display->Wait(untilTimer < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(untilTimer, 1 << 30)));
        return;
    }
    if (untilTimer >= 0) {
        // A clock that stands still while real time passes is a test's clock: waiting is useless,
        // unless for an opening to end.
        const std::uint64_t before = CurrentClock().TickCountMs();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<std::int64_t>(untilTimer, 20) + 1));
        if (opening || CurrentClock().TickCountMs() != before)
            return;
    }
    throw NoInputError(
        state.idleDrivers.empty()
            ? "a message loop waits for input, but there is no display, no script and no timer that can run"
            : "the input script ran dry while a message loop still waits for input");
}

// Stands in for looking at the Windows queue for the painter's "newer input waits" check.
class QueueInputProbe : public InputProbe {
public:
    bool IsInputWaiting(const Window* window, const PendingInputQuery& query) const override
    {
        if (Ui().display)
            Ui().display->Poll();
        for (const Message& queued : Ui().posted) {
            Message m;
            if (!Resolve(queued, m))
                continue;
            if (window && m.window != window)
                continue;
            PendingInput input{m.window, PendingInputKind::MouseMove, 0};
            if (m.kind == Message::MouseWheel)
                input.kind = PendingInputKind::MouseWheel;
            else if (m.kind == Message::KeyDown) {
                input.kind = PendingInputKind::KeyDown;
                input.virtualKey = static_cast<std::uint16_t>(m.wparam);
            } else if (m.kind != Message::MouseMove)
                continue;
            if (query.Matches(input))
                return true;
        }
        return false;
    }
};

QueueInputProbe queueProbe;
// The queue answers the painter's probe for the life of the library (tests may install their own).
[[maybe_unused]] const bool probeInstalled = (InstallService(&queueProbe), true);

int loopDepth = 0;

} // namespace message_queue_detail

namespace ui_detail {
Message& PostKeyboardMessage(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    return Ui().posted.emplace_back(Message{kNoWindow, kind, wparam, lparam, CurrentClock().TickCountMs(), true});
}
} // namespace ui_detail

bool PostMessage(Window* window, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (window && !IsWindow(window))
        return false;
    Ui().posted.push_back(Message{window, kind, wparam, lparam, CurrentClock().TickCountMs()});
    return true;
}

void PostQuitMessage(int exitCode)
{
    Ui().quitPending = true;
    Ui().quitCode = exitCode;
}

bool PeekMessage(Message& out, const MessageFilter& filter, bool remove)
{
    return message_queue_detail::TakeAny(filter, remove, out);
}

void ShowWindowsOnScreen()
{
    if (auto& state = Ui(); state.display)
        state.display->Flush();
}

void ShowWindowOnScreenNow(Window* topLevel, int waitMs)
{
    if (auto& state = Ui(); state.display)
        state.display->ShowNow(topLevel, waitMs);
}

bool GetMessage(Message& out)
{
    while (!message_queue_detail::TakeAny({}, true, out))
        message_queue_detail::WaitForInput();
    return out.kind != Message::Quit;
}

std::intptr_t DispatchMessage(const Message& message)
{
    if (!message.window || !IsWindow(message.window))
        return 0;
    if (message.kind == Message::Paint)
        return ui_detail::SendPaint(message.window);
    return SendMessage(message.window, message.kind, message.wparam, message.lparam);
}

LoopEnd RunNestedLoop(const bool& done, Window* watched)
{
    struct Depth {
        Depth() { ++message_queue_detail::loopDepth; }
        ~Depth() { --message_queue_detail::loopDepth; }
    } depth;
    const bool watching = watched != nullptr;
    Message m;
    while (!done) {
        if (watching && !IsWindow(watched))
            return LoopEnd::WindowGone;
        if (!GetMessage(m)) {
            PostQuitMessage(static_cast<int>(m.wparam));
            return LoopEnd::Quit;
        }
        DispatchMessage(m);
    }
    return LoopEnd::Flag;
}

int RunApplicationLoop()
{
    Message m;
    while (GetMessage(m))
        DispatchMessage(m);
    return static_cast<int>(m.wparam);
}

int NestedLoopDepth()
{
    return message_queue_detail::loopDepth;
}

std::uintptr_t InstallKeyboardHook(KeyboardHook hook)
{
    const std::uintptr_t id = Ui().nextHook++;
    Ui().keyboardHooks.emplace(id, std::move(hook));
    return id;
}

void RemoveKeyboardHook(std::uintptr_t hook)
{
    Ui().keyboardHooks.erase(hook);
}

void PushIdleDriver(IdleDriver driver)
{
    Ui().idleDrivers.push_back(std::move(driver));
}

void PopIdleDriver()
{
    if (!Ui().idleDrivers.empty())
        Ui().idleDrivers.pop_back();
}

DisplayLink* InstallDisplayLink(DisplayLink* link)
{
    return std::exchange(Ui().display, link);
}
DisplayLink* CurrentDisplayLink()
{
    return Ui().display;
}

} // namespace platform
