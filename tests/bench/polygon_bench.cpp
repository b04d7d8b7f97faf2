// Point-in-polygon and polygon area on large outlines: both walk the vertex list once, without
// allocating, and should stay linear in the vertex count.
#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_polygon.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace polygon_bench {
// A wavy star outline of n vertices, so that a horizontal ray crosses many edges.
void FillWavyPolygon(kx::CGeVertexList& polygon, int n)
{
    polygon.Clear();
    for (int k = 0; k < n; ++k) {
        double a = kx::kTwoPi * k / n;
        double r = 100 + 10 * std::sin(50 * a);
        polygon.AddXY(r * std::cos(a), r * std::sin(a));
    }
    polygon.SetClosed(true);
}

void BM_PointInPolygon(benchmark::State& state)
{
    kx::ResetEngineContext();
    kx::CGeVertexList polygon;
    FillWavyPolygon(polygon, static_cast<int>(state.range(0)));
    const kx::CGePoint probes[] = {{0, 0}, {95, 3}, {200, 0}, {-50, 60}};
    int k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::PointInPolygon(probes[k++ & 3], polygon));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PointInPolygon)->Arg(1000)->Arg(100000);

void BM_PolygonArea(benchmark::State& state)
{
    kx::CGeVertexList polygon;
    FillWavyPolygon(polygon, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::PolygonArea(polygon, true));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PolygonArea)->Arg(100000);

void BM_PolygonContainsRect(benchmark::State& state)
{
    kx::ResetEngineContext();
    kx::CGeVertexList polygon;
    FillWavyPolygon(polygon, static_cast<int>(state.range(0)));
    kx::CGeRect rect;
    rect.Set(-40, -40, 40, 40);
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::PolygonContainsRect(polygon, rect));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PolygonContainsRect)->Arg(100000);
} // namespace polygon_bench
