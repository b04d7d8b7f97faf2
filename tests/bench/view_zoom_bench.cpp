// Zooming and panning a survey drawing of short lines in a 1920x1080 view, each step repainted through
// the view's display list, beside Cairo stroking the same segments under the same view; the ratio
// says what a zoom or pan step costs against drawing the segments directly, and the sizes show the
// cost stays linear in the number of lines.
#include "database/block.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/display_list.h"
#include "display/draw_state.h"
#include "foundation/engine_context.h"
#include "foundation/ge_line.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "tests/bench/elapsed.h"
#include "tests/bench/scattered_lines.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace view_zoom_bench {

using bench::Clock;
using bench::Milliseconds;

using bench::kHeight;
using bench::kLines;
using bench::kWidth;

// The scattered lines over the whole view, regenerated into the model view's list.
struct ZoomDrawing {
    explicit ZoomDrawing(int count)
    {
        kx::ResetEngineContext();
        drawing->InitDefaults();
        segments.reserve(size_t(count));
        bench::AddScatteredLines(*drawing->ModelSpace(), count, &segments);
        view = drawing->Views().FirstView();
        view->Regen(nullptr);
    }

    kx::KxViewState& State() { return view->State(); }

    // The whole drawing on the whole bitmap.
    void ShowAll()
    {
        kx::CGeRect window;
        window.Set(0, 0, kWidth, kHeight);
        State().SetWindowRect(window);
        State().SetPixelSize(kWidth, kHeight);
    }

    std::unique_ptr<kx::KxDbDrawing> drawing = std::make_unique<kx::KxDbDrawing>();
    kx::KxDbView* view = nullptr;
    std::vector<kx::CGeLine> segments;
};

// One repaint of the view as it now stands.
void Repaint(kx::KxViewState& state, platform::Canvas& canvas)
{
    const kx::CGeRect& shown = state.visibleWindow;
    kx::CDispDrawArgs request;
    request.Set(shown.x1, shown.y1, shown.x2, shown.y2, 0, 0, kWidth - 1, kHeight - 1, &canvas, nullptr, false);
    kx::DisplayListOf(state)->Draw(request);
}

// Cairo strokes every segment under the view's transform, one by one.
void StrokeWithCairo(cairo_t* cr, const kx::KxViewState& state, const std::vector<kx::CGeLine>& segments)
{
    const double scale = 1 / state.unitsPerPixel;
    const double left = state.visibleLeft, top = state.visibleTop;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const kx::CGeLine& s : segments) {
        cairo_move_to(cr, (s.x1 - left) * scale + 0.5, (top - s.y1) * scale + 0.5);
        cairo_line_to(cr, (s.x2 - left) * scale + 0.5, (top - s.y2) * scale + 0.5);
        cairo_stroke(cr);
    }
}

// The steps of one round: in about a point, across, out again, back.
const std::vector<std::function<void(kx::KxViewState&)>>& ZoomAndPanSteps()
{
    static const std::vector<std::function<void(kx::KxViewState&)>> steps = {
        [](kx::KxViewState& v) { v.ZoomScale(1.3, true, kWidth * 0.3, kHeight * 0.6); },
        [](kx::KxViewState& v) { v.Pan(v.visibleWindow.Width() / 10, 0); },
        [](kx::KxViewState& v) { v.ZoomScale(1 / 1.3, true, kWidth * 0.3, kHeight * 0.6); },
        [](kx::KxViewState& v) { v.Pan(-v.visibleWindow.Width() / 10, 0); },
    };
    return steps;
}

// Each zoom or pan step repainted through the list, then Cairo over the same view, in the same run.
void BM_ZoomPanAgainstCairo(benchmark::State& state)
{
    ZoomDrawing lines(int(state.range(0)));
    auto bitmap = platform::Bitmap::CreateCompatible(kWidth, kHeight);
    platform::Canvas canvas(platform::CanvasKind::Memory, bitmap);
    canvas.SelectPen({platform::PenStyle::Solid, 1, platform::Rgb(0, 0, 0)});
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    lines.ShowAll();
    // One untimed round first, so that the measure is of the work and not of the first touch.
    Repaint(lines.State(), canvas);
    StrokeWithCairo(cr, lines.State(), lines.segments);

    double repaint = 0, cairo = 0;
    int steps = 0;
    for (auto _ : state) {
        Clock::duration round{};
        for (const auto& step : ZoomAndPanSteps()) {
            const Clock::time_point start = Clock::now();
            step(lines.State());
            Repaint(lines.State(), canvas);
            benchmark::DoNotOptimize(bitmap->PixelAt(0, 0));
            const Clock::time_point painted = Clock::now();
            StrokeWithCairo(cr, lines.State(), lines.segments);
            cairo_surface_flush(surface);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
            const Clock::time_point stroked = Clock::now();
            round += painted - start;
            repaint += Milliseconds(painted - start);
            cairo += Milliseconds(stroked - painted);
            ++steps;
        }
        state.SetIterationTime(std::chrono::duration<double>(round).count());
    }
    state.counters["step_ms"] = repaint / steps;
    state.counters["cairo_ms"] = cairo / steps;
    state.counters["step_over_cairo"] = repaint / cairo;
    state.SetComplexityN(state.range(0));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_ZoomPanAgainstCairo)
    ->Arg(kLines / 4)
    ->Arg(kLines / 2)
    ->Arg(kLines)
    ->Iterations(3)
    ->UseManualTime()
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace view_zoom_bench
