// Opening a drawing of a million lines (its file read and its view regenerated) in a fresh process,
// beside the same open in a process that has done it before: what the first open costs a user above
// the engine's work, most of it the first touch of the entities' and display objects' memory.
//
// The fresh process is this benchmark itself started again with only its child's part registered; it
// times its one open and writes the time and its page faults to a file the parent reads.
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/engine_context.h"
#include "tests/bench/elapsed.h"
#include "tests/bench/fresh_process.h"
#include "tests/bench/scattered_lines.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace cold_open_bench {

// Timed on the processor time the open takes, the system's part (the faults, the zeroing of fresh
// pages) included: on a shared machine the wall clock also counts the waits for a processor.
using Clock = bench::ThreadCpuClock;
using bench::Milliseconds;

constexpr int kRounds = 7;
constexpr const char* kChildDrawing = "COLD_OPEN_BENCH_DRAWING";
constexpr const char* kChildResult = "COLD_OPEN_BENCH_RESULT";
constexpr const char* kChildName = "BM_ChildsOneOpen";

using bench::PageFaults;
using Open = bench::TimedWork;

// Reads the drawing and regenerates its model view, as an open does.
Open OpenDrawing(const std::u16string& path, std::unique_ptr<kx::KxDbDrawing>& drawing)
{
    const long faults = PageFaults();
    const Clock::time_point start = Clock::now();
    drawing = std::make_unique<kx::KxDbDrawing>();
    kx::KxDbView* view = drawing->LoadFile(path, nullptr) ? drawing->Views().FirstView() : nullptr;
    if (!view || !view->Regen(nullptr))
        return {-1, 0};
    return {Milliseconds(Clock::now() - start), PageFaults() - faults};
}

// The child's part: one open, its figures written where the parent asked.
void ChildsOneOpen(benchmark::State& state)
{
    kx::ResetEngineContext();
    std::unique_ptr<kx::KxDbDrawing> drawing;
    Open open;
    for (auto _ : state)
        open = OpenDrawing(std::filesystem::path(std::getenv(kChildDrawing)).u16string(), drawing);
    bench::WriteTimedWork(std::getenv(kChildResult), open);
}

[[maybe_unused]] const bool kChildRegistered =
    std::getenv(kChildDrawing) && benchmark::RegisterBenchmark(kChildName, ChildsOneOpen)->Iterations(1) != nullptr;

// This executable started again on the drawing; the child's figures, or a negative time when it
// failed.
Open OpenInAFreshProcess(const std::filesystem::path& drawing, const std::filesystem::path& result)
{
    if (!bench::RunThisProgramAgain(
            {std::string(kChildDrawing) + "=" + drawing.string(), std::string(kChildResult) + "=" + result.string()}))
        return {};
    return bench::ReadTimedWork(result);
}

// Written by a child, so that this process's memory holds none of the drawing's making.
bool WriteLineFile(const std::filesystem::path& path)
{
    const pid_t child = fork();
    if (child == 0) {
        kx::ResetEngineContext();
        auto drawing = std::make_unique<kx::KxDbDrawing>();
        drawing->InitDefaults();
        bench::AddScatteredLines(*drawing->ModelSpace(), bench::kLines);
        _exit(drawing->SaveFile(path.u16string(), nullptr, 0, nullptr) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// At every round a fresh process opens the drawing, its first open, then this one, whose pools and
// heap kept the memory of the open before; the median and the slowest round of each are printed with
// their ratios.
void BM_OpenMillionLinesInAFreshProcessBesideAWarmOne(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string stem = "cold_open_bench_" + std::to_string(getpid());
    const std::filesystem::path drawing = folder / (stem + ".kxd"), result = folder / (stem + ".txt");
    if (!WriteLineFile(drawing)) {
        state.SkipWithError("the drawing file could not be written");
        return;
    }
    kx::ResetEngineContext();
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    std::unique_ptr<kx::KxDbDrawing> open;
    OpenDrawing(drawing.u16string(), open); // the warm side's first touch
    bench::TimedRounds cold, warm;
    for (auto _ : state) {
        const Open fresh = OpenInAFreshProcess(drawing, result);
        open.reset();
        const Open again = OpenDrawing(drawing.u16string(), open);
        if (fresh.ms < 0 || again.ms < 0) {
            state.SkipWithError("the drawing could not be opened");
            break;
        }
        cold.rounds.push_back(fresh);
        warm.rounds.push_back(again);
        state.SetIterationTime(fresh.ms / 1000);
    }
    bench::CountRoundsSideBySide(state, "cold", cold, "warm", warm);
    std::filesystem::remove(drawing);
    std::filesystem::remove(result);
}

[[maybe_unused]] const bool kParentRegistered = std::getenv(kChildDrawing) ||
    benchmark::RegisterBenchmark("BM_OpenMillionLinesInAFreshProcessBesideAWarmOne",
                                 BM_OpenMillionLinesInAFreshProcessBesideAWarmOne)
            ->Iterations(kRounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond) != nullptr;

} // namespace cold_open_bench
