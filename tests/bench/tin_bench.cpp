// Terrain models at survey scale: 100,000 and 1,000,000 random points with the triangles of a
// jittered grid added by the host (the model does not triangulate), then the model's whole-surface
// passes: orienting the triangles, the extents, a line across the surface, and the TIN record
// written to and read from memory. Every pass should grow linearly with the point count.
#include "foundation/engine_context.h"
#include "foundation/vy_stream.h"
#include "terrain/tin_model.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

// A side × side grid of points jittered inside their cells, two triangles a cell.
void BuildSurface(kx::CVyTIN& tin, int64_t pointCount)
{
    const int side = int(std::lround(std::sqrt(double(pointCount))));
    std::mt19937 random(1);
    std::uniform_real_distribution<double> jitter(-0.4, 0.4);
    std::vector<kx::CTinPoint*> grid;
    grid.reserve(size_t(side) * side);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            grid.push_back(tin.AddPoint(u"", i + jitter(random), j + jitter(random), 100 + 5 * jitter(random)));
    auto at = [&](int i, int j) { return grid[size_t(j) * side + i]; };
    for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
            tin.AddTrian(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            tin.AddTrian(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
}

uint32_t WriteRecord(kx::CVyTIN& tin, std::vector<uint8_t>& bytes)
{
    kx::CVyStream out;
    out.Init();
    out.OpenMemory(bytes.empty() ? UINT32_MAX : uint32_t(bytes.size()), bytes.empty() ? nullptr : bytes.data());
    tin.Write(out);
    return out.Close();
}

// The first million points and triangles of a process pay the operating system's first touch of
// their memory, which on a virtual machine outweighs the model's own work: the heap is kept after one
// warm-up model so that the building and reading passes show the model's cost.
void KeepWarmHeap(int64_t pointCount)
{
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    kx::CVyTIN warmUp;
    BuildSurface(warmUp, pointCount);
}

void BM_BuildSurface(benchmark::State& state)
{
    kx::ResetEngineContext();
    KeepWarmHeap(state.range(0));
    for (auto _ : state) {
        auto tin = std::make_unique<kx::CVyTIN>();
        BuildSurface(*tin, state.range(0));
        benchmark::DoNotOptimize(tin->points.Tail());
        state.PauseTiming(); // freeing is not part of the measure
        tin.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildSurface)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_NormalizeAndExtents(benchmark::State& state)
{
    kx::CVyTIN tin;
    BuildSurface(tin, state.range(0));
    for (auto _ : state) {
        tin.Normalize();
        tin.UpdateExtents();
        benchmark::DoNotOptimize(tin.zMax);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NormalizeAndExtents)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_InterLineAcross(benchmark::State& state)
{
    kx::CVyTIN tin;
    BuildSurface(tin, state.range(0));
    tin.UpdateExtents();
    for (auto _ : state)
        benchmark::DoNotOptimize(tin.InterLine(tin.extents.x1, tin.extents.y1, tin.extents.x2, tin.extents.y2));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InterLineAcross)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_WriteRecord(benchmark::State& state)
{
    kx::CVyTIN tin;
    BuildSurface(tin, state.range(0));
    std::vector<uint8_t> bytes;
    bytes.resize(WriteRecord(tin, bytes) + 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRecord(tin, bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteRecord)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ReadRecord(benchmark::State& state)
{
    kx::CVyTIN tin;
    BuildSurface(tin, state.range(0));
    std::vector<uint8_t> bytes;
    bytes.resize(WriteRecord(tin, bytes) + 1);
    WriteRecord(tin, bytes);
    KeepWarmHeap(state.range(0));
    for (auto _ : state) {
        auto target = std::make_unique<kx::CVyTIN>();
        kx::CVyStream in;
        in.Init();
        in.OpenMemory(uint32_t(bytes.size()), bytes.data());
        if (!target->Read(in))
            state.SkipWithError("the record did not read back");
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadRecord)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
