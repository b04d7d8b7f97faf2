// A section along a 1,000-vertex plan line across a terrain of about 1,000,000 triangles (a jittered
// grid of 500,000 points), against one pass reading every triangle's corners: the least any section
// that looks at the whole surface costs. The ratio of the two is the figure to watch; the first
// section after the triangles change also builds the grid that later sections use.
#include "foundation/engine_context.h"
#include "terrain/surface.h"
#include "terrain/tin_model.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace surface_section_bench {

constexpr int kSide = 708; // 708 × 708 points, 2 · 707² = 999,698 triangles
constexpr int kPlanVertices = 1000;

struct Terrain {
    kx::CVyTIN tin;

    Terrain()
    {
        std::mt19937 random(1);
        std::uniform_real_distribution<double> jitter(-0.4, 0.4);
        std::vector<kx::CTinPoint*> grid;
        grid.reserve(size_t(kSide) * kSide);
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i)
                grid.push_back(tin.AddPoint(u"", i + jitter(random), j + jitter(random), 100 + 5 * jitter(random)));
        auto at = [&](int i, int j) { return grid[size_t(j) * kSide + i]; };
        for (int j = 0; j + 1 < kSide; ++j)
            for (int i = 0; i + 1 < kSide; ++i) {
                tin.AddTrian(at(i, j), at(i + 1, j), at(i + 1, j + 1));
                tin.AddTrian(at(i, j), at(i + 1, j + 1), at(i, j + 1));
            }
    }
};

Terrain& SharedTerrain()
{
    static Terrain terrain;
    return terrain;
}

kx::CGePoint3 Corner(const kx::CTinPoint* p)
{
    return {p->x, p->y, p->z};
}

void PourTriangles()
{
    kx::SurfClearTriangles();
    for (const kx::CVyObject* o = SharedTerrain().tin.triangles.Head(); o; o = o->Next()) {
        const auto* t = static_cast<const kx::CTinTrian*>(o);
        kx::SurfAddTriangle(Corner(t->corner[0]), Corner(t->corner[1]), Corner(t->corner[2]));
    }
}

// The surface takes the terrain's triangles; the plan meanders across it, every other segment an arc.
void PrepareSurface()
{
    kx::ResetEngineContext();
    kx::SurfInitialize(1'000'000, 2.0);
    PourTriangles();
    for (int i = 0; i < kPlanVertices; ++i) {
        const double x = 5 + 0.69 * i;
        const double y = kSide / 2.0 + 200 * std::sin(i * 0.02);
        kx::SurfAddPlanVer(x, y, i % 2 ? 0.2 : 0);
    }
}

void BM_SectionAlongPlan(benchmark::State& state)
{
    PrepareSurface();
    int32_t count = 0;
    for (auto _ : state) {
        count = kx::SurfMakeSection();
        benchmark::DoNotOptimize(count);
    }
    state.counters["points"] = count;
    kx::ResetEngineContext();
}
BENCHMARK(BM_SectionAlongPlan)->Unit(benchmark::kMillisecond);

// The first section after the triangles changed also builds the triangle grid.
void BM_FirstSectionAlongPlan(benchmark::State& state)
{
    PrepareSurface();
    for (auto _ : state) {
        state.PauseTiming();
        PourTriangles();
        state.ResumeTiming();
        benchmark::DoNotOptimize(kx::SurfMakeSection());
    }
    kx::ResetEngineContext();
}
BENCHMARK(BM_FirstSectionAlongPlan)->Unit(benchmark::kMillisecond);

// The baseline: every triangle's corners read once.
void BM_ReadEveryTriangleOnce(benchmark::State& state)
{
    const kx::CVyTIN& tin = SharedTerrain().tin;
    for (auto _ : state) {
        double sum = 0;
        for (const kx::CVyObject* o = tin.triangles.Head(); o; o = o->Next()) {
            const auto* t = static_cast<const kx::CTinTrian*>(o);
            for (const kx::CTinPoint* p : t->corner)
                sum += p->x + p->y + p->z;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadEveryTriangleOnce)->Unit(benchmark::kMillisecond);

} // namespace surface_section_bench
