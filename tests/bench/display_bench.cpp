// A survey drawing of a million short lines in a 1920x1080 view: regenerating the model view's
// display list from it, and painting that list into a memory bitmap beside Cairo stroking the same
// segments itself, the floor that painting through the list must stay well under; what one line
// costs on display; and the regeneration of many short polylines beside copying their points.
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_line.h"
#include "display/display_list.h"
#include "display/draw_state.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "foundation/engine_context.h"
#include "platform/gfx/canvas.h"
#include "tests/bench/elapsed.h"
#include "tests/bench/scattered_lines.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <malloc.h>
#include <memory>
#include <vector>

namespace display_bench {

using bench::Clock;
using bench::Milliseconds;

using bench::kHeight;
using bench::kLines;
using bench::kWidth;

// A drawing of short lines scattered over the view, one drawing unit a pixel (as canvas_bench's
// segments), regenerated once into its model view shown on a 1920x1080 bitmap.
struct LineDrawing {
    explicit LineDrawing(int count)
    {
        kx::ResetEngineContext();
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
        drawing->InitDefaults();
        bench::AddScatteredLines(*drawing->ModelSpace(), count);
        view = drawing->Views().FirstView();
        kx::CGeRect window;
        window.Set(0, 0, kWidth, kHeight);
        view->State().SetWindowRect(window);
        list = kx::DisplayListOf(view->State());
        // The transform the painter sets, for the points Cairo is given.
        list->SetPixelRect(0, 0, kWidth - 1, kHeight - 1);
        list->centerX = kWidth / 2.0;
        list->centerY = kHeight / 2.0;
        list->unitsPerPixel = 1;
    }

    std::unique_ptr<kx::KxDbDrawing> drawing = std::make_unique<kx::KxDbDrawing>();
    kx::KxDbView* view = nullptr;
    kx::CDispList* list = nullptr;
};

// The painter replays the list into the bitmap's canvas, the view's window over all of it.
void PaintList(kx::CDispList& list, platform::Canvas& canvas)
{
    kx::CDispDrawArgs request;
    request.Set(0, 0, kWidth, kHeight, 0, 0, kWidth - 1, kHeight - 1, &canvas, nullptr, false);
    list.Draw(request);
}

// The same segments in device pixels, as the list maps them, stroked by Cairo one by one.
std::vector<platform::Point> DevicePoints(const kx::CDispList& list, const kx::KxDbBlock& block)
{
    std::vector<platform::Point> points;
    for (const kx::KxDbEntity* entity = block.FirstEntity(); entity; entity = entity->NextEntity()) {
        const auto& line = *static_cast<const kx::KxDbLine*>(entity);
        points.push_back(list.PointToPixel(line.Start()));
        points.push_back(list.PointToPixel(line.End()));
    }
    return points;
}

void StrokeWithCairo(cairo_t* cr, const std::vector<platform::Point>& points)
{
    for (size_t i = 0; i < points.size(); i += 2) {
        cairo_move_to(cr, points[i].x + 0.5, points[i].y + 0.5);
        cairo_line_to(cr, points[i + 1].x + 0.5, points[i + 1].y + 0.5);
        cairo_stroke(cr);
    }
}

// Regeneration, painting through the list and Cairo's own stroking of the same segments, timed in
// the same run; the ratios say what the display costs against drawing the segments directly.
void BM_DisplayAgainstCairo(benchmark::State& state)
{
    LineDrawing lines(kLines);
    auto bitmap = platform::Bitmap::CreateCompatible(kWidth, kHeight);
    platform::Canvas canvas(platform::CanvasKind::Memory, bitmap);
    canvas.SelectPen({platform::PenStyle::Solid, 1, platform::Rgb(0, 0, 0)});
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0, 0, 0);
    const std::vector<platform::Point> points = DevicePoints(*lines.list, *lines.drawing->ModelSpace());
    // One untimed round first: the measure is of the work, not of the system's first touch of the
    // list's memory, which the heap then keeps.
    lines.view->Regen(nullptr);
    PaintList(*lines.list, canvas);
    StrokeWithCairo(cr, points);

