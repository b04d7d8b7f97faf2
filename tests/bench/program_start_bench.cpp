// The program's start up to its first painted window (the engine loaded, the main window built and
// every window painted once), and the opening of a drawing of a million lines through the program
// (the workspace's open, with the program's event handling) beside the engine's own load of the same
// file; then the two parts of the open that the bare load does not do: the regeneration of the
// program's view (the engine's load into a window regenerates its view) and the layer panel's tree.
// The open needs the engine's drawing functions; until the engine exports them it says so.
//
// The same open is also timed in fresh processes, as a user meets it, beside the engine reading and
// regenerating the file in a bare process that loaded nothing but the engine.
//
// Each side reads the file twice before it is timed: the first reads of a process fault in the pages
// of a million entities and their display objects (a second read still runs while the first content
// is alive), and whichever side ran first would pay that for the other.
#include "app/current_view.h"
#include "app/desktop/tools.h"
#include "app/layer_panel/layer_manager.h"
#include "app/main_window/main_form.h"
#include "app/model/engine_api.h"
#include "app/view/open_drawings.h"
#include "app/workspace/workspace_form.h"

#include "platform/ui/window.h"

#include "elapsed.h"
#include "fresh_process.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace program_start_bench {

constexpr int kLines = 1'000'000, kWarmReads = 2, kRounds = 5;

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

// The benchmark's file of a million lines, removed when the process ends (a hundred megabytes).
struct MadeFile {
    std::u16string path;
    ~MadeFile()
    {
        std::error_code ignored; // at exit a file already gone is no failure
        std::filesystem::remove(std::filesystem::path(path), ignored);
    }
};

// Makes the million-line file once; empty when the engine cannot.
std::u16string LineFile()
{
    static const MadeFile made{[] {
        const auto& table = EngineApi::Table();
        if (!table.kxCreateDrawing || !table.kxBlockAddLine || !table.kxDrwSave || !table.kxDrwLoad)
            return std::u16string();
        const std::u16string path =
            (std::filesystem::temp_directory_path() / ("program_start_bench_" + std::to_string(getpid()) + ".kxd"))
                .u16string();
        KxHandle drawing = EngineApi::kxCreateDrawing();
        EngineApi::kxDrwNew(drawing, u"", nullptr);
        KxHandle model = EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock);
        for (int i = 0; i < kLines; ++i)
            EngineApi::kxBlockAddLine(model, i * 0.5, 0.0, i * 0.5, 10.0);
        EngineApi::kxDrwSave(drawing, path.c_str(), 0, nullptr);
        EngineApi::kxDeleteDrawing(drawing);
        return path;
    }()};
    return made.path;
}

