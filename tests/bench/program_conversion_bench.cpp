// Converting a drawing of a million polyline vertices from Lambert 93 to the conic zone 46 through the
// program (every entity walked, its points converted by the conversion library and written back),
// beside PROJ transforming the same coordinates in one batch call. The ratio says what the walk, the
// library and the domain checks cost over PROJ's own work.
#include "app/gis/drawing_conversion.h"
#include "app/model/engine_api.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"
#include "elapsed.h"

#include "platform/core/dynamic_library.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <algorithm>
#include <vector>

namespace program_conversion_bench {

// Both sides compute on this thread alone: timed on its processor time, which a shared machine's load
// does not stretch.
using Clock = bench::ThreadCpuClock;
using bench::Milliseconds;

constexpr int kPolylines = 1000, kVerticesEach = 1000;

// Polylines across Lyon, in Lambert 93.
void DrawPolylines(KxHandle block, std::vector<double>& xs, std::vector<double>& ys)
{
    for (int p = 0; p < kPolylines; ++p) {
        const KxHandle polyline = EngineApi::kxBlockAddPolyline(block, 0, 0, 0);
        KxHandle after = nullptr;
        for (int v = 0; v < kVerticesEach; ++v) {
            const double x = 835000 + v * 10.0, y = 6510000 + p * 10.0 + (v % 2);
            after = EngineApi::kxPlineAddVer(polyline, after, x, y);
            xs.push_back(x);
            ys.push_back(y);
        }
    }
}

void BM_ConvertMillionVerticesBesideProj(benchmark::State& state)
{
    EngineApi::Load();
    EngineApi::kxInitialize();
    CreateStaticWrappers();
    const KxHandle drawing = EngineApi::kxCreateDrawing();
    const KxHandle block = EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock);
    std::vector<double> xs, ys;
    DrawPolylines(block, xs, ys);

    GeoConversion::CConversion forward, back;
    const std::u16string systems = platform::ProgramFolder() + u"/france.txt";
    if (forward.LoadSystemsFile(systems) == 2) {
        state.SkipWithError("the conversion library or its systems file is missing");
        return;
    }
    forward.SetSource(u"LAMB93");
    forward.SetDestination(u"CC46");
    back.SetSource(u"CC46");
    back.SetDestination(u"LAMB93");

    PJ_CONTEXT* context = proj_context_create();
    PJ* raw = proj_create_crs_to_crs(context, "EPSG:2154", "EPSG:3946", nullptr);
    PJ* proj = proj_normalize_for_visualization(context, raw);
    proj_destroy(raw);

    // The machine may be busy: each side keeps its fastest pass.
    double program = 1e300, batch = 1e300;
    int converted = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        converted = GeoConversion::ConvertBlockEntities(block, forward, *BeginLongWork(nullptr, u"")).converted;
        const Clock::time_point there = Clock::now();
        GeoConversion::ConvertBlockEntities(block, back, *BeginLongWork(nullptr, u""));
        const Clock::time_point backAgain = Clock::now();
        std::vector<double> x = xs, y = ys;
        const Clock::time_point copied = Clock::now();
        proj_trans_generic(proj, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(), sizeof(double), y.size(),
                           nullptr, 0, 0, nullptr, 0, 0);
        const Clock::time_point transformed = Clock::now();
        benchmark::DoNotOptimize(x.back());
        state.SetIterationTime(std::chrono::duration<double>(there - start).count());
        program = std::min({program, Milliseconds(there - start), Milliseconds(backAgain - there)});
        batch = std::min(batch, Milliseconds(transformed - copied));
    }
    if (converted != kPolylines)
        state.SkipWithError("not every polyline converted");
    state.counters["convert_ms"] = program;
    state.counters["proj_batch_ms"] = batch;
    state.counters["convert_over_proj"] = program / batch;
    state.SetItemsProcessed(state.iterations() * kPolylines * kVerticesEach);

    proj_destroy(proj);
    proj_context_destroy(context);
    EngineApi::kxDeleteDrawing(drawing);
    EngineApi::kxUninitialize(0);
    EngineApi::Unload();
}
BENCHMARK(BM_ConvertMillionVerticesBesideProj)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace program_conversion_bench