    double regen = 0, paint = 0, cairo = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        lines.view->Regen(nullptr);
        const Clock::time_point built = Clock::now();
        PaintList(*lines.list, canvas);
        benchmark::DoNotOptimize(bitmap->PixelAt(0, 0));
        const Clock::time_point painted = Clock::now();
        StrokeWithCairo(cr, points);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
        const Clock::time_point stroked = Clock::now();
        regen += Milliseconds(built - start);
        paint += Milliseconds(painted - built);
        cairo += Milliseconds(stroked - painted);
        state.SetIterationTime((painted - start) / std::chrono::duration<double>(1.0));
    }
    const double n = double(state.iterations());
    state.counters["regen_ms"] = regen / n;
    state.counters["paint_ms"] = paint / n;
    state.counters["cairo_ms"] = cairo / n;
    state.counters["paint_over_cairo"] = paint / cairo;
    state.counters["regen_and_paint_over_cairo"] = (regen + paint) / cairo;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_DisplayAgainstCairo)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Regeneration and painting each stay linear in the number of lines.
void BM_RegenLines(benchmark::State& state)
{
    LineDrawing lines(int(state.range(0)));
    for (auto _ : state)
        lines.view->Regen(nullptr);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RegenLines)
    ->Arg(kLines / 4)
    ->Arg(kLines / 2)
    ->Arg(kLines)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_PaintLines(benchmark::State& state)
{
    LineDrawing lines(int(state.range(0)));
    lines.view->Regen(nullptr);
    auto bitmap = platform::Bitmap::CreateCompatible(kWidth, kHeight);
    platform::Canvas canvas(platform::CanvasKind::Memory, bitmap);
    canvas.SelectPen({platform::PenStyle::Solid, 1, platform::Rgb(0, 0, 0)});
    for (auto _ : state) {
        PaintList(*lines.list, canvas);
        benchmark::DoNotOptimize(bitmap->PixelAt(0, 0));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PaintLines)
    ->Arg(kLines / 4)
    ->Arg(kLines / 2)
    ->Arg(kLines)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// A model view of 100,000 ten-vertex polylines of straight segments, as a shapefile import leaves
// them, regenerated beside copying the same vertices into one vector: the floor of any display that
// keeps the points. Each side keeps its fastest pass.
void BM_RegenPolylinesBesideCopy(benchmark::State& state)
{
    constexpr int kPolylines = 100'000, kVerticesEach = 10;
    kx::ResetEngineContext();
    auto drawing = std::make_unique<kx::KxDbDrawing>();
    drawing->InitDefaults();
    {
        kx::ScopedEventsOff eventsOff;
        for (int i = 0; i < kPolylines; ++i) {
            kx::KxDbPolyline* polyline = kx::NewPolyline(*drawing->ModelSpace());
            for (int v = 0; v < kVerticesEach; ++v)
                polyline->AddVertex({835000 + v * 10.0, 6510000 + i * 10.0 + (v % 2)}, 0, 0, 0);
        }
    }
    kx::KxDbView* view = drawing->Views().FirstView();
    std::vector<kx::CGePoint> copy;
    double regen = 1e300, copied = 1e300;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        drawing->RegenViews(nullptr);
        const Clock::time_point built = Clock::now();
        copy.clear();
        for (const kx::KxDbEntity* e = drawing->ModelSpace()->FirstEntity(); e; e = e->NextEntity())
            for (const kx::KxVertex* v = static_cast<const kx::KxDbPolyline*>(e)->FirstVertex(); v;
                 v = v->NextVertex())
                copy.push_back(v->point);
        benchmark::DoNotOptimize(copy.data());
        const Clock::time_point done = Clock::now();
        state.SetIterationTime((built - start) / std::chrono::duration<double>(1.0));
        regen = std::min(regen, Milliseconds(built - start));
        copied = std::min(copied, Milliseconds(done - built));
    }
    if (!kx::DisplayListOf(view->State())->LastGroup())
        state.SkipWithError("nothing was regenerated");
    state.counters["regen_ms"] = regen;
    state.counters["copy_ms"] = copied;
    state.counters["regen_over_copy"] = regen / copied;
}
BENCHMARK(BM_RegenPolylinesBesideCopy)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the display of one line holds: its group and its line object, and the heap a second
// regeneration takes per line as the allocator counts it: groups and lines come from storage blocks
// that the first one left, so any figure above 0 is an allocation made for each line.
void BM_DisplayMemoryPerLine(benchmark::State& state)
{
    LineDrawing lines(kLines);
    for (auto _ : state) {
        lines.view->Regen(nullptr);
        lines.view->State().ClearDisplay();
        const size_t before = mallinfo2().uordblks;
        lines.view->Regen(nullptr);
        const size_t after = mallinfo2().uordblks;
        state.counters["heap_bytes_per_line"] = double(after - before) / kLines;
    }
    state.counters["sizeof_group_and_line"] = double(sizeof(kx::CDispGroup) + sizeof(kx::CDispLine));
}
BENCHMARK(BM_DisplayMemoryPerLine)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace display_bench
