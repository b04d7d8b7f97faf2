// The selection of a block at the scale of a large survey drawing: selecting a million lines, taking
// half of them out again with a toggled window, and deleting selected entities, which must leave the
// selection first. Each is one walk of the block or the selection.
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "entities/entity_creation.h"
#include "foundation/engine_context.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <malloc.h>
#include <memory>

namespace selection_bench {

std::unique_ptr<kx::KxDbDrawing> DrawingOfLines(int64_t count)
{
    auto drawing = std::make_unique<kx::KxDbDrawing>();
    drawing->InitDefaults();
    for (int64_t i = 0; i < count; ++i)
        kx::AddLinePts(*drawing->ModelSpace(), {double(i), 0}, {double(i), 1});
    return drawing;
}

void MarkEveryOther(kx::KxDbBlock& block)
{
    bool mark = false;
    for (kx::KxDbEntity* entity = block.FirstEntity(); entity; entity = entity->NextEntity(), mark = !mark)
        entity->SetMark(mark);
}

// Each run empties the selection of the run before and makes a new entry for every line. The heap is
// kept between runs so that the measure does not count the system's first touch of fresh memory.
void BM_SelectAll(benchmark::State& state)
{
    kx::ResetEngineContext();
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    auto drawing = DrawingOfLines(state.range(0));
    drawing->ModelSpace()->SelectAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(drawing->ModelSpace()->SelectAll());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SelectAll)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// PICKADD on and the toggle held: the marked half leaves the selection.
void BM_ToggledWindowRemovesHalf(benchmark::State& state)
{
    kx::ResetEngineContext();
    auto drawing = DrawingOfLines(state.range(0));
    kx::KxDbBlock& model = *drawing->ModelSpace();
    for (auto _ : state) {
        state.PauseTiming();
        model.SelectAll();
        MarkEveryOther(model);
        state.ResumeTiming();
        model.SelectMarked(true);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ToggledWindowRemovesHalf)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Every entity selected, every other one deleted.
void BM_DeleteHalfOfASelection(benchmark::State& state)
{
    kx::ResetEngineContext();
    for (auto _ : state) {
        state.PauseTiming();
        auto drawing = DrawingOfLines(state.range(0));
        kx::KxDbBlock& model = *drawing->ModelSpace();
        model.SelectAll();
        MarkEveryOther(model);
        state.ResumeTiming();
        model.DeleteMarked();
        state.PauseTiming(); // freeing the rest is not part of the measure
        drawing.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeleteHalfOfASelection)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace selection_bench
