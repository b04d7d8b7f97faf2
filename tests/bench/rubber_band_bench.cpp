// A command's rubber band following the pointer: 1,000 queued mouse moves over a drawing window
// while a command runs, each drawn over the saved back buffer with the band from the command's base
// point to the cursor. Run side by side for drawings of ten thousand to a million lines, the time
// must not grow with the drawing, which is never painted again. The built-in LINE, CIRCLE and ARC
// then follow the same moves over a million lines, given their first points by clicks: the
// circle's and the arc's previews should cost no more than the line's.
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
#include <vector>

namespace rubber_band_bench {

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

// A drawing of scattered lines shown in a window of its size, painted once.
struct ShownLines {
    std::unique_ptr<kx::KxDbDrawing> drawing;
    std::unique_ptr<kx::KxWindow> window;

    explicit ShownLines(int count)
    {
        platform::ResetWindowSystem();
        kx::ResetEngineContext();
        platform::SetScreenSize({1920, 1080});
        drawing = std::make_unique<kx::KxDbDrawing>();
        drawing->InitDefaults();
        bench::AddScatteredLines(*drawing->ModelSpace(), count);
        platform::RegisterWindowClass({u"BandHost", &platform::DefaultWindowProc});
        platform::WindowSpec spec;
        spec.className = u"BandHost";
        spec.style = platform::style::Visible;
        spec.width = bench::kWidth;
        spec.height = bench::kHeight;
        platform::Window* host = platform::CreateWindow(spec);
        window = std::make_unique<kx::KxWindow>(host, 0, 0, bench::kWidth, bench::kHeight, 0);
        kx::KxDbView* view = drawing->Views().FirstView();
        view->Regen(nullptr);
        window->SelectView(view, false);
        window->ZoomRect(0, 0, bench::kWidth, bench::kHeight);
        platform::SetFocus(window->Hwnd());
        DispatchWaiting(nullptr);
    }
    ~ShownLines()
    {
        window.reset();
        platform::ResetWindowSystem();
    }

    // Dispatches whatever waits; counts the paints of the drawing window when asked.
    void DispatchWaiting(int* paints)
    {
        platform::Message message;
        while (platform::PeekMessage(message)) {
            if (paints)
                *paints += message.kind == platform::Message::Paint && message.window == window->Hwnd();
            platform::DispatchMessage(message);
        }
    }

    // Runs the command: once it waits for input the clicks are given, then each run of the state
    // queues the moves and lets the command follow them; the command is then cancelled. The
    // answer counts the paints of the drawing during the runs.
    int FollowMoves(benchmark::State& state, int commandId, const std::vector<platform::Point>& clicks)
    {
        platform::Window* hwnd = window->Hwnd();
        int paints = 0;
        platform::PushIdleDriver([&] {
            for (const platform::Point& at : clicks)
                for (auto kind :
                     {platform::Message::MouseMove, platform::Message::LButtonDown, platform::Message::LButtonUp})
                    platform::PostMessage(hwnd, kind, 0, platform::PackPoint(at.x, at.y));
            DispatchWaiting(nullptr);
            if (!window->Running())
                state.SkipWithError("the command ended before the moves");
            for (auto _ : state) {
                for (int i = 0; i < kMoves; ++i)
                    platform::PostMessage(hwnd, platform::Message::MouseMove, 0,
                                          platform::PackPoint(100 + i % 1700, 50 + (i * 7) % 900));
                DispatchWaiting(&paints);
            }
            if (kx::KxCommand* running = window->Running())
                running->Cancel();
            // The loop looks at the command's end after the next message.
            platform::PostMessage(platform::kNoWindow, platform::Message::Null);
            return true;
        });
        window->ExecCommand(commandId, 0);
        platform::PopIdleDriver();
        state.counters["moves"] = kMoves;
        return paints;
    }
};

void BM_RubberBandFollowingQueuedMoves(benchmark::State& state)
{
    ShownLines shown(int(state.range(0)));
    shown.window->AddCommand(std::make_unique<RubberBand>(*shown.window));
    if (shown.FollowMoves(state, 291, {}) != 0)
        state.SkipWithError("a mouse move painted the drawing again");
    state.counters["lines"] = double(state.range(0));
}
BENCHMARK(BM_RubberBandFollowingQueuedMoves)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

struct BuiltInPreview {
    int id;
    const char* name;
    std::vector<platform::Point> clicks; // the points given before the preview follows the cursor
};

const BuiltInPreview kBuiltInPreviews[] = {
    {202, "LINE from its first point", {{960, 540}}},
    {208, "CIRCLE from its centre", {{960, 540}}},
    {209, "ARC through its first two points", {{760, 540}, {960, 340}}},
};

void BM_BuiltInPreviewFollowingQueuedMoves(benchmark::State& state)
{
    const BuiltInPreview& preview = kBuiltInPreviews[state.range(0)];
    ShownLines shown(bench::kLines);
    state.SetLabel(preview.name);
    if (shown.FollowMoves(state, preview.id, preview.clicks) != 0)
        state.SkipWithError("a mouse move painted the drawing again");
    if (shown.drawing->ModelSpace()->UndoStack().Count() != 0)
        state.SkipWithError("the cancelled command left an entity");
    state.counters["lines"] = bench::kLines;
}
BENCHMARK(BM_BuiltInPreviewFollowingQueuedMoves)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace rubber_band_bench
