// Filling a 10,000-vertex boundary with a dense pattern (continuous lines at the densest spacing the
// scale clamp allows: 5000 lines across), beside a plain walk that crosses every line with every
// edge of the boundary and pairs the sorted crossings.
#include "entities/hatch.h"

#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_line.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hatch_fill_bench {

constexpr int kVertices = 10000;

// A wavy star outline, so that the fill lines cross many edges.
std::vector<kx::CGePoint> WavyStar(int n)
{
    std::vector<kx::CGePoint> points;
    for (int k = 0; k < n; ++k) {
        const double a = kx::kTwoPi * k / n;
        const double r = 100 + 10 * std::sin(50 * a);
        points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return points;
}

void MakeDenseHatch(kx::KxDbHatch& hatch)
{
    hatch.BoundaryStart();
    for (const kx::CGePoint& point : WavyStar(kVertices))
        hatch.BoundaryPoint(point);
    hatch.BoundaryEndLoop();
    hatch.BoundaryEnd();
    hatch.ParsePattern(u"0, 0,0, 0,1");
    hatch.SetScale(1e-6); // clamped to 5000 lines across
}

void BM_HatchFillDense(benchmark::State& state)
{
    kx::ResetEngineContext();
    kx::KxDbHatch hatch(nullptr);
    MakeDenseHatch(hatch);
    for (auto _ : state)
        hatch.UpdateFill();
    state.counters["pieces"] = hatch.DashCount();
}
BENCHMARK(BM_HatchFillDense)->Unit(benchmark::kMillisecond);

// The baseline: the same 5000 horizontal lines, each crossed with all edges.
void BM_PlainWalkBaseline(benchmark::State& state)
{
    const std::vector<kx::CGePoint> ring = WavyStar(kVertices);
    std::vector<kx::CGeLine> edges;
    for (size_t k = 0; k < ring.size(); ++k)
        edges.emplace_back(ring[k == 0 ? ring.size() - 1 : k - 1], ring[k]);
    const double spacing = 220.0 / 5000;
    size_t pieces = 0;
    for (auto _ : state) {
        std::vector<kx::CGeLine> fill;
        std::vector<kx::CGePoint> crossings;
        for (double y = -110 + spacing / 2; y < 110; y += spacing) {
            const kx::CGeLine line(-1000, y, 1000, y);
            crossings.clear();
            for (const kx::CGeLine& edge : edges) {
                kx::CGePoint crossing;
                if (kx::IntersectLines(line, edge, 0, 1, 0, 1, &crossing) == 3)
                    crossings.push_back(crossing);
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const kx::CGePoint& a, const kx::CGePoint& b) { return a.x < b.x; });
            for (size_t k = 0; k + 1 < crossings.size(); k += 2)
                fill.emplace_back(crossings[k], crossings[k + 1]);
        }
        pieces = fill.size();
        benchmark::DoNotOptimize(fill.data());
    }
    state.counters["pieces"] = double(pieces);
}
BENCHMARK(BM_PlainWalkBaseline)->Unit(benchmark::kMillisecond);

} // namespace hatch_fill_bench
