// A MIF "Pline Multiple" of 50,000 then 200,000 two-vertex sections imported into a drawing, beside
// the shapefile import's benchmark. Each section ends a path of the polyline being built: the time
// must grow with the sections as the vertices do, four times the sections taking about four times as
// long, not sixteen.
#include "app/gis/mif_layer.h"
#include "app/model/engine_api.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"
#include "elapsed.h"
#include "scratch_folder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace program_mif_bench {

using bench::Clock;
using bench::Milliseconds;

std::string MultipleLine(int sections)
{
    std::string mif = "Version 300\nColumns 1\n  NOM Char(10)\nData\nPline Multiple " + std::to_string(sections) + "\n";
    for (int i = 0; i < sections; ++i)
        mif += "  2\n" + std::to_string(i * 10) + " 0\n" + std::to_string(i * 10 + 5) + " 5\n";
    return mif;
}

// The fastest of a few imports of the file, in milliseconds; the machine may be busy.
double ImportMilliseconds(const ScratchFolder& scratch, int sections, int passes)
{
    const std::u16string path = scratch.Write("sections.mif", MultipleLine(sections)).u16string();
    scratch.Write("sections.mid", "\"rue\"\n");
    double fastest = 1e300;
    for (int pass = 0; pass < passes; ++pass) {
        const KxHandle drawing = EngineApi::kxCreateDrawing();
        const Clock::time_point start = Clock::now();
        const MifImport imported = ImportMifLayer(drawing, path, u"");
        fastest = std::min(fastest, Milliseconds(Clock::now() - start));
        benchmark::DoNotOptimize(imported.layer);
        EngineApi::kxDeleteDrawing(drawing);
    }
    return fastest;
}

void BM_MifImportOfManySections(benchmark::State& state)
{
    ScratchFolder scratch;
    EngineApi::Load();
    EngineApi::kxInitialize();
    CreateStaticWrappers();
    double small = 0, large = 0;
    for (auto _ : state) {
        small = ImportMilliseconds(scratch, 50000, 3);
        large = ImportMilliseconds(scratch, 200000, 3);
        state.SetIterationTime(large / 1000);
    }
    state.counters["import_50k_sections_ms"] = small;
    state.counters["import_200k_sections_ms"] = large;
    state.counters["growth_for_4x_sections"] = large / small;
    EngineApi::kxUninitialize(0);
    EngineApi::Unload();
}
BENCHMARK(BM_MifImportOfManySections)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace program_mif_bench
