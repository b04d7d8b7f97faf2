/*
 * RecordingProc appends each message to one log and hands it on to the default procedure, so
 * windows behave normally while KindsFor and CountOf read back what they got. The UiTest fixture
 * resets the window system around each test, empties the log and registers the Recorder class that
 * TopLevel and Child create windows from. Tests clear the log themselves when creation messages
 * would get in the way.
 */
#pragma once
// A clean window system on a test clock, and a window class that records what it receives.
#include "platform/core/clock.h"
#include "platform/core/service_slot.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui_test {

// The window pointer serves for comparison only, as an entry can outlast the window it names.
struct Received {
    platform::Window* window;
    std::uint32_t kind;
    std::uintptr_t wparam;
    std::intptr_t lparam;
    std::uint32_t notifyCode; // of Notify messages, read when they arrive
};

inline std::vector<Received>& Log()
{
    // A static local of an inline function is one object for the whole program, so every test
    // source shares this log.
    static std::vector<Received> log;
    return log;
}

inline std::intptr_t RecordingProc(platform::Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    // Only for Notify is lp followed as the address of a header. Other kinds get code 0.
    const std::uint32_t code =
        kind == platform::Message::Notify ? reinterpret_cast<const platform::NotifyHeader*>(lp)->code : 0;
    // Logged before the default handling, so messages which that handling sends come later in the
    // log than the one that caused them.
    Log().push_back({w, kind, wp, lp, code});
    return platform::DefaultWindowProc(w, kind, wp, lp);
}

inline std::vector<std::uint32_t> KindsFor(platform::Window* w)
{
    std::vector<std::uint32_t> kinds;
    for (const Received& r : Log())
        if (r.window == w)
            kinds.push_back(r.kind);
    return kinds;
}

inline int CountOf(platform::Window* w, std::uint32_t kind)
{
    int n = 0;
    for (const Received& r : Log())
        n += r.window == w && r.kind == kind;
    return n;
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetWindowSystem();
        // Cleared after the reset, so that nothing logged during the reset is left for the test.
        Log().clear();
        platform::RegisterWindowClass(RecorderClass());
    }
    // Registered once for the process: a test that removes it registers it again the same way.
    static platform::WindowClass RecorderClass()
    {
        return {u"Recorder", &RecordingProc, platform::class_style::DoubleClicks, platform::Cursor::Arrow, 0xFFFFFF};
    }
    // Runs before the fixture's members are destroyed, so the clock still exists while the window
    // system is reset.
    void TearDown() override { platform::ResetWindowSystem(); }

    static platform::Window* Make(std::u16string_view className, std::uint32_t style, platform::Rect r,
                                  platform::Window* parent = nullptr, int id = 0, std::uint32_t exStyle = 0)
    {
        platform::WindowSpec spec;
        spec.className = className;
        spec.style = style;
        spec.exStyle = exStyle;
        spec.x = r.left;
        spec.y = r.top;
        // The rectangle gives edges, not sizes: {50, 0, 90, 40} becomes x 50, y 0, width 40 and
        // height 40.
        spec.width = r.Width();
        spec.height = r.Height();
        spec.parent = parent;
        spec.id = id;
        return platform::CreateWindow(spec);
    }
    platform::Window* TopLevel(int x = 100, int y = 100, int width = 300, int height = 200, std::uint32_t extra = 0)
    {
        return Make(u"Recorder", platform::style::Visible | extra, {x, y, x + width, y + height});
    }
    // Here x and y count from the parent's client area, while TopLevel takes screen coordinates.
    platform::Window* Child(platform::Window* parent, int id, int x, int y, int width, int height,
                            std::uint32_t extra = 0, std::uint32_t exStyle = 0)
    {
        return Make(u"Recorder", platform::style::Child | platform::style::Visible | extra,
                    {x, y, x + width, y + height}, parent, id, exStyle);
    }
    // Dispatches everything that waits, paint included.
    void Drain()
    {
        platform::Message m;
        // Messages posted during dispatch are taken too. A window that invalidates itself in every
        // paint would keep this loop from ending.
        while (platform::PeekMessage(m))
            platform::DispatchMessage(m);
    }

    // Declared before useClock, which is built on it, and therefore destroyed after it.
    platform::ManualClock clock;
    platform::ScopedService<platform::ManualClock> useClock{clock};
};

} // namespace ui_test
