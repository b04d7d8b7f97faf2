// The program's event handlers at work while entities are built vertex by vertex: a layer of 3,000
// polygons of 200 vertices (a counties layer) and a shapefile of one line of 25,000 and of 100,000
// vertices imported into the drawing of the program's view (the main window shown with its handlers
// registered and the engine's events on, as an import outside the program's long work meets them)
// beside the same imports before the program exists, when no handler is registered; and a polyline
// built one vertex at a time, each with its elevation (an event per vertex), likewise; the two sides
// take turns, the fastest of five passes of each kept. The ratios say
// what the handlers cost around the work, and the long line over the short one whether that cost
// stays linear in the vertices of one polyline (4x the vertices).
#include "app/current_view.h"
#include "app/desktop/info_message.h"
#include "app/gis/shape_writer.h"
#include "app/gis/shapefile_layer.h"
#include "app/main_window/main_form.h"
#include "app/model/engine_api.h"
#include "app/model/entity_factory.h"
#include "app/model/line_entities.h"
#include "app/view/open_drawings.h"
#include "elapsed.h"
#include "scratch_folder.h"
#include "x_server.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace program_handlers_bench {

// Each side is timed on the processor time of the thread that does the work.
using Clock = bench::ThreadCpuClock;
using bench::Milliseconds;

constexpr int kShortLine = 25'000, kLongLine = 100'000, kPolygons = 3'000, kPolygonVertices = 200, kPasses = 5;

std::filesystem::path WriteLine(const ScratchFolder& scratch, int vertices)
{
    const std::filesystem::path path = scratch.Path("ligne" + std::to_string(vertices) + ".shp");
    cShape writer;
    writer.Create(path, kShapePolyline);
    writer.attributes.AddField(u"NOM", cShpDbf::kText, 10, 0);
    std::vector<ShapePoint> line;
    for (int v = 0; v < vertices; ++v)
        line.push_back({835000 + v * 2.0, 6510000 + (v % 7) * 1.5, 0});
    writer.WriteParts({line});
    writer.attributes.WriteRow({u"ligne"});
    writer.Finish();
    return path;
}

// Polygons side by side, each a wavy ring.
std::filesystem::path WritePolygons(const ScratchFolder& scratch)
{
    const std::filesystem::path path = scratch.Path("communes.shp");
    cShape writer;
    writer.Create(path, kShapePolygon);
    writer.attributes.AddField(u"NOM", cShpDbf::kText, 20, 0);
    writer.attributes.AddField(u"CODE", cShpDbf::kInteger, 9, 0);
    for (int p = 0; p < kPolygons; ++p) {
        const double cx = 835000 + (p % 60) * 1000.0, cy = 6510000 + (p / 60) * 1000.0;
        std::vector<ShapePoint> ring;
        for (int v = 0; v < kPolygonVertices; ++v) {
            const double angle = -2 * 3.141592653589793 * v / kPolygonVertices, radius = 450 + 30 * (v % 2);
            ring.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle), 0});
        }
        writer.WriteParts({ring});
        const std::string code = std::to_string(p);
        writer.attributes.WriteRow({u"commune", std::u16string(code.begin(), code.end())});
    }
    writer.Finish();
    return path;
}

void Import(KxHandle drawing, const std::filesystem::path& path)
{
    const GisUserDialog user{[](const std::u16string&) { return true; }, [](const std::u16string&) {}};
    benchmark::DoNotOptimize(ImportShapefileAsLayer(drawing, path, user));
}

// A polyline built one vertex at a time, each vertex given its elevation by a property put.
void BuildByVertices(KxHandle drawing, int vertices)
{
    cPline polyline;
    polyline.AddToBlock(EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock), 0, 0, 0);
    for (int v = 0; v < vertices; ++v)
        polyline.AddVertex(nullptr, v * 2.0, (v % 7) * 1.5, 10 + v % 3);
}

