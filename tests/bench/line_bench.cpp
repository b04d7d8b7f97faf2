// Lines in model space at the scale of a large survey drawing: creating a million of them through the
// block's creator (each joins the block with its identifier and the drawing's active attributes),
// walking them, and what one line costs in memory.
#include "database/block.h"
#include "database/drawing.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/engine_context.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <malloc.h>
#include <memory>

namespace line_bench {

std::unique_ptr<kx::KxDbDrawing> NewDrawing()
{
    auto drawing = std::make_unique<kx::KxDbDrawing>();
    drawing->InitDefaults();
    return drawing;
}

void AddLines(kx::KxDbBlock& block, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
        kx::AddLinePts(block, {double(i), 0}, {double(i), 1});
}

// The first million lines of a process pay the operating system's first touch of their memory,
// which on a virtual machine can outweigh the engine's own work: the heap is kept after one warm-up
// run so that the measure shows the engine's cost.
void BM_CreateLines(benchmark::State& state)
{
    kx::ResetEngineContext();
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    {
        auto warmUp = NewDrawing();
        AddLines(*warmUp->ModelSpace(), state.range(0));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto drawing = NewDrawing();
        state.ResumeTiming();
        AddLines(*drawing->ModelSpace(), state.range(0));
        state.PauseTiming(); // freeing the drawing is not part of the measure
        drawing.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateLines)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_IterateLines(benchmark::State& state)
{
    kx::ResetEngineContext();
    auto drawing = NewDrawing();
    AddLines(*drawing->ModelSpace(), state.range(0));
    for (auto _ : state) {
        double length = 0;
        for (kx::KxDbEntity* entity = drawing->ModelSpace()->FirstEntity(); entity; entity = entity->NextEntity())
            if (entity->TypeCode() == kx::kEntLine)
                length += static_cast<kx::KxDbLine*>(entity)->Length();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IterateLines)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Heap bytes per line as the allocator counts them, and the object's own size.
void BM_MemoryPerLine(benchmark::State& state)
{
    kx::ResetEngineContext();
    for (auto _ : state) {
        auto drawing = NewDrawing();
        const size_t before = mallinfo2().uordblks;
        AddLines(*drawing->ModelSpace(), state.range(0));
        const size_t after = mallinfo2().uordblks;
        state.counters["heap_bytes_per_line"] = double(after - before) / double(state.range(0));
    }
    state.counters["sizeof_line"] = double(sizeof(kx::KxDbLine));
}
BENCHMARK(BM_MemoryPerLine)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace line_bench
