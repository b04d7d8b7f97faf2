// Importing 200,000 ten-vertex lines with five attribute columns through the program's own import
// path (the one the menu runs: the main window shown on an X server with its event handlers, layer
// panel and status bar live, the table window filled, the view refreshed and painted) beside the
// headless import of the same file (the import alone, before any window exists), for a shapefile and
// for the same layer written as a MIF/MID pair. The ratio says what the program costs around the
// import.
#include "app/current_view.h"
#include "app/desktop/info_message.h"
#include "app/exchange/external_base.h"
#include "app/gis/mif_layer.h"
#include "app/gis/shapefile_layer.h"
#include "app/layer_panel/layer_manager.h"
#include "app/main_window/main_form.h"
#include "app/model/engine_api.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"
#include "app/view/open_drawings.h"
#include "elapsed.h"
#include "line_shapefile.h"
#include "scratch_folder.h"
#include "x_server.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace program_import_bench {

using bench::Clock;
using bench::Milliseconds;

constexpr int kFeatures = 200000, kPasses = 3;

struct Files {
    std::filesystem::path shapefile, mif;
};

// The shapefile, and the MIF/MID pair the program exports from its layer.
Files WriteFiles(const ScratchFolder& scratch)
{
    Files files{scratch.Path("routes.shp"), scratch.Path("routes.mif")};
    line_shapefile::Write(files.shapefile, kFeatures);
    const GisUserDialog user{[](const std::u16string&) { return true; }, [](const std::u16string&) {}};
    const KxHandle drawing = EngineApi::kxCreateDrawing();
    const KxHandle layer = ImportShapefileAsLayer(drawing, files.shapefile, user);
    std::vector<KxHandle> entities;
    const KxHandle block = EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock);
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e))
        entities.push_back(e);
    ExportMifLayer(layer, entities, files.mif, user, u"");
    EngineApi::kxDeleteDrawing(drawing);
    return files;
}

// The fastest of a few headless imports of the file, each into a drawing of its own.
double HeadlessImportMs(const std::filesystem::path& file)
{
    const GisUserDialog user{[](const std::u16string&) { return true; }, [](const std::u16string&) {}};
    double best = 1e300;
    for (int pass = 0; pass < kPasses; ++pass) {
        const KxHandle drawing = EngineApi::kxCreateDrawing();
        const Clock::time_point start = Clock::now();
        if (file.extension() == ".shp")
            ImportShapefileAsLayer(drawing, file, user);
        else
            ImportMifLayer(drawing, file, user, u"");
        best = std::min(best, Milliseconds(Clock::now() - start));
        EngineApi::kxDeleteDrawing(drawing);
    }
    return best;
}

// The fastest of a few imports through the program into a new drawing, until the window is painted.
double ProgramImportMs(TMainForm& form, const std::filesystem::path& file)
{
    double best = 1e300;
    for (int pass = 0; pass < kPasses; ++pass) {
        CurrentView()->NewDrawing(u"");
        ProcessMessages();
        const Clock::time_point start = Clock::now();
        TTFLayer* panel = form.Workspace()->LayerPanel();
        ImportExternalBases(form.Workspace()->RunningWork(), form.Handle(), panel->Tables.View(),
                            CurrentView()->GetDrawing(), {file}, panel->Tables, panel, Program().generalFolder);
        ProcessMessages();
        best = std::min(best, Milliseconds(Clock::now() - start));
    }
    return best;
}

void BM_ImportThroughTheProgramBesideHeadless(benchmark::State& state)
{
    EngineApi::Load();
    EngineApi::kxInitialize();
    CreateStaticWrappers();
    ScratchFolder scratch;
    const Files files = WriteFiles(scratch);
    // Headless first: no window and no handler of the program exists yet.
    const double headlessShp = HeadlessImportMs(files.shapefile), headlessMif = HeadlessImportMs(files.mif);
    EngineApi::kxUninitialize(0);
    EngineApi::Unload();

    bench::XServer server;
    if (!server.RunningOrSkip(state))
        return;
    double programShp = 0, programMif = 0;
    {
        TMainForm form;
        form.Show(true);
        ProcessMessages();
        for (auto _ : state) {
            programShp = ProgramImportMs(form, files.shapefile);
            programMif = ProgramImportMs(form, files.mif);
            state.SetIterationTime((programShp + programMif) / 1000);
        }
    }
    state.counters["shp_program_ms"] = programShp;
    state.counters["shp_headless_ms"] = headlessShp;
    state.counters["shp_program_over_headless"] = programShp / headlessShp;
    state.counters["mif_program_ms"] = programMif;
    state.counters["mif_headless_ms"] = headlessMif;
    state.counters["mif_program_over_headless"] = programMif / headlessMif;
}
BENCHMARK(BM_ImportThroughTheProgramBesideHeadless)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace program_import_bench
