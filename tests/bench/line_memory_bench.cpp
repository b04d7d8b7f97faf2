// The memory of one job: a million short lines read from a drawing file, shown in a view and
// rasterised to a 4000x4000 PNG picture. The file is written by a child process, so that the
// measured process holds only what the job needs; its resident memory is read after each stage and
// divided by the lines, to say what each stage costs a line: the entities, the display objects of
// the view, the picture (the painted surface and what the image library holds while it writes the file).
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/view_raster.h"
#include "foundation/engine_context.h"
#include "foundation/image_library.h"
#include "platform/core/utf.h"
#include "tests/bench/elapsed.h"
#include "tests/bench/scattered_lines.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using bench::Clock;
using bench::Milliseconds;

constexpr int kSide = 4000;
constexpr int kLines = 1'000'000;

// Resident and peak resident memory of this process, in bytes.
struct Resident {
    double now = 0, peak = 0;
};

Resident ReadResident()
{
    std::ifstream status("/proc/self/status");
    Resident r;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            r.now = std::stod(line.substr(6)) * 1024;
        else if (line.rfind("VmHWM:", 0) == 0)
            r.peak = std::stod(line.substr(6)) * 1024;
    }
    return r;
}

// Written by a child, whose memory goes with it.
bool WriteLineFile(const std::u16string& path)
{
    const pid_t child = fork();
    if (child == 0) {
        kx::ResetEngineContext();
        auto drawing = std::make_unique<kx::KxDbDrawing>();
        drawing->InitDefaults();
        bench::AddScatteredLines(*drawing->ModelSpace(), kLines, nullptr, {kSide, kSide});
        _exit(drawing->SaveFile(path, nullptr, 0, nullptr) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_MillionLinesFromFileToPicture(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::u16string drawingPath =
        (folder / ("line_memory_bench_" + std::to_string(getpid()) + ".kxd")).u16string();
    const std::u16string picturePath =
        (folder / ("line_memory_bench_" + std::to_string(getpid()) + ".png")).u16string();
    if (!WriteLineFile(drawingPath)) {
        state.SkipWithError("the drawing file could not be written");
        return;
    }
    kx::ResetEngineContext();
    if (!kx::LoadImageLibrary()) {
        state.SkipWithError("the image library is not installed");
        return;
    }
    Resident start, loaded, shown, pictured;
    double ms = 0;
    for (auto _ : state) {
        start = ReadResident();
        const Clock::time_point begin = Clock::now();
        auto drawing = std::make_unique<kx::KxDbDrawing>();
        kx::KxDbView* view = drawing->LoadFile(drawingPath, nullptr) ? drawing->Views().FirstView() : nullptr;
        if (!view) {
            state.SkipWithError("the drawing file could not be read");
            break;
        }
        loaded = ReadResident();
        view->Regen(nullptr);
        shown = ReadResident();
        kx::CGeRect rect;
        rect.Set(0, 0, kSide, kSide);
        benchmark::DoNotOptimize(kx::Rasterize(*view, rect, picturePath, 1));
        pictured = ReadResident();
        ms = Milliseconds(Clock::now() - begin);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["job_ms"] = ms;
    state.counters["peak_resident_MB"] = pictured.peak / 1e6;
    state.counters["start_resident_MB"] = start.now / 1e6;
    state.counters["entities_bytes_per_line"] = (loaded.now - start.now) / kLines;
    state.counters["display_bytes_per_line"] = (shown.now - loaded.now) / kLines;
    state.counters["picture_peak_bytes_per_line"] = (pictured.peak - shown.now) / kLines;
    state.counters["peak_bytes_per_line"] = (pictured.peak - start.now) / kLines;
    std::filesystem::remove(drawingPath);
    std::filesystem::remove(picturePath);
}
BENCHMARK(BM_MillionLinesFromFileToPicture)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
