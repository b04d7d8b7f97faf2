// Saving and loading a drawing of a million lines in the binary drawing file, against writing and
// reading the same number of bytes with plain buffered C I/O: what the record and the entities cost
// above the disk. The load is also set against reading the file's bytes and creating the same lines
// (what no load can avoid), as a ratio.
#include "database/block.h"
#include "database/drawing.h"
#include "database/layer_table.h"
#include "database/linetype_table.h"
#include "entities/entity_creation.h"
#include "foundation/engine_context.h"
#include "platform/core/utf.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace drawing_file_bench {

constexpr int64_t kLines = 1'000'000;
constexpr size_t kChunk = 64 * 1024;

std::string BenchPath(const char* name)
{
    return (std::filesystem::temp_directory_path() /
            (std::string("drawing_file_bench_") + std::to_string(getpid()) + name))
        .string();
}

std::unique_ptr<kx::KxDbDrawing> LineDrawing()
{
    auto drawing = std::make_unique<kx::KxDbDrawing>();
    drawing->InitDefaults();
    drawing->Linetypes().AddStandard();
    drawing->Layers().AddLayerZero();
    for (int64_t i = 0; i < kLines; ++i)
        kx::AddLinePts(*drawing->ModelSpace(), {double(i), 0.5 * double(i)}, {double(i) + 1, 2.0});
    return drawing;
}

// One drawing of a million lines saved once, for the loads and the plain I/O.
struct SavedDrawing {
    SavedDrawing() : path(BenchPath(".kxd"))
    {
        kx::ResetEngineContext();
        LineDrawing()->SaveFile(platform::Utf8ToUtf16(path), nullptr, 0, nullptr);
        bytes = std::filesystem::file_size(path);
    }
    ~SavedDrawing() { std::filesystem::remove(path); }
    std::string path;
    uintmax_t bytes = 0;
};

SavedDrawing& Saved()
{
    static SavedDrawing saved;
    return saved;
}

size_t ReadPlain(const std::string& path)
{
    std::vector<char> chunk(kChunk);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    size_t total = 0;
    while (size_t got = std::fread(chunk.data(), 1, chunk.size(), file))
        total += got;
    std::fclose(file);
    return total;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SaveKxd(benchmark::State& state)
{
    kx::ResetEngineContext();
    auto drawing = LineDrawing();
    const std::u16string path = platform::Utf8ToUtf16(BenchPath("_save.kxd"));
    for (auto _ : state)
        benchmark::DoNotOptimize(drawing->SaveFile(path, nullptr, 0, nullptr));
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(std::filesystem::file_size(platform::Utf16ToUtf8(path))));
    std::filesystem::remove(platform::Utf16ToUtf8(path));
}
BENCHMARK(BM_SaveKxd)->Unit(benchmark::kMillisecond);

// As in the line benchmark, the heap is kept between the loads, so that the measure shows the engine's
// work rather than the operating system's first touch of a million new entities' memory. Each
// iteration also reads the file's bytes and creates the same lines as the saved drawing, so that the
// machine's load weighs alike on the load and on its baseline; "load_over_read_create" is their ratio.
void BM_LoadKxd(benchmark::State& state)
{
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    const SavedDrawing& saved = Saved();
    const std::u16string path = platform::Utf8ToUtf16(saved.path);
    LineDrawing(); // warms the heap for the first iteration
    double loadSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReadPlain(saved.path));
        auto created = LineDrawing();
        baselineSeconds += SecondsSince(start);
        created.reset(); // freeing is not part of either measure

        auto drawing = std::make_unique<kx::KxDbDrawing>();
        drawing->InitDefaults();
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(drawing->LoadFile(path, nullptr));
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        loadSeconds += seconds;
        drawing.reset();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(saved.bytes));
    state.counters["read_create_ms"] = benchmark::Counter(1000 * baselineSeconds, benchmark::Counter::kAvgIterations);
    state.counters["load_over_read_create"] = loadSeconds / baselineSeconds;
}
BENCHMARK(BM_LoadKxd)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlainWrite(benchmark::State& state)
{
    const uintmax_t bytes = Saved().bytes;
    const std::string path = BenchPath("_plain");
    const std::vector<char> chunk(kChunk, 'x');
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        for (uintmax_t written = 0; written < bytes; written += kChunk)
            std::fwrite(chunk.data(), 1, size_t(std::min<uintmax_t>(kChunk, bytes - written)), file);
        std::fclose(file);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    std::filesystem::remove(path);
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state)
{
    const SavedDrawing& saved = Saved();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPlain(saved.path));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(saved.bytes));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

} // namespace drawing_file_bench
