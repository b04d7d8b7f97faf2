// A shapefile of 100,000 ten-vertex lines with five attribute columns imported into a drawing beside
// shapelib reading the same records and values alone, and the layer exported beside shapelib writing
// them alone. The ratios say what the engine's entities and the program's checks cost.
//
// shapelib seeks before every record, and the C library answers each seek with a system call: read
// through the C library, shapelib's baseline is a few hundred thousand system calls, whose cost on a
// shared virtual machine varies tenfold with its load (52 to 918 ms), while the program reads its
// files mapped. The baseline reads through the same mapped file access as the program, so that both
// sides parse the same bytes from memory, and each side is timed on its own processor time, so that
// the ratio is that of their work and not of the machine's load.
#include "app/gis/dbf_read_hooks.h"
#include "app/gis/shapefile_layer.h"
#include "app/model/engine_api.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"
#include "elapsed.h"
#include "line_shapefile.h"
#include "scratch_folder.h"

#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <algorithm>
#include <string>
#include <vector>

namespace program_shapefile_bench {

// Every side is timed on the processor time it takes (its system calls included), not on the wall.
using Clock = bench::ThreadCpuClock;
using bench::Milliseconds;

constexpr int kFeatures = 100000;
using line_shapefile::kColumns;
using line_shapefile::kVerticesEach;

// shapelib alone: every shape and every value read as text, the files mapped as the program's are.
void ReadWithShapelib(const std::filesystem::path& path)
{
    SAHooks hooks = MappedReadHooks();
    SHPHandle shp = SHPOpenLL(path.string().c_str(), "rb", &hooks);
    DBFHandle dbf = DBFOpenLL(std::filesystem::path(path).replace_extension(".dbf").string().c_str(), "rb", &hooks);
    for (int i = 0; i < kFeatures; ++i) {
        SHPObject* shape = SHPReadObject(shp, i);
        benchmark::DoNotOptimize(shape->padfX[0]);
        SHPDestroyObject(shape);
        for (int f = 0; f < kColumns; ++f)
            benchmark::DoNotOptimize(DBFReadStringAttribute(dbf, i, f));
    }
    DBFClose(dbf);
    SHPClose(shp);
}

// shapelib alone: the same shapes and values written.
void WriteWithShapelib(const std::filesystem::path& path)
{
    SHPHandle shp = SHPCreate(path.string().c_str(), SHPT_ARC);
    DBFHandle dbf = DBFCreate(std::filesystem::path(path).replace_extension(".dbf").string().c_str());
    DBFAddField(dbf, "NOM", FTString, 20, 0);
    DBFAddField(dbf, "NUMERO", FTInteger, 9, 0);
    DBFAddField(dbf, "SURFACE", FTDouble, 10, 2);
    DBFAddField(dbf, "NATURE", FTString, 20, 0);
    DBFAddField(dbf, "CODE", FTInteger, 5, 0);
    double xs[kVerticesEach], ys[kVerticesEach];
    for (int i = 0; i < kFeatures; ++i) {
        for (int v = 0; v < kVerticesEach; ++v) {
            xs[v] = line_shapefile::Vertex(i, v).x;
            ys[v] = line_shapefile::Vertex(i, v).y;
        }
        SHPObject* shape = SHPCreateSimpleObject(SHPT_ARC, kVerticesEach, xs, ys, nullptr);
        SHPWriteObject(shp, -1, shape);
        SHPDestroyObject(shape);
        DBFWriteStringAttribute(dbf, i, 0, "route");
        DBFWriteIntegerAttribute(dbf, i, 1, i);
        DBFWriteDoubleAttribute(dbf, i, 2, 12.5);
        DBFWriteStringAttribute(dbf, i, 3, "chemin rural");
        DBFWriteIntegerAttribute(dbf, i, 4, 7);
    }
    DBFClose(dbf);
    SHPClose(shp);
}

void BM_ShapefileImportAndExportBesideShapelib(benchmark::State& state)
{
    ScratchFolder scratch;
    const std::filesystem::path source = scratch.Path("routes.shp");
    line_shapefile::Write(source, kFeatures);
    EngineApi::Load();
    EngineApi::kxInitialize();
    CreateStaticWrappers();
    const GisUserDialog user{[](const std::u16string&) { return true; }, [](const std::u16string&) {}};

    // The machine may be busy: each side keeps its fastest pass.
    double imported = 1e300, read = 1e300, exported = 1e300, written = 1e300;
    size_t entityCount = 0;
    for (auto _ : state) {
        const KxHandle drawing = EngineApi::kxCreateDrawing();
        const Clock::time_point start = Clock::now();
        const KxHandle layer = ImportShapefileAsLayer(drawing, source, user);
        const Clock::time_point afterImport = Clock::now();
        ReadWithShapelib(source);
        const Clock::time_point afterRead = Clock::now();

        std::vector<KxHandle> entities;
        const KxHandle block = EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock);
        for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e))
            entities.push_back(e);
        entityCount = entities.size();
        const Clock::time_point beforeExport = Clock::now();
        ExportShapefile(layer, entities, scratch.Path("export.shp"), user);
        const Clock::time_point afterExport = Clock::now();
        WriteWithShapelib(scratch.Path("shapelib.shp"));
        const Clock::time_point afterWrite = Clock::now();

        state.SetIterationTime(std::chrono::duration<double>(afterImport - start).count());
        imported = std::min(imported, Milliseconds(afterImport - start));
        read = std::min(read, Milliseconds(afterRead - afterImport));
        exported = std::min(exported, Milliseconds(afterExport - beforeExport));
        written = std::min(written, Milliseconds(afterWrite - afterExport));
        EngineApi::kxDeleteDrawing(drawing);
    }
    if (entityCount != static_cast<size_t>(kFeatures))
        state.SkipWithError("not every shape was imported");
    state.counters["import_ms"] = imported;
    state.counters["shapelib_read_ms"] = read;
    state.counters["import_over_shapelib"] = imported / read;
    state.counters["export_ms"] = exported;
    state.counters["shapelib_write_ms"] = written;
    state.counters["export_over_shapelib"] = exported / written;
    EngineApi::kxUninitialize(0);
    EngineApi::Unload();
}
BENCHMARK(BM_ShapefileImportAndExportBesideShapelib)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace program_shapefile_bench
