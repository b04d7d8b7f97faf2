// The drawing window paints its view through the view's own paint: the host hears both phases with
// the window and the view, and newer input waiting for the window abandons a long paint.
#include "display/display_list.h"
#include "foundation/host_events.h"
#include "platform/core/input_probe.h"
#include "platform/core/service_slot.h"
#include "platform/ui/paint.h"

#include "engine/display/painter_test_support.h"
#include "window_fixture.h"

#include <deque>

namespace kx::test {
namespace {

struct WindowPaintEvent {
    void* window;
    void* view;
    int phase;
    platform::Rect pixels;
    bool operator==(const WindowPaintEvent&) const = default;
};

std::vector<WindowPaintEvent>& WindowPaintEvents()
{
    static std::vector<WindowPaintEvent> events;
    return events;
}

void RecordWindowPaint(void* window, void* view, int phase, void*, int left, int top, int right, int bottom)
{
    WindowPaintEvents().push_back({window, view, phase, {left, top, right, bottom}});
}

TEST_F(DrawingWindowTest, PaintsItsViewAndGivesWayToNewerInput)
{
    WindowPaintEvents().clear();
    RegisterHostEvent<HostEvent::Paint>(RecordWindowPaint);
    platform::Window* hwnd = window->Hwnd();
    platform::InvalidateRect(hwnd, nullptr, false);
    platform::UpdateWindow(hwnd);
    const std::vector<WindowPaintEvent> expected = {
        {window.get(), View(), 0, {0, 0, 639, 479}},
        {window.get(), View(), 1, {0, 0, 639, 479}},
    };
    EXPECT_EQ(WindowPaintEvents(), expected);

    // Enough objects for the painter to look at the window's queue, and a pan key waiting there.
    std::deque<StandInEntity> entities(5001);
    CDispList& list = *DisplayListOf(View()->State());
    for (StandInEntity& entity : entities) {
        list.AddGroup(&entity);
        list.AppendToCurrentGroup(std::make_unique<display_test::TestSegment>(&entity, 10, 10, 20, 20));
        list.UpdateExtents();
    }
    display_test::LateClock late;
    platform::ScopedService<platform::Clock> useLate{late};
    platform::ScriptedInputProbe probe;
    platform::ScopedService<platform::ScriptedInputProbe> useProbe{probe};
    probe.Push({hwnd, platform::PendingInputKind::KeyDown, 0x25});
    WindowPaintEvents().clear();
    platform::InvalidateRect(hwnd, nullptr, false);
    platform::UpdateWindow(hwnd);
    EXPECT_EQ(WindowPaintEvents().size(), 1u) << "no phase 1 after an abandoned paint";
    platform::Rect waiting;
    EXPECT_TRUE(platform::GetUpdateRect(hwnd, waiting)) << "painted again once the input is handled";

    probe.Clear();
    late.calls = 0;
    platform::InvalidateRect(hwnd, nullptr, false);
    platform::UpdateWindow(hwnd);
    EXPECT_EQ(WindowPaintEvents().size(), 3u);
    list.Clear();
}

TEST_F(DrawingWindowTest, WindowWiderAndTallerThanTheScreenPaintsToItsEdges)
{
    const platform::Size screen = platform::GetScreenSize();
    const int width = screen.width + 500, height = screen.height + 100;
    platform::Window* hwnd = window->Hwnd();
    auto paintedCorner = [&] {
        platform::UpdateWindow(hwnd);
        return platform::GetWindowSurface(hwnd)->PixelAt(width - 2, height - 2);
    };
    window->SelectView(nullptr, false);
    window->Resize(0, 0, width, height);
    ASSERT_EQ(window->Width(), width);
    EXPECT_EQ(paintedCorner(), platform::Rgb(255, 240, 216)) << "the empty window's fill";

    // With a view the cursor overlay goes over a copy of the whole back buffer.
    window->SelectView(View(), false);
    const platform::Color background = paintedCorner();
    EXPECT_EQ(background, platform::GetWindowSurface(hwnd)->PixelAt(2, 2));
    platform::SendMessage(hwnd, platform::Message::MouseMove, 0, platform::PackPoint(width - 50, 20));
    EXPECT_EQ(platform::GetWindowSurface(hwnd)->PixelAt(width - 2, height - 2), background);
}

} // namespace
} // namespace kx::test
