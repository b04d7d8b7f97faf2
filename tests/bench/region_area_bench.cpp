// The area of one closed polyline of many rings, which must tell its holes from its outer rings:
// rings all on one point, squares nested one in the next, two equal rings of many vertices, and rings
// of one box all touching its sides at the same points (some with a spike each outside all the
// others), each at a size and at eight times that size. The time must grow as the rings and vertices do, n log n:
// eight times the input in at most about ten times the time, not sixty-four.
#include "database/drawing.h"
#include "elapsed.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"
#include "foundation/host_events.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace region_area_bench {

using bench::Milliseconds;
using bench::ThreadCpuClock;

using Rings = std::vector<std::vector<kx::CGePoint>>;

Rings OnePointRings(int count)
{
    return Rings(static_cast<size_t>(count), {kx::CGePoint(1, 1)});
}

Rings NestedSquares(int count)
{
    Rings rings;
    for (int i = 0; i < count; ++i) {
        const double low = i, high = 2.0 * count - i;
        rings.push_back({{low, low}, {high, low}, {high, high}, {low, high}});
    }
    return rings;
}

Rings TwoEqualRings(int vertices)
{
    std::vector<kx::CGePoint> ring;
    for (int k = 0; k < vertices; ++k) {
        const double a = kx::kTwoPi * k / vertices;
        const double r = 100 + 10 * std::sin(50 * a);
        ring.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return {ring, ring};
}

// Diamonds touching the middle of each side of one box, turning either way.
Rings DiamondsOfOneBox(int count)
{
    Rings rings;
    for (int i = 0; i < count; ++i) {
        rings.push_back({{50, 0}, {100, 50}, {50, 100}, {0, 50}});
        if (i % 2)
            std::reverse(rings.back().begin(), rings.back().end());
    }
    return rings;
}

// The same diamonds, each with a narrow spike out of its lower right side at its own place, whose tip
// lies outside all the others.
Rings SpikedDiamondsOfOneBox(int count)
{
    Rings rings;
    const auto along = [](double t) { return kx::CGePoint(50 + 50 * t, 50 * t); };
    for (int i = 0; i < count; ++i) {
        const double from = 0.05 + 0.9 * i / count, to = from + 0.45 / count;
        const kx::CGePoint middle = along((from + to) / 2);
        rings.push_back(
            {{50, 0}, along(from), {middle.x + 0.01, middle.y - 0.01}, along(to), {100, 50}, {50, 100}, {0, 50}});
        if (i % 2)
            std::reverse(rings.back().begin(), rings.back().end());
    }
    return rings;
}

// The same spiked diamonds under one more ring of their box, filling its lower right corner, that
// holds them all and alone reaches each tip from the right.
Rings CoveredSpikedDiamondsOfOneBox(int count)
{
    Rings rings = SpikedDiamondsOfOneBox(count);
    rings.push_back({{50, 0}, {100, 0}, {100, 50}, {50, 100}, {0, 50}});
    return rings;
}

kx::KxDbPolyline* ClosedPolylineOf(kx::KxDbDrawing& drawing, const Rings& rings)
{
    kx::KxDbPolyline* polyline = kx::NewPolyline(*drawing.ModelSpace());
    for (const auto& ring : rings) {
        kx::KxVertex* last = nullptr;
        for (const kx::CGePoint& point : ring)
            last = polyline->AddVertex(point, 0, 0, 0);
        last->SetPathEnd(true);
    }
    polyline->plineFlags |= kx::kPlineClosed;
    return polyline;
}

// Milliseconds of processor time of one refresh of the polyline.
double RefreshMilliseconds(kx::KxDbPolyline& polyline)
{
    const ThreadCpuClock::time_point start = ThreadCpuClock::now();
    polyline.UpdateGeometry();
    const double spent = Milliseconds(ThreadCpuClock::now() - start);
    benchmark::DoNotOptimize(polyline.cachedArea);
    return spent;
}

// The fastest of several refreshes of the polylines of the rings at one size and at eight times
// that size, taken in turn so that both meet the same moments of a busy machine and the same state
// of the heap.
void Growth(benchmark::State& state, const std::function<Rings(int)>& make, int size, const char* name)
{
    constexpr int kPasses = 7;
    kx::ResetEngineContext();
    kx::SetEventsEnabled(false);
    auto drawing = std::make_unique<kx::KxDbDrawing>();
    drawing->InitDefaults();
    kx::KxDbPolyline* small = ClosedPolylineOf(*drawing, make(size));
    kx::KxDbPolyline* large = ClosedPolylineOf(*drawing, make(8 * size));
    double smallTime = 1e300, largeTime = 1e300;
    for (auto _ : state) {
        for (int pass = 0; pass < kPasses; ++pass) {
            smallTime = std::min(smallTime, RefreshMilliseconds(*small));
            largeTime = std::min(largeTime, RefreshMilliseconds(*large));
        }
        state.SetIterationTime(largeTime / 1000);
    }
    state.counters[std::string(name) + "_ms"] = smallTime;
    state.counters[std::string(name) + "_8x_ms"] = largeTime;
    state.counters["growth_for_8x"] = largeTime / smallTime;
}

void BM_RingsOnOnePoint(benchmark::State& state)
{
    Growth(state, OnePointRings, 8000, "rings_8000");
}
BENCHMARK(BM_RingsOnOnePoint)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NestedSquares(benchmark::State& state)
{
    Growth(state, NestedSquares, 8000, "squares_8000");
}
BENCHMARK(BM_NestedSquares)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DiamondsOfOneBox(benchmark::State& state)
{
    Growth(state, DiamondsOfOneBox, 4000, "diamonds_4000");
}
BENCHMARK(BM_DiamondsOfOneBox)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SpikedDiamondsOfOneBox(benchmark::State& state)
{
    Growth(state, SpikedDiamondsOfOneBox, 4000, "diamonds_4000");
}
BENCHMARK(BM_SpikedDiamondsOfOneBox)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CoveredSpikedDiamondsOfOneBox(benchmark::State& state)
{
    Growth(state, CoveredSpikedDiamondsOfOneBox, 4000, "diamonds_4000");
}
BENCHMARK(BM_CoveredSpikedDiamondsOfOneBox)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TwoEqualRings(benchmark::State& state)
{
    Growth(state, TwoEqualRings, 40000, "vertices_40000");
}
BENCHMARK(BM_TwoEqualRings)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace region_area_bench
