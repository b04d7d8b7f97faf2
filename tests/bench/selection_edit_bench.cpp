// Editing a large survey selection: moving, rotating and undoing a million selected lines, each edit
// one undo step as a command's run makes it (the step gathers one undo entry per line and closes; the
// views follow), beside regenerating
// the views of the same lines alone (the worst pass's ratios beside the averages) and beside the same
// transforms applied to a plain array of the segments; and trimming a line against a boundary set of
// 10,000 selected lines, beside crossing the same segments directly. The ratios say what the entity walk, the slots' bookkeeping and
// the undo data cost over the bare geometry.
#include "database/block.h"
#include "database/drawing.h"
#include "elapsed.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/trim_extend_break.h"
#include "foundation/engine_context.h"
#include "foundation/engine_options.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_line.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace selection_edit_bench {

// The edits and their baselines only compute: each is timed on the thread's processor time, which the
// other work of a shared machine does not stretch (on the wall clock the worst pass's ratio went
// from 1.6 to 8 between runs a minute apart at a load of 40 on eight cores).
using Clock = bench::ThreadCpuClock;
using bench::Milliseconds;

constexpr double kAngle = 0.3;

std::unique_ptr<kx::KxDbDrawing> NewDrawing()
{
    kx::ResetEngineContext();
    kx::CurrentOptions().unselectAfter = false;
    auto drawing = std::make_unique<kx::KxDbDrawing>();
    drawing->InitDefaults();
    return drawing;
}

void BM_MoveRotateUndoSelectedLines(benchmark::State& state)
{
    const int64_t count = state.range(0);
    auto drawing = NewDrawing();
    kx::KxDbBlock& model = *drawing->ModelSpace();
    std::vector<kx::CGeLine> plain;
    plain.reserve(size_t(count));
    for (int64_t i = 0; i < count; ++i) {
        kx::AddLinePts(model, {double(i), 0}, {double(i), 1});
        plain.emplace_back(double(i), 0, double(i), 1);
    }
    // On screen, as when a user moves them: the views hold a group per line.
    drawing->RegenViews(nullptr);
    model.SelectAll();
    double move = 0, rotate = 0, undo = 0, regen = 0, plainMove = 0, plainRotate = 0;
    // The goal holds in every pass, not only on the average.
    double worstMove = 0, worstRotate = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        model.BeginUndoStep();
        model.SelMove({1, 2}, false, false);
        model.EndUndoStep();
        const Clock::time_point moved = Clock::now();
        model.BeginUndoStep();
        model.SelRotate({0, 0}, false, false, kAngle);
        model.EndUndoStep();
        const Clock::time_point rotated = Clock::now();
        model.Undo();
        model.Undo();
        const Clock::time_point undone = Clock::now();
        drawing->RegenViews(nullptr);
        const Clock::time_point regenerated = Clock::now();
        for (kx::CGeLine& line : plain)
            line.Move(1, 2);
        const Clock::time_point plainMoved = Clock::now();
        for (kx::CGeLine& line : plain)
            line.Rotate({0, 0}, kAngle);
        const Clock::time_point plainRotated = Clock::now();
        benchmark::DoNotOptimize(plain.back().x1);
        state.SetIterationTime(std::chrono::duration<double>(undone - start).count());
        move += Milliseconds(moved - start);
        rotate += Milliseconds(rotated - moved);
        undo += Milliseconds(undone - rotated) / 2;
        regen += Milliseconds(regenerated - undone);
        worstMove = std::max(worstMove, Milliseconds(moved - start) / Milliseconds(regenerated - undone));
        worstRotate = std::max(worstRotate, Milliseconds(rotated - moved) / Milliseconds(regenerated - undone));
        plainMove += Milliseconds(plainMoved - regenerated);
        plainRotate += Milliseconds(plainRotated - plainMoved);
        // The undo empties the selection; the next round selects again, untimed.
        model.SelectAll();
    }
    const double rounds = double(state.iterations());
    state.counters["move_ms"] = move / rounds;
    state.counters["rotate_ms"] = rotate / rounds;
    state.counters["undo_ms"] = undo / rounds;
    state.counters["regen_ms"] = regen / rounds;
    // The goal: each edit costs less than twice drawing its result.
    state.counters["move_over_regen"] = move / regen;
    state.counters["rotate_over_regen"] = rotate / regen;
    state.counters["undo_over_regen"] = undo / regen;
    state.counters["move_over_regen_worst"] = worstMove;
    state.counters["rotate_over_regen_worst"] = worstRotate;
    state.counters["move_over_plain"] = move / plainMove;
    state.counters["rotate_over_plain"] = rotate / plainRotate;
    state.counters["undo_over_plain"] = undo / ((plainMove + plainRotate) / 2);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MoveRotateUndoSelectedLines)
    ->Arg(1'000'000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A long line crossed by every boundary line; the pick lies between two crossings, so the sort and
// the two new lines are part of every trim.
void BM_TrimAgainstBoundarySet(benchmark::State& state)
{
    const int64_t count = state.range(0);
    auto drawing = NewDrawing();
    kx::KxDbBlock& model = *drawing->ModelSpace();
    std::vector<kx::CGeLine> boundaries;
    for (int64_t i = 0; i < count; ++i) {
        const double x = double(i) + 0.5;
        model.SelectEnt(*kx::AddLinePts(model, {x, -1}, {x, 1}), true);
        boundaries.emplace_back(x, -1, x, 1);
    }
    const kx::CGeLine target(0, 0, double(count), 0);
    double trim = 0, plain = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kx::KxDbLine* line = kx::AddLinePts(model, target.Start(), target.End());
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(kx::TrimEntity(*line, {10, 0}, model));
        const Clock::time_point trimmed = Clock::now();
        int crossings = 0;
        for (const kx::CGeLine& boundary : boundaries)
            crossings += kx::GeIntersectSegSeg(target, boundary, 0);
        benchmark::DoNotOptimize(crossings);
        const Clock::time_point crossed = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(trimmed - start).count());
        trim += Milliseconds(trimmed - start);
        plain += Milliseconds(crossed - trimmed);
    }
    state.counters["trim_ms"] = trim / double(state.iterations());
    state.counters["trim_over_crossings"] = trim / plain;
}
BENCHMARK(BM_TrimAgainstBoundarySet)->Arg(10'000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace selection_edit_bench
