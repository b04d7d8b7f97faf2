// A mouse move over a drawing window: from the move queued to the window showing the cursor again,
// drawn over the saved back buffer without painting the drawing. Run side by side for drawings of
// ten thousand to a million lines, the time must not grow with the drawing.
#include "commands/window.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/engine_context.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "tests/bench/scattered_lines.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace cursor_overlay_bench {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

struct WindowOnLines {
    explicit WindowOnLines(int lines)
    {
        platform::ResetWindowSystem();
        kx::ResetEngineContext();
        platform::SetScreenSize({1920, 1080});
        drawing->InitDefaults();
        bench::AddScatteredLines(*drawing->ModelSpace(), lines, nullptr, {kWidth, kHeight});
        platform::RegisterWindowClass({u"BenchHost", &platform::DefaultWindowProc});
        platform::WindowSpec spec;
        spec.className = u"BenchHost";
        spec.style = platform::style::Visible;
        spec.width = kWidth;
        spec.height = kHeight;
        host = platform::CreateWindow(spec);
        window = std::make_unique<kx::KxWindow>(host, 0, 0, kWidth, kHeight, 0);
        kx::KxDbView* view = drawing->Views().FirstView();
        view->Regen(nullptr);
        window->SelectView(view, false);
        window->ZoomRect(0, 0, kWidth, kHeight);
        // The window follows the pointer only while it has the focus.
        platform::SetFocus(window->Hwnd());
        // The one full paint, and whatever else waits.
        for (platform::Message message; platform::PeekMessage(message);)
            platform::DispatchMessage(message);
    }
    ~WindowOnLines()
    {
        window.reset();
        platform::ResetWindowSystem();
    }

    std::unique_ptr<kx::KxDbDrawing> drawing = std::make_unique<kx::KxDbDrawing>();
    platform::Window* host = nullptr;
    std::unique_ptr<kx::KxWindow> window;
};

void BM_MouseMoveToRepaintedCursor(benchmark::State& state)
{
    WindowOnLines scene(int(state.range(0)));
    platform::Window* hwnd = scene.window->Hwnd();
    int step = 0;
    int paints = 0;
    for (auto _ : state) {
        step = (step + 7) % 900;
        platform::PostMessage(hwnd, platform::Message::MouseMove, 0, platform::PackPoint(100 + step, 50 + step));
        platform::Message message;
        while (platform::PeekMessage(message)) {
            paints += message.kind == platform::Message::Paint && message.window == hwnd;
            platform::DispatchMessage(message);
        }
    }
    // A move never repaints the drawing itself.
    if (paints != 0)
        state.SkipWithError("a mouse move painted the drawing again");
    state.counters["lines"] = double(state.range(0));
}
BENCHMARK(BM_MouseMoveToRepaintedCursor)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

} // namespace cursor_overlay_bench