// The program's open and the engine's own load of the same file, one after the other at every
// round, so that both meet the same load of a shared machine; the best round of each is kept and
// their ratio printed.
void BM_OpenMillionLinesThroughTheProgramBesideTheEngine(benchmark::State& state)
{
    TMainForm form;
    const std::u16string file = LineFile();
    if (file.empty()) {
        state.SkipWithError("the engine does not export its drawing functions yet");
        return;
    }
    const KxHandle bare = EngineApi::kxCreateDrawing();
    const auto timed = [](const auto& read) {
        const auto start = bench::Clock::now();
        read();
        return bench::Milliseconds(bench::Clock::now() - start);
    };
    const auto programOpen = [&] { benchmark::DoNotOptimize(form.Workspace()->OpenDrawing(file)); };
    const auto engineLoad = [&] { EngineApi::kxDrwLoad(bare, file.c_str(), nullptr, nullptr); };
    for (int warm = 0; warm < kWarmReads; ++warm) {
        programOpen();
        engineLoad();
    }
    double program = 1e9, engine = 1e9;
    for (auto _ : state) {
        const double round = timed(programOpen);
        program = std::min(program, round);
        engine = std::min(engine, timed(engineLoad));
        state.SetIterationTime(round / 1000);
    }
    EngineApi::kxDeleteDrawing(bare);
    state.counters["program_ms"] = program;
    state.counters["engine_ms"] = engine;
    state.counters["program_over_engine"] = program / engine;
}
BENCHMARK(BM_OpenMillionLinesThroughTheProgramBesideTheEngine)
    ->Iterations(kRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The part of the open that the view's display takes: the same drawing, opened once, regenerated.
void BM_RegenMillionLinesInTheProgramsView(benchmark::State& state)
{
    TMainForm form;
    const std::u16string file = LineFile();
    if (file.empty()) {
        state.SkipWithError("the engine does not export its drawing functions yet");
        return;
    }
    form.Workspace()->OpenDrawing(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(EngineApi::kxDrwRegenViews(CurrentView()->GetDrawing(), nullptr));
}
BENCHMARK(BM_RegenMillionLinesInTheProgramsView)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

// The layer panel's part of the open: its tree made again, counting every layer's entities through
// the engine's interface.
void BM_LayerTreeOfAMillionLines(benchmark::State& state)
{
    TMainForm form;
    const std::u16string file = LineFile();
    if (file.empty()) {
        state.SkipWithError("the engine does not export its drawing functions yet");
        return;
    }
    form.Workspace()->OpenDrawing(file);
    for (auto _ : state)
        form.Workspace()->LayerPanel()->BuildLayerTree();
}
BENCHMARK(BM_LayerTreeOfAMillionLines)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

// The fresh processes' part: which side opens, the drawing, and the file their figures go to.
constexpr const char* kFreshSide = "PROGRAM_START_BENCH_SIDE";
constexpr const char* kFreshDrawing = "PROGRAM_START_BENCH_DRAWING";
constexpr const char* kFreshResult = "PROGRAM_START_BENCH_RESULT";

using bench::PageFaults;
using FreshOpen = bench::TimedWork;

// The fresh process's one open, timed on the whole process's processor time (the system's zeroing of
// fresh pages included): the program's from its painted main window to the opened drawing painted,
// or the engine's read and regeneration of the views, through its interface, of a drawing made for it.
void BM_FreshProcessOpen(benchmark::State& state)
{
    const std::u16string file = std::filesystem::path(std::getenv(kFreshDrawing)).u16string();
    const bool program = std::string(std::getenv(kFreshSide)) == "program";
    std::unique_ptr<TMainForm> form;
    if (program) {
        form = std::make_unique<TMainForm>();
        form->Show(true);
        ProcessMessages();
    } else {
        EngineApi::Load();
        EngineApi::kxInitialize();
    }
    FreshOpen open;
    for (auto _ : state) {
        const long faults = PageFaults();
        const auto start = bench::ProcessCpuClock::now();
        bool opened = false;
        if (program) {
            opened = !form->Workspace()->OpenDrawing(file).empty();
            ProcessMessages();
        } else {
            const KxHandle drawing = EngineApi::kxCreateDrawing();
            opened = EngineApi::kxDrwLoad(drawing, file.c_str(), nullptr, nullptr) != 0 &&
                EngineApi::kxDrwRegenViews(drawing, nullptr) != 0;
        }
        if (opened)
            open = {bench::Milliseconds(bench::ProcessCpuClock::now() - start), PageFaults() - faults};
    }
    bench::WriteTimedWork(std::getenv(kFreshResult), open);
}

[[maybe_unused]] const bool kFreshRegistered = std::getenv(kFreshSide) && std::getenv(kFreshDrawing) &&
    std::getenv(kFreshResult) &&
    benchmark::RegisterBenchmark("BM_FreshProcessOpen", BM_FreshProcessOpen)->Iterations(1) != nullptr;

FreshOpen OpenInAFreshProcess(const char* side, const std::u16string& file, const std::filesystem::path& result)
{
    if (!bench::RunThisProgramAgain({std::string(kFreshSide) + "=" + side,
                                     std::string(kFreshDrawing) + "=" + std::filesystem::path(file).string(),
                                     std::string(kFreshResult) + "=" + result.string()},
                                    {"--benchmark_filter=^BM_FreshProcessOpen/"}))
        return {};
    return bench::ReadTimedWork(result);
}

// At every round the program opens the drawing in a fresh process and the bare engine in another, in
// turn first: the process that runs second gets memory the first one just gave back, which the
// system has already backed, and runs up to several times faster. The best round of each is kept
// (the machine is shared) and their ratio printed.
void BM_OpenMillionLinesThroughTheProgramBesideTheBareEngineInFreshProcesses(benchmark::State& state)
{
    std::u16string file;
    {
        TMainForm form;
        file = LineFile();
    }
    if (file.empty()) {
        state.SkipWithError("the engine does not export its drawing functions yet");
        return;
    }
    const std::filesystem::path result =
        std::filesystem::temp_directory_path() / ("program_start_bench_" + std::to_string(getpid()) + ".txt");
    FreshOpen program = FreshOpen::Slowest(), engine = FreshOpen::Slowest();
    bool programFirst = true;
    for (auto _ : state) {
        FreshOpen programOpen, engineOpen;
        if (programFirst)
            programOpen = OpenInAFreshProcess("program", file, result);
        engineOpen = OpenInAFreshProcess("engine", file, result);
        if (!programFirst)
            programOpen = OpenInAFreshProcess("program", file, result);
        programFirst = !programFirst;
        if (!bench::KeepFasterRounds(state, program, programOpen, engine, engineOpen,
                                     "the drawing could not be opened in a fresh process"))
            break;
    }
    std::filesystem::remove(result);
    bench::CountSideBySide(state, "fresh_program", program, "bare_engine", engine);
}
BENCHMARK(BM_OpenMillionLinesThroughTheProgramBesideTheBareEngineInFreshProcesses)
    ->Iterations(2 * kRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace program_start_bench
