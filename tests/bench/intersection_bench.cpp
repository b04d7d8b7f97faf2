// Circle/segment crossings as trim, extend and object snaps ask for them, and one segment against
// long vertex lists (linear in the list's length).
#include "foundation/ge_intersect.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace intersection_bench {

std::vector<kx::CGeLine> RandomSegments(size_t n)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    std::vector<kx::CGeLine> segments(n);
    for (kx::CGeLine& s : segments)
        s = kx::CGeLine(coordinate(random), coordinate(random), coordinate(random), coordinate(random));
    return segments;
}

void BM_CircleSegmentIntoBuffer(benchmark::State& state)
{
    const std::vector<kx::CGeLine> segments = RandomSegments(4096);
    const kx::CGeCircle circle(40, {5, -3});
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::GeIntersectCircleSeg(circle, segments[i++ & 4095], nullptr, 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CircleSegmentIntoBuffer);

void BM_CircleSegmentIntoArray(benchmark::State& state)
{
    const std::vector<kx::CGeLine> segments = RandomSegments(4096);
    const kx::CGeCircle circle(40, {5, -3});
    kx::CGePoint out[2];
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::GeIntersectCircleSeg(circle, segments[i++ & 4095], out, 1));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CircleSegmentIntoArray);

void BM_SegmentAgainstVertexList(benchmark::State& state)
{
    kx::CGeVertexList list;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i)
        list.AddXY(i, (i % 2) ? 1.0 : -1.0);
    // A short segment crossing near the end: the walk goes over every segment.
    const kx::CGeLine probe(n - 1.5, -2, n - 1.5, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::GeIntersectSegVertexList(probe, list, 0));
    state.SetComplexityN(n);
}
BENCHMARK(BM_SegmentAgainstVertexList)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oN);

} // namespace intersection_bench
