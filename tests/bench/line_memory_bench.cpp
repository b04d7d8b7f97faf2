// The memory of one job: a million short lines read from a drawing file, shown in a view and
// rasterised to a 4000x4000 PNG picture. The file is written by a child process, so that the
// measured process holds only what the job needs; its resident memory is read after each stage and
// divided by the lines, to say what each stage costs a line: the entities, the display objects of
// the view, the picture (the painted surface and what the image library holds while it writes the file).
// The same job on four million lines, each size in a fresh process, says whether its time and memory
// grow in proportion.
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/view_raster.h"
#include "foundation/engine_context.h"
#include "foundation/image_library.h"
#include "platform/core/utf.h"
#include "tests/bench/elapsed.h"
#include "tests/bench/fresh_process.h"
#include "tests/bench/resident_memory.h"
#include "tests/bench/scattered_lines.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace line_memory_bench {

using bench::Clock;
using bench::Milliseconds;

constexpr int kSide = 4000;
constexpr int kLines = 1'000'000;

using bench::ReadResident;
using bench::Resident;

// Written by a child, whose memory goes with it.
bool WriteLineFile(const std::u16string& path, int lines)
{
    const pid_t child = fork();
    if (child == 0) {
        kx::ResetEngineContext();
        auto drawing = std::make_unique<kx::KxDbDrawing>();
        drawing->InitDefaults();
        bench::AddScatteredLines(*drawing->ModelSpace(), lines, nullptr, {kSide, kSide});
        _exit(drawing->SaveFile(path, nullptr, 0, nullptr) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::u16string ScratchPath(const char* extension)
{
    return (std::filesystem::temp_directory_path() / ("line_memory_bench_" + std::to_string(getpid()) + extension))
        .u16string();
}

// The resident memory after each stage of one job and its time.
struct Job {
    Resident start, loaded, shown, pictured;
    double ms = -1;
};

// Reads the drawing, regenerates its view and writes its picture, timed on the clock given.
template <class JobClock>
Job RunJob(const std::u16string& drawingPath, const std::u16string& picturePath)
{
    Job job;
    job.start = ReadResident();
    const typename JobClock::time_point begin = JobClock::now();
    auto drawing = std::make_unique<kx::KxDbDrawing>();
    kx::KxDbView* view = drawing->LoadFile(drawingPath, nullptr) ? drawing->Views().FirstView() : nullptr;
    if (!view)
        return job;
    job.loaded = ReadResident();
    view->Regen(nullptr);
    job.shown = ReadResident();
    kx::CGeRect rect;
    rect.Set(0, 0, kSide, kSide);
    if (!kx::Rasterize(*view, rect, picturePath, 1))
        return job;
    job.pictured = ReadResident();
    job.ms = Milliseconds(JobClock::now() - begin);
    return job;
}

void BM_MillionLinesFromFileToPicture(benchmark::State& state)
{
    const std::u16string drawingPath = ScratchPath(".kxd"), picturePath = ScratchPath(".png");
    if (!WriteLineFile(drawingPath, kLines)) {
        state.SkipWithError("the drawing file could not be written");
        return;
    }
    kx::ResetEngineContext();
    if (!kx::LoadImageLibrary()) {
        state.SkipWithError("the image library is not installed");
        return;
    }
    Job job;
    for (auto _ : state) {
        job = RunJob<Clock>(drawingPath, picturePath);
        if (job.ms < 0) {
            state.SkipWithError("the drawing file could not be read or pictured");
            break;
        }
        state.SetIterationTime(job.ms / 1000);
    }
    state.counters["job_ms"] = job.ms;
    state.counters["peak_resident_MB"] = job.pictured.peak / 1e6;
    state.counters["start_resident_MB"] = job.start.now / 1e6;
    state.counters["entities_bytes_per_line"] = (job.loaded.now - job.start.now) / kLines;
    state.counters["display_bytes_per_line"] = (job.shown.now - job.loaded.now) / kLines;
    state.counters["picture_peak_bytes_per_line"] = (job.pictured.peak - job.shown.now) / kLines;
    state.counters["peak_bytes_per_line"] = (job.pictured.peak - job.start.now) / kLines;
    std::filesystem::remove(drawingPath);
    std::filesystem::remove(picturePath);
}
BENCHMARK(BM_MillionLinesFromFileToPicture)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The fresh process's part: the drawing it pictures and the file its job's figures go to.
constexpr const char* kFreshDrawing = "LINE_MEMORY_BENCH_DRAWING";
constexpr const char* kFreshResult = "LINE_MEMORY_BENCH_RESULT";

// The job timed on its processor time, the zeroing of its fresh pages included.
void BM_FreshProcessJob(benchmark::State& state)
{
    kx::ResetEngineContext();
    Job job;
    for (auto _ : state)
        if (kx::LoadImageLibrary())
            job = RunJob<bench::ProcessCpuClock>(std::filesystem::path(std::getenv(kFreshDrawing)).u16string(),
                                                 ScratchPath(".png"));
    std::filesystem::remove(ScratchPath(".png"));
    std::ofstream(std::getenv(kFreshResult), std::ios::binary).write(reinterpret_cast<const char*>(&job), sizeof job);
}

[[maybe_unused]] const bool kFreshRegistered = std::getenv(kFreshDrawing) && std::getenv(kFreshResult) &&
    benchmark::RegisterBenchmark("BM_FreshProcessJob", BM_FreshProcessJob)->Iterations(1) != nullptr;

// The job in a fresh process; a negative time when it failed.
Job JobInAFreshProcess(const std::u16string& drawingPath)
{
    const std::filesystem::path result = ScratchPath(".job");
    Job job;
    if (!bench::RunThisProgramAgain({std::string(kFreshDrawing) + "=" + std::filesystem::path(drawingPath).string(),
                                     std::string(kFreshResult) + "=" + result.string()},
                                    {"--benchmark_filter=^BM_FreshProcessJob/"}) ||
        !std::ifstream(result, std::ios::binary).read(reinterpret_cast<char*>(&job), sizeof job))
        job.ms = -1;
    std::filesystem::remove(result);
    return job;
}

// A million lines and four million, each round in fresh processes; the best time of each size is kept
// (the machine is shared) and the four million's time and peak memory given over four times the
// million's: at most 1.1 is in proportion.
void BM_FourMillionLinesBesideOneFromFileToPicture(benchmark::State& state)
{
    const std::u16string million = ScratchPath("_1.kxd"), fourMillion = ScratchPath("_4.kxd");
    if (!WriteLineFile(million, kLines) || !WriteLineFile(fourMillion, 4 * kLines)) {
        state.SkipWithError("the drawing files could not be written");
        return;
    }
    double oneMs = 1e300, fourMs = 1e300, onePeak = 0, fourPeak = 0;
    for (auto _ : state) {
        const Job one = JobInAFreshProcess(million), four = JobInAFreshProcess(fourMillion);
        if (one.ms < 0 || four.ms < 0) {
            state.SkipWithError("a drawing file could not be read or pictured");
            break;
        }
        oneMs = std::min(oneMs, one.ms);
        fourMs = std::min(fourMs, four.ms);
        onePeak = one.pictured.peak - one.start.now;
        fourPeak = four.pictured.peak - four.start.now;
        state.SetIterationTime(four.ms / 1000);
    }
    state.counters["million_ms"] = oneMs;
    state.counters["four_million_ms"] = fourMs;
    state.counters["time_over_4x"] = fourMs / (4 * oneMs);
    state.counters["million_peak_MB"] = onePeak / 1e6;
    state.counters["four_million_peak_MB"] = fourPeak / 1e6;
    state.counters["memory_over_4x"] = fourPeak / (4 * onePeak);
    std::filesystem::remove(million);
    std::filesystem::remove(fourMillion);
}
BENCHMARK(BM_FourMillionLinesBesideOneFromFileToPicture)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace line_memory_bench
