// A MIF "Pline Multiple" of 50,000 then 200,000 two-vertex sections, and a "Region" of 10,000 then
// 40,000 rings, imported into a drawing: the time must grow with the sections and rings as the
// vertices do, four times as many taking about four times as long, not sixteen. And the same lines as
// the shapefile benchmark's (ten vertices, five columns), 25,000 then 100,000 of them, exported as a
// MIF and imported again beside the shapefile's own import and export of those features.
#include "app/gis/mif_layer.h"
#include "app/gis/shapefile_layer.h"
#include "app/model/engine_api.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"
#include "elapsed.h"
#include "line_shapefile.h"
#include "scratch_folder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace program_mif_bench {

using bench::Clock;
using bench::Milliseconds;

// One object of many parts: "Pline Multiple" sections of two vertices, or "Region" rings of four
// side by side.
std::string ManyParts(const std::string& statement, int parts)
{
    std::string mif = "Version 300\nColumns 1\n  NOM Char(10)\nData\n" + statement + " " + std::to_string(parts) + "\n";
    for (int i = 0; i < parts; ++i) {
        const std::string x0 = std::to_string(i * 10), x1 = std::to_string(i * 10 + 5);
        mif += statement == "Region" ? "  4\n" + x0 + " 0\n" + x1 + " 0\n" + x1 + " 5\n" + x0 + " 5\n"
                                     : "  2\n" + x0 + " 0\n" + x1 + " 5\n";
    }
    return mif;
}

// The fastest of a few imports of the file, in milliseconds; the machine may be busy.
double ImportMilliseconds(const std::filesystem::path& path, int passes)
{
    const GisUserDialog user{[](const std::u16string&) { return true; }, [](const std::u16string&) {}};
    double fastest = 1e300;
    for (int pass = 0; pass < passes; ++pass) {
        const KxHandle drawing = EngineApi::kxCreateDrawing();
        const Clock::time_point start = Clock::now();
        const KxHandle imported = ImportMifLayer(drawing, path, user, u"");
        fastest = std::min(fastest, Milliseconds(Clock::now() - start));
        benchmark::DoNotOptimize(imported);
        EngineApi::kxDeleteDrawing(drawing);
    }
    return fastest;
}

double ManyPartsMilliseconds(const ScratchFolder& scratch, const std::string& statement, int parts, int passes)
{
    const std::filesystem::path path = scratch.Write("parts.mif", ManyParts(statement, parts));
    scratch.Write("parts.mid", "\"rue\"\n");
    return ImportMilliseconds(path, passes);
}

void BM_MifImportOfManySections(benchmark::State& state)
{
    ScratchFolder scratch;
    EngineApi::Load();
    EngineApi::kxInitialize();
    CreateStaticWrappers();
    double small = 0, large = 0, smallRegion = 0, largeRegion = 0;
    for (auto _ : state) {
        small = ManyPartsMilliseconds(scratch, "Pline Multiple", 50000, 3);
        large = ManyPartsMilliseconds(scratch, "Pline Multiple", 200000, 3);
        smallRegion = ManyPartsMilliseconds(scratch, "Region", 10000, 3);
        largeRegion = ManyPartsMilliseconds(scratch, "Region", 40000, 3);
        state.SetIterationTime(large / 1000);
    }
    state.counters["import_50k_sections_ms"] = small;
    state.counters["import_200k_sections_ms"] = large;
    state.counters["growth_for_4x_sections"] = large / small;
    state.counters["import_10k_rings_ms"] = smallRegion;
    state.counters["import_40k_rings_ms"] = largeRegion;
    state.counters["growth_for_4x_rings"] = largeRegion / smallRegion;
    EngineApi::kxUninitialize(0);
    EngineApi::Unload();
}
BENCHMARK(BM_MifImportOfManySections)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

struct FeatureTimes {
    double shapefileImport = 1e300, shapefileExport = 1e300, mifExport = 1e300, mifImport = 1e300;
};

// The shapefile of `features` lines imported, exported again as a shapefile and as a MIF, and the MIF
// imported; each the fastest of the passes.
FeatureTimes TimesOfFeatures(const ScratchFolder& scratch, int features, int passes)
{
    const std::filesystem::path source = scratch.Path("routes.shp");
    line_shapefile::Write(source, features);
    const GisUserDialog user{[](const std::u16string&) { return true; }, [](const std::u16string&) {}};
    const std::filesystem::path mif = scratch.Path("routes.mif");
    FeatureTimes times;
    for (int pass = 0; pass < passes; ++pass) {
        const KxHandle drawing = EngineApi::kxCreateDrawing();
        const Clock::time_point start = Clock::now();
        const KxHandle layer = ImportShapefileAsLayer(drawing, source, user);
        const Clock::time_point afterImport = Clock::now();
        std::vector<KxHandle> entities;
        const KxHandle block = EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock);
        for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e))
            entities.push_back(e);
        const Clock::time_point beforeExport = Clock::now();
        ExportShapefile(layer, entities, scratch.Path("export.shp"), user);
        const Clock::time_point afterShapefile = Clock::now();
        ExportMifLayer(layer, entities, mif, user, u"");
        const Clock::time_point afterMif = Clock::now();
        times.shapefileImport = std::min(times.shapefileImport, Milliseconds(afterImport - start));
        times.shapefileExport = std::min(times.shapefileExport, Milliseconds(afterShapefile - beforeExport));
        times.mifExport = std::min(times.mifExport, Milliseconds(afterMif - afterShapefile));
        EngineApi::kxDeleteDrawing(drawing);
    }
    times.mifImport = ImportMilliseconds(mif, passes);
    return times;
}

void BM_MifImportAndExportBesideTheShapefilesOfTheSameFeatures(benchmark::State& state)
{
    ScratchFolder scratch;
    EngineApi::Load();
    EngineApi::kxInitialize();
    CreateStaticWrappers();
    FeatureTimes small, large;
    for (auto _ : state) {
        small = TimesOfFeatures(scratch, 25000, 3);
        large = TimesOfFeatures(scratch, 100000, 3);
        state.SetIterationTime(large.mifImport / 1000);
    }
    state.counters["shapefile_import_100k_ms"] = large.shapefileImport;
    state.counters["mif_import_100k_ms"] = large.mifImport;
    state.counters["mif_import_over_shapefile_import"] = large.mifImport / large.shapefileImport;
    state.counters["shapefile_export_100k_ms"] = large.shapefileExport;
    state.counters["mif_export_100k_ms"] = large.mifExport;
    state.counters["mif_export_over_shapefile_export"] = large.mifExport / large.shapefileExport;
    state.counters["mif_import_growth_for_4x_features"] = large.mifImport / small.mifImport;
    state.counters["mif_export_growth_for_4x_features"] = large.mifExport / small.mifExport;
    EngineApi::kxUninitialize(0);
    EngineApi::Unload();
}
BENCHMARK(BM_MifImportAndExportBesideTheShapefilesOfTheSameFeatures)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace program_mif_bench
