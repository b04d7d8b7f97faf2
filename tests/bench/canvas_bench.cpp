// One million one-pixel line segments into a 1920x1080 memory context, against the same segments
// stroked by Cairo directly on the same kind of surface (the cost the context must stay near).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <random>
#include <vector>

#include "platform/gfx/canvas.h"

namespace canvas_bench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSegments = 1000000;

struct Segment {
    platform::Point a, b;
};

// Short segments scattered over the screen, as a drawing of a million entities shows them.
const std::vector<Segment>& Segments()
{
    static const std::vector<Segment> segments = [] {
        std::mt19937 random(42);
        std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), d(-16, 16);
        std::vector<Segment> out(kSegments);
        for (Segment& s : out) {
            s.a = {x(random), y(random)};
            s.b = {s.a.x + d(random), s.a.y + d(random)};
        }
        return out;
    }();
    return segments;
}

void BM_CanvasLineSegments(benchmark::State& state)
{
    auto bitmap = platform::Bitmap::CreateCompatible(kWidth, kHeight);
    platform::Canvas canvas(platform::CanvasKind::Memory, bitmap);
    canvas.SelectPen({platform::PenStyle::Solid, 1, platform::Rgb(0, 0, 0)});
    for (auto _ : state) {
        for (const Segment& s : Segments()) {
            canvas.MoveTo(s.a);
            canvas.LineTo(s.b);
        }
        benchmark::DoNotOptimize(bitmap->PixelAt(0, 0));
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_CanvasLineSegments)->Unit(benchmark::kMillisecond);

void BM_CairoStrokeSegments(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (auto _ : state) {
        for (const Segment& s : Segments()) {
            cairo_move_to(cr, s.a.x + 0.5, s.a.y + 0.5);
            cairo_line_to(cr, s.b.x + 0.5, s.b.y + 0.5);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoStrokeSegments)->Unit(benchmark::kMillisecond);

} // namespace canvas_bench
