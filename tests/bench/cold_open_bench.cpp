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
#include "tests/bench/scattered_lines.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Timed on the processor time the open takes, the system's part (the faults, the zeroing of fresh
// pages) included: on a shared machine the wall clock also counts the waits for a processor.
using Clock = bench::ThreadCpuClock;
using bench::Milliseconds;

constexpr int kRounds = 5;
constexpr const char* kChildDrawing = "COLD_OPEN_BENCH_DRAWING";
constexpr const char* kChildResult = "COLD_OPEN_BENCH_RESULT";
constexpr const char* kChildName = "BM_ChildsOneOpen";

long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

struct Open {
    double ms = 0;
    long faults = 0;
};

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
    std::ofstream(std::getenv(kChildResult)) << open.ms << ' ' << open.faults << '\n';
}

[[maybe_unused]] const bool kChildRegistered = std::getenv(kChildDrawing) &&
                              benchmark::RegisterBenchmark(kChildName, ChildsOneOpen)->Iterations(1) != nullptr;

// This executable started again on the drawing, with only the child's part registered and its output
// dropped; the child's figures, or a negative time when it failed.
Open OpenInAFreshProcess(const std::filesystem::path& drawing, const std::filesystem::path& result)
{
    std::vector<std::string> environment{std::string(kChildDrawing) + "=" + drawing.string(),
                                         std::string(kChildResult) + "=" + result.string()};
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char* argv[] = {self.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool started = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (!started || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {-1, 0};
    Open open{-1, 0};
    std::ifstream(result) >> open.ms >> open.faults;
    return open;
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

// At every round a fresh process opens the drawing, then this one, whose pools and heap kept the
// memory of the open before; the best round of each is kept (the machine is shared) and their ratio
// printed.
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
    Open cold{1e300, 0}, warm{1e300, 0};
    for (auto _ : state) {
        const Open fresh = OpenInAFreshProcess(drawing, result);
        open.reset();
        const Open again = OpenDrawing(drawing.u16string(), open);
        if (fresh.ms < 0 || again.ms < 0) {
            state.SkipWithError("the drawing could not be opened");
            break;
        }
        if (fresh.ms < cold.ms)
            cold = fresh;
        if (again.ms < warm.ms)
            warm = again;
        state.SetIterationTime(fresh.ms / 1000);
    }
    state.counters["cold_ms"] = cold.ms;
    state.counters["cold_page_faults"] = double(cold.faults);
    state.counters["warm_ms"] = warm.ms;
    state.counters["warm_page_faults"] = double(warm.faults);
    state.counters["cold_over_warm"] = cold.ms / warm.ms;
    std::filesystem::remove(drawing);
    std::filesystem::remove(result);
}

[[maybe_unused]] const bool kParentRegistered =
    std::getenv(kChildDrawing) ||
    benchmark::RegisterBenchmark("BM_OpenMillionLinesInAFreshProcessBesideAWarmOne",
                                 BM_OpenMillionLinesInAFreshProcessBesideAWarmOne)
            ->Iterations(kRounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond) != nullptr;

} // namespace
