// A command's rubber band following the pointer: 1,000 queued mouse moves over a drawing window
// while a command runs, each drawn over the saved back buffer with the band from the command's base
// point to the cursor. Run side by side for drawings of ten thousand to a million lines, the time
// must not grow with the drawing, which is never painted again.
#include "commands/command.h"
#include "commands/window.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/view_drawing.h"
#include "foundation/engine_context.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "tests/bench/scattered_lines.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

constexpr int kMoves = 1000;

// Waits for input from a base point in the middle of the drawing, drawing the band to the cursor.
class RubberBand : public kx::KxCommand {
public:
    explicit RubberBand(kx::KxWindow& window) : KxCommand(u"BAND", 291, &window) {}
    bool Start(int) override
    {
        const kx::CGePoint base(bench::kWidth / 2.0, bench::kHeight / 2.0);
        Window()->SetRubberBase(&base);
        return true;
    }
    void Finish() override {}
    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const kx::CGePoint&) override {}
    void OnLButtonUp(const kx::CGePoint&) override {}
    void OnRButtonDown(const kx::CGePoint&) override {}
    void OnRButtonUp(const kx::CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int, const kx::CGePoint& point) override
    {
        kx::CGePoint base;
        Window()->GetRubberBase(base);
        kx::DrawViewRubberBand(GetView()->State(), dc, base, point);
    }
};

void BM_RubberBandFollowingQueuedMoves(benchmark::State& state)
{
    platform::ResetWindowSystem();
    kx::ResetEngineContext();
    platform::SetScreenSize({1920, 1080});
    auto drawing = std::make_unique<kx::KxDbDrawing>();
    drawing->InitDefaults();
    bench::AddScatteredLines(*drawing->ModelSpace(), int(state.range(0)));
    platform::RegisterWindowClass({u"BandHost", &platform::DefaultWindowProc});
    platform::WindowSpec spec;
    spec.className = u"BandHost";
    spec.style = platform::style::Visible;
    spec.width = bench::kWidth;
    spec.height = bench::kHeight;
    platform::Window* host = platform::CreateWindow(spec);
    auto window = std::make_unique<kx::KxWindow>(host, 0, 0, bench::kWidth, bench::kHeight, 0);
    kx::KxDbView* view = drawing->Views().FirstView();
    view->Regen(nullptr);
    window->SelectView(view, false);
    window->ZoomRect(0, 0, bench::kWidth, bench::kHeight);
    platform::SetFocus(window->Hwnd());
    // The one full paint, and whatever else waits.
    for (platform::Message message; platform::PeekMessage(message);)
        platform::DispatchMessage(message);
    auto* command = window->AddCommand(std::make_unique<RubberBand>(*window));
    platform::Window* hwnd = window->Hwnd();

    // The runs happen inside the command's loop, once it has painted the drawing and gone idle.
    int paints = 0;
    platform::PushIdleDriver([&] {
        for (auto _ : state) {
            for (int i = 0; i < kMoves; ++i)
                platform::PostMessage(hwnd, platform::Message::MouseMove, 0,
                                      platform::PackPoint(100 + i % 1700, 50 + (i * 7) % 900));
            platform::Message message;
            while (platform::PeekMessage(message)) {
                paints += message.kind == platform::Message::Paint && message.window == hwnd;
                platform::DispatchMessage(message);
            }
        }
        command->Cancel();
        // The loop looks at the command's end after the next message.
        platform::PostMessage(platform::kNoWindow, platform::Message::Null);
        return true;
    });
    window->ExecCommand(291, 0);
    platform::PopIdleDriver();
    if (paints != 0)
        state.SkipWithError("a mouse move painted the drawing again");
    state.counters["lines"] = double(state.range(0));
    state.counters["moves"] = kMoves;
    window.reset();
    platform::ResetWindowSystem();
}
BENCHMARK(BM_RubberBandFollowingQueuedMoves)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
