// Raster output of a survey drawing of a million short lines: the view rasterised to a 4000x3000 PNG
// file (rendering, copying into the image library's bitmap and its PNG writer), beside the image
// library saving an already-filled bitmap of the same picture as PNG at its default settings, as the
// raster output saved it before it wrote pictures of few colours as indices; the sizes of both files.
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/view_raster.h"
#include "foundation/engine_context.h"
#include "foundation/image_library.h"
#include "foundation/vy_dib.h"
#include "platform/core/dynamic_library.h"
#include "tests/bench/elapsed.h"
#include "tests/bench/scattered_lines.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace raster_bench {

// Timed on the processor time each pass takes, not on the wall: the machine is shared.
using Clock = bench::ThreadCpuClock;
using bench::Milliseconds;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kLines = 1'000'000;

// The image library's own calls for the floor, bound from the library the engine loaded.
struct LibraryBitmap;
using Allocate = LibraryBitmap* (*)(int, int, int, unsigned, unsigned, unsigned);
using GetBits = uint8_t* (*)(LibraryBitmap*);
using Save = int (*)(int, LibraryBitmap*, const char*, int);
using Unload = void (*)(LibraryBitmap*);
constexpr int kPngFormat = 13;

void BM_RasterizeAgainstImageLibrarySave(benchmark::State& state)
{
    kx::ResetEngineContext();
    if (!kx::LoadImageLibrary()) {
        state.SkipWithError("the image library is not installed");
        return;
    }
    auto drawing = std::make_unique<kx::KxDbDrawing>();
    drawing->InitDefaults();
    bench::AddScatteredLines(*drawing->ModelSpace(), kLines, nullptr, {kWidth, kHeight});
    kx::KxDbView* view = drawing->Views().FirstView();
    view->Regen(nullptr);
    kx::CGeRect rect;
    rect.Set(0, 0, kWidth, kHeight);

    platform::DynamicLibrary library(u"libfreeimage.so.3");
    auto allocate = library.Bind<Allocate>("FreeImage_Allocate");
    auto getBits = library.Bind<GetBits>("FreeImage_GetBits");
    auto save = library.Bind<Save>("FreeImage_Save");
    auto unload = library.Bind<Unload>("FreeImage_Unload");
    if (!allocate || !getBits || !save || !unload) {
        state.SkipWithError("the image library lacks its functions");
        return;
    }
    // Filled with the very picture the view renders, so that PNG has the same pixels to pack.
    kx::CVyDib rendered;
    if (!kx::RenderToDib(&rect, *view, rendered, 1)) {
        state.SkipWithError("the view did not render");
        return;
    }
    LibraryBitmap* filled = allocate(kWidth, kHeight, 24, 0, 0, 0);
    std::memcpy(getBits(filled), rendered.Pixels(), rendered.PixelBytes());

    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::u16string rasterPath = (folder / "veldra-raster-bench.png").u16string();
    const std::string floorPath = (folder / "veldra-raster-bench-floor.png").string();
    double raster = 0, floor = 0, render = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(kx::Rasterize(*view, rect, rasterPath, 1));
        const Clock::time_point rasterised = Clock::now();
        benchmark::DoNotOptimize(save(kPngFormat, filled, floorPath.c_str(), 0));
        const Clock::time_point saved = Clock::now();
        raster += Milliseconds(rasterised - start);
        floor += Milliseconds(saved - rasterised);
        state.SetIterationTime((rasterised - start) / std::chrono::duration<double>(1.0));
        // The rendering part alone, outside the measured time.
        kx::CVyDib picture;
        const Clock::time_point renderStart = Clock::now();
        benchmark::DoNotOptimize(kx::RenderToDib(&rect, *view, picture, 1));
        render += Milliseconds(Clock::now() - renderStart);
    }
    const double n = double(state.iterations());
    state.counters["rasterize_png_ms"] = raster / n;
    state.counters["of_which_render_ms"] = render / n;
    state.counters["library_save_png_ms"] = floor / n;
    state.counters["rasterize_over_library_save"] = raster / floor;
    state.counters["png_MB"] = double(std::filesystem::file_size(std::filesystem::path(rasterPath))) / 1e6;
    state.counters["library_png_MB"] = double(std::filesystem::file_size(floorPath)) / 1e6;
    unload(filled);
    std::filesystem::remove(rasterPath);
    std::filesystem::remove(floorPath);
}
BENCHMARK(BM_RasterizeAgainstImageLibrarySave)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace raster_bench