// The work once, into a fresh drawing that `fresh` makes; `best` keeps the fastest pass.
void TimeOnce(double& best, const std::function<KxHandle()>& fresh, const std::function<void(KxHandle)>& work)
{
    const KxHandle drawing = fresh();
    const Clock::time_point start = Clock::now();
    work(drawing);
    best = std::min(best, Milliseconds(Clock::now() - start));
}

struct Files {
    std::filesystem::path polygons, shortLine, longLine;
};

struct Sides {
    double importLayer = 1e300, importShort = 1e300, importLong = 1e300, buildShort = 1e300, buildLong = 1e300;

    void TakePass(const std::function<KxHandle()>& fresh, const Files& files)
    {
        TimeOnce(importLayer, fresh, [&](KxHandle d) { Import(d, files.polygons); });
        TimeOnce(importShort, fresh, [&](KxHandle d) { Import(d, files.shortLine); });
        TimeOnce(importLong, fresh, [&](KxHandle d) { Import(d, files.longLine); });
        TimeOnce(buildShort, fresh, [](KxHandle d) { BuildByVertices(d, kShortLine); });
        TimeOnce(buildLong, fresh, [](KxHandle d) { BuildByVertices(d, kLongLine); });
    }
};

// No handler: the engine alone, loaded without any window of the program.
void BarePass(Sides& bare, const Files& files)
{
    EngineApi::Load();
    EngineApi::kxInitialize();
    CreateStaticWrappers();
    KxHandle drawing = nullptr;
    bare.TakePass(
        [&] {
            if (drawing)
                EngineApi::kxDeleteDrawing(drawing);
            drawing = EngineApi::kxCreateDrawing();
            EngineApi::kxDrwNew(drawing, u"", nullptr);
            return drawing;
        },
        files);
    EngineApi::kxDeleteDrawing(drawing);
    EngineApi::kxUninitialize(0);
    EngineApi::Unload();
}

// The main window shown, its handlers registered, the work into its view's drawing.
void ProgramPass(Sides& program, const Files& files)
{
    TMainForm form;
    form.Show(true);
    ProcessMessages();
    program.TakePass(
        [] {
            CurrentView()->NewDrawing(u"");
            ProcessMessages();
            return CurrentView()->GetDrawing();
        },
        files);
}

void BM_VertexByVertexWithTheProgramsHandlersBesideNone(benchmark::State& state)
{
    ScratchFolder scratch;
    const Files files{WritePolygons(scratch), WriteLine(scratch, kShortLine), WriteLine(scratch, kLongLine)};
    bench::XServer server;
    if (!server.RunningOrSkip(state))
        return;
    // The sides take turns, pass after pass, so that both meet the machine as it is: one side timed
    // wholly before the other met another load on a shared machine, and the ratio went with it.
    Sides bare, program;
    for (auto _ : state) {
        for (int pass = 0; pass < kPasses; ++pass) {
            BarePass(bare, files);
            ProgramPass(program, files);
        }
        state.SetIterationTime((program.importLayer + program.importLong + program.buildLong) / 1000);
    }
    state.counters["layer_program_ms"] = program.importLayer;
    state.counters["layer_none_ms"] = bare.importLayer;
    state.counters["layer_program_over_none"] = program.importLayer / bare.importLayer;
    state.counters["import_100k_program_ms"] = program.importLong;
    state.counters["import_100k_none_ms"] = bare.importLong;
    state.counters["import_program_over_none"] = program.importLong / bare.importLong;
    state.counters["import_25k_program_ms"] = program.importShort;
    state.counters["import_100k_over_25k"] = program.importLong / program.importShort;
    state.counters["build_100k_program_ms"] = program.buildLong;
    state.counters["build_100k_none_ms"] = bare.buildLong;
    state.counters["build_program_over_none"] = program.buildLong / bare.buildLong;
    state.counters["build_25k_program_ms"] = program.buildShort;
    state.counters["build_100k_over_25k"] = program.buildLong / program.buildShort;
}
BENCHMARK(BM_VertexByVertexWithTheProgramsHandlersBesideNone)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace program_handlers_bench
