// A drawing of a hundred thousand block references, each inserting one 50-line block (a survey
// symbol) at its own place, scale and rotation: regenerating the model view's display list from
// them, beside regenerating the same five million lines placed directly in model space, the floor
// that drawing through references must stay near.
#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "entities/block_ref.h"
#include "entities/entity_creation.h"
#include "foundation/engine_context.h"
#include "foundation/host_events.h"
#include "tests/bench/elapsed.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace block_ref_bench {

using bench::Clock;
using bench::Milliseconds;

constexpr int kReferences = 100'000;
constexpr int kBlockLines = 50;

// The symbol's lines: the sides of a 50-gon of radius 1 about the origin.
kx::CGePoint SymbolPoint(int index)
{
    const double angle = 2 * M_PI * index / kBlockLines;
    return {std::cos(angle), std::sin(angle)};
}

struct Placement {
    kx::CGePoint at;
    double scale, rotation;
};

std::vector<Placement> Placements()
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> place(0, 2000), scale(0.5, 2), turn(0, 6.28);
    std::vector<Placement> placements(kReferences);
    for (Placement& p : placements)
        p = {{place(random), place(random)}, scale(random), turn(random)};
    return placements;
}

// The model space holding either the references or their lines placed directly.
struct SymbolDrawing {
    explicit SymbolDrawing(bool throughReferences)
    {
        kx::ResetEngineContext();
        drawing->InitDefaults();
        kx::ScopedEventsOff eventsOff;
        kx::KxDbBlock* model = drawing->ModelSpace();
        kx::KxDbBlock* symbol = drawing->Blocks().Add(nullptr, u"Symbol");
        for (int i = 0; i < kBlockLines; ++i)
            kx::AddLinePts(*symbol, SymbolPoint(i), SymbolPoint(i + 1));
        for (const Placement& p : Placements()) {
            if (throughReferences) {
                kx::AddBlockRefAt(*model, p.at, p.scale, p.scale, p.rotation, symbol);
                continue;
            }
            const double c = std::cos(p.rotation) * p.scale, s = std::sin(p.rotation) * p.scale;
            const auto placed = [&](kx::CGePoint q) {
                return kx::CGePoint(p.at.x + c * q.x - s * q.y, p.at.y + s * q.x + c * q.y);
            };
            for (int i = 0; i < kBlockLines; ++i)
                kx::AddLinePts(*model, placed(SymbolPoint(i)), placed(SymbolPoint(i + 1)));
        }
        view = drawing->Views().FirstView();
    }

    std::unique_ptr<kx::KxDbDrawing> drawing = std::make_unique<kx::KxDbDrawing>();
    kx::KxDbView* view = nullptr;
};

// The mean of three regenerations of the model view, after one untimed round.
double RegenMilliseconds(bool throughReferences)
{
    constexpr int kRounds = 3;
    SymbolDrawing symbols(throughReferences);
    symbols.view->Regen(nullptr);
    double total = 0;
    for (int round = 0; round < kRounds; ++round) {
        symbols.view->State().ClearDisplay();
        const Clock::time_point start = Clock::now();
        symbols.view->Regen(nullptr);
        total += Milliseconds(Clock::now() - start);
    }
    return total / kRounds;
}

// One drawing at a time: together they would hold ten million display objects.
void BM_RegenBlockReferences(benchmark::State& state)
{
    double references = 0, lines = 0;
    for (auto _ : state) {
        references = RegenMilliseconds(true);
        lines = RegenMilliseconds(false);
        state.SetIterationTime(references / 1000);
    }
    state.counters["references_ms"] = references;
    state.counters["lines_ms"] = lines;
    state.counters["references_over_lines"] = references / lines;
}
BENCHMARK(BM_RegenBlockReferences)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace block_ref_bench
