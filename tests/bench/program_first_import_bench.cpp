// The first shapefile import of a process, beside the same import again in that process: 200,000
// ten-vertex lines with five attribute columns imported into a drawing, in a fresh process each round
// (this benchmark started again with only its child's part registered). The child times its first
// import on the processor time it takes and reads its resident memory before and at its peak, then
// drops the drawing and does the same again: what the first import costs above one that finds the
// memory of an earlier import, in time and in bytes a feature.
#include "app/gis/shapefile_layer.h"
#include "app/model/engine_api.h"
#include "app/model/entity_factory.h"
#include "elapsed.h"
#include "fresh_process.h"
#include "line_shapefile.h"
#include "resident_memory.h"
#include "scratch_folder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace program_first_import_bench {

// The whole process's processor time: the system's part (first touches of fresh pages) included.
using Clock = bench::ProcessCpuClock;
using bench::Milliseconds;

constexpr int kFeatures = 200'000, kRounds = 3;
constexpr const char* kChildFile = "FIRST_IMPORT_BENCH_FILE";
constexpr const char* kChildResult = "FIRST_IMPORT_BENCH_RESULT";

using bench::ReadResident;
using bench::Resident;

// One import: its processor time and the memory it took at its peak above what was resident before.
struct Import {
    double ms = -1, bytesPerFeature = 0;
};

Import ImportOnce(const std::filesystem::path& file, KxHandle& drawing)
{
    bench::ResetResidentPeak();
    const Resident before = ReadResident();
    const GisUserDialog user{[](const std::u16string&) { return true; }, [](const std::u16string&) {}};
    drawing = EngineApi::kxCreateDrawing();
    EngineApi::kxDrwNew(drawing, u"", nullptr);
    const Clock::time_point start = Clock::now();
    const KxHandle layer = ImportShapefileAsLayer(drawing, file, user);
    const double ms = Milliseconds(Clock::now() - start);
    if (!layer)
        return {};
    return {ms, (ReadResident().peak - before.now) / kFeatures};
}

// The child's part: the first import, then the same import again into a new drawing.
void ChildsTwoImports(benchmark::State& state)
{
    EngineApi::Load();
    EngineApi::kxInitialize();
    CreateStaticWrappers();
    const std::filesystem::path file = std::getenv(kChildFile);
    Import first, again;
    for (auto _ : state) {
        KxHandle drawing = nullptr;
        first = ImportOnce(file, drawing);
        EngineApi::kxDeleteDrawing(drawing);
        again = ImportOnce(file, drawing);
        EngineApi::kxDeleteDrawing(drawing);
    }
    std::ofstream(std::getenv(kChildResult))
        << first.ms << ' ' << first.bytesPerFeature << ' ' << again.ms << ' ' << again.bytesPerFeature << '\n';
}

[[maybe_unused]] const bool kChildRegistered = std::getenv(kChildFile) &&
    benchmark::RegisterBenchmark("BM_ChildsTwoImports", ChildsTwoImports)->Iterations(1) != nullptr;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_FirstShapefileImportInAFreshProcessBesideTheNext(benchmark::State& state)
{
    ScratchFolder scratch;
    const std::filesystem::path file = scratch.Path("routes.shp"), result = scratch.Path("resultat.txt");
    line_shapefile::Write(file, kFeatures);
    std::vector<double> firstMs, firstBytes, againMs, againBytes;
    for (auto _ : state) {
        Import first, again;
        if (!bench::RunThisProgramAgain(
                {std::string(kChildFile) + "=" + file.string(), std::string(kChildResult) + "=" + result.string()}) ||
            !(std::ifstream(result) >> first.ms >> first.bytesPerFeature >> again.ms >> again.bytesPerFeature) ||
            first.ms < 0 || again.ms < 0) {
            state.SkipWithError("the child's imports failed");
            return;
        }
        firstMs.push_back(first.ms);
        firstBytes.push_back(first.bytesPerFeature);
        againMs.push_back(again.ms);
        againBytes.push_back(again.bytesPerFeature);
        state.SetIterationTime(first.ms / 1000);
    }
    state.counters["first_ms"] = Median(firstMs);
    state.counters["next_ms"] = Median(againMs);
    state.counters["first_over_next"] = Median(firstMs) / Median(againMs);
    state.counters["first_bytes_per_feature"] = Median(firstBytes);
    state.counters["next_bytes_per_feature"] = Median(againBytes);
}

[[maybe_unused]] const bool kParentRegistered = std::getenv(kChildFile) ||
    benchmark::RegisterBenchmark("BM_FirstShapefileImportInAFreshProcessBesideTheNext",
                                 BM_FirstShapefileImportInAFreshProcessBesideTheNext)
            ->Iterations(kRounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond) != nullptr;

} // namespace program_first_import_bench
