// The program's start up to its first painted window (the engine loaded, the main window built and
// every window painted once), and the opening of a drawing of a million lines through the program
// (the workspace's open, with the program's event handling) against the engine's own load of the
// same file and against the regeneration of the program's view alone, which the open includes (the
// engine's load into a window regenerates its view). The open needs the engine's drawing functions; until the engine exports them it says so.
//
// Each side reads the file twice before it is timed: the first reads of a process fault in the pages
// of a million entities and their display objects (a second read still runs while the first content
// is alive), and whichever side ran first would pay that for the other.
#include "app/model/engine_api.h"
#include "app/shell/main_form.h"
#include "app/shell/open_drawings.h"
#include "app/shell/tools.h"

#include "platform/ui/window.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kLines = 1'000'000, kWarmReads = 2;

void BM_ProgramStartToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        TMainForm form;
        form.Show(true);
        ProcessMessages(); // the queue runs dry only once every window is painted
        state.PauseTiming();
        platform::ResetWindowSystem();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgramStartToFirstPaint)->Unit(benchmark::kMillisecond);

// Makes the million-line file once; empty when the engine cannot.
std::u16string LineFile()
{
    static std::u16string made = [] {
        const auto& table = EngineApi::Table();
        if (!table.kxCreateDrawing || !table.kxBlockAddLine || !table.kxDrwSave || !table.kxDrwLoad)
            return std::u16string();
        const std::u16string path =
            (std::filesystem::temp_directory_path() / ("program_start_bench_" + std::to_string(getpid()) + ".kxd"))
                .u16string();
        KxHandle drawing = EngineApi::kxCreateDrawing();
        EngineApi::kxDrwNew(drawing, u"", nullptr);
        KxHandle model = EngineApi::kxDrwGetFirstObject(drawing, 5);
        for (int i = 0; i < kLines; ++i)
            EngineApi::kxBlockAddLine(model, i * 0.5, 0.0, i * 0.5, 10.0);
        EngineApi::kxDrwSave(drawing, path.c_str(), 0, nullptr);
        EngineApi::kxDeleteDrawing(drawing);
        return path;
    }();
    return made;
}

void BM_OpenMillionLinesThroughTheProgram(benchmark::State& state)
{
    TMainForm form;
    const std::u16string file = LineFile();
    if (file.empty()) {
        state.SkipWithError("the engine does not export its drawing functions yet");
        return;
    }
    for (int warm = 0; warm < kWarmReads; ++warm)
        G->OpenDrawing(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(G->OpenDrawing(file));
}
BENCHMARK(BM_OpenMillionLinesThroughTheProgram)->Unit(benchmark::kMillisecond)->Iterations(3);

// The part of the open that the view's display takes: the same drawing, opened once, regenerated.
void BM_RegenMillionLinesInTheProgramsView(benchmark::State& state)
{
    TMainForm form;
    const std::u16string file = LineFile();
    if (file.empty()) {
        state.SkipWithError("the engine does not export its drawing functions yet");
        return;
    }
    G->OpenDrawing(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(EngineApi::kxDrwRegenViews(V->GetDrawing(), nullptr));
}
BENCHMARK(BM_RegenMillionLinesInTheProgramsView)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenMillionLinesByTheEngine(benchmark::State& state)
{
    TMainForm form;
    const std::u16string file = LineFile();
    if (file.empty()) {
        state.SkipWithError("the engine does not export its drawing functions yet");
        return;
    }
    KxHandle drawing = EngineApi::kxCreateDrawing();
    for (int warm = 0; warm < kWarmReads; ++warm)
        EngineApi::kxDrwLoad(drawing, file.c_str(), nullptr, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(EngineApi::kxDrwLoad(drawing, file.c_str(), nullptr, nullptr));
    EngineApi::kxDeleteDrawing(drawing);
}
BENCHMARK(BM_OpenMillionLinesByTheEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
