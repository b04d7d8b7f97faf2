// Terrain models at survey scale: 100,000 and 1,000,000 random points with the triangles of a
// jittered grid added by the host (the model does not triangulate), then the model's whole-surface
// passes: orienting the triangles, the extents, a line across the surface, and the TIN record
// written to and read from memory. Every pass should grow linearly with the point count. Then the
// surface as a user meets it: a million triangles painted shaded with contours beside Cairo drawing
// the same picture, and a million-point "tin" file loaded beside reading its bytes.
#include "display/display_list.h"
#include "foundation/engine_context.h"
#include "foundation/vy_stream.h"
#include "platform/core/utf.h"
#include "platform/gfx/canvas.h"
#include "terrain/disp_tin.h"
#include "terrain/tin_model.h"
#include "tests/bench/elapsed.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tin_bench {

// A side × side grid of points jittered inside their cells, two triangles a cell.
void BuildSurface(kx::CVyTIN& tin, int64_t pointCount)
{
    const int side = int(std::lround(std::sqrt(double(pointCount))));
    std::mt19937 random(1);
    std::uniform_real_distribution<double> jitter(-0.4, 0.4);
    std::vector<kx::CTinPoint*> grid;
    grid.reserve(size_t(side) * side);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            grid.push_back(tin.AddPoint(u"", i + jitter(random), j + jitter(random), 100 + 5 * jitter(random)));
    auto at = [&](int i, int j) { return grid[size_t(j) * side + i]; };
    for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
            tin.AddTrian(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            tin.AddTrian(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
}

uint32_t WriteRecord(kx::CVyTIN& tin, std::vector<uint8_t>& bytes)
{
    kx::CVyStream out;
    out.Init();
    out.OpenMemory(bytes.empty() ? UINT32_MAX : uint32_t(bytes.size()), bytes.empty() ? nullptr : bytes.data());
    tin.Write(out);
    return out.Close();
}

// The first million points and triangles of a process pay the operating system's first touch of
// their memory, which on a virtual machine outweighs the model's own work: the heap is kept after one
// warm-up model so that the building and reading passes show the model's cost.
void KeepWarmHeap(int64_t pointCount)
{
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    kx::CVyTIN warmUp;
    BuildSurface(warmUp, pointCount);
}

void BM_BuildSurface(benchmark::State& state)
{
    kx::ResetEngineContext();
    KeepWarmHeap(state.range(0));
    for (auto _ : state) {
        auto tin = std::make_unique<kx::CVyTIN>();
        BuildSurface(*tin, state.range(0));
        benchmark::DoNotOptimize(tin->points.Tail());
        state.PauseTiming(); // freeing is not part of the measure
        tin.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildSurface)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_NormalizeAndExtents(benchmark::State& state)
{
    kx::CVyTIN tin;
    BuildSurface(tin, state.range(0));
    for (auto _ : state) {
        tin.Normalize();
        tin.UpdateExtents();
        benchmark::DoNotOptimize(tin.zMax);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NormalizeAndExtents)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_InterLineAcross(benchmark::State& state)
{
    kx::CVyTIN tin;
    BuildSurface(tin, state.range(0));
    tin.UpdateExtents();
    for (auto _ : state)
        benchmark::DoNotOptimize(tin.InterLine(tin.extents.x1, tin.extents.y1, tin.extents.x2, tin.extents.y2));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InterLineAcross)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_WriteRecord(benchmark::State& state)
{
    kx::CVyTIN tin;
    BuildSurface(tin, state.range(0));
    std::vector<uint8_t> bytes;
    bytes.resize(WriteRecord(tin, bytes) + 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRecord(tin, bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteRecord)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ReadRecord(benchmark::State& state)
{
    kx::CVyTIN tin;
    BuildSurface(tin, state.range(0));
    std::vector<uint8_t> bytes;
    bytes.resize(WriteRecord(tin, bytes) + 1);
    WriteRecord(tin, bytes);
    KeepWarmHeap(state.range(0));
    for (auto _ : state) {
        auto target = std::make_unique<kx::CVyTIN>();
        kx::CVyStream in;
        in.Init();
        in.OpenMemory(uint32_t(bytes.size()), bytes.data());
        if (!target->Read(in))
            state.SkipWithError("the record did not read back");
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadRecord)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// ---- The surface on screen and from its file ----

using bench::Clock;
using bench::Milliseconds;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// 708 x 708 points: 999,698 triangles.
constexpr int64_t kPaintedPoints = 708 * 708;

// The view that shows the whole surface in a 1920x1080 context.
void ShowWhole(const kx::CVyTIN& tin, kx::CDispList& list)
{
    list.SetPixelRect(0, 0, kWidth - 1, kHeight - 1);
    list.centerX = (tin.extents.x1 + tin.extents.x2) / 2;
    list.centerY = (tin.extents.y1 + tin.extents.y2) / 2;
    list.unitsPerPixel = (tin.extents.y2 - tin.extents.y1) / (kHeight - 2);
    list.UpdateVisibleBox();
}

double Grey(double z, const kx::CVyTIN& tin)
{
    return (z - tin.zMin) / (tin.zMax - tin.zMin);
}

// Cairo drawing the same picture itself, its best way: one mesh pattern of the shaded triangles,
// then the outlines and the contour segments each stroked as one path.
struct CairoSurfacePicture {
    CairoSurfacePicture(kx::CVyTIN& tin, const kx::CDispList& list)
    {
        mesh = cairo_pattern_create_mesh();
        kx::CGeLine segments[kx::CTinTrian::kMaxContourSegments];
        double levels[kx::CTinTrian::kMaxContourSegments];
        int32_t flags[kx::CTinTrian::kMaxContourSegments];
        for (kx::CVyObject* member = tin.triangles.Head(); member; member = member->Next()) {
            const auto& triangle = *static_cast<const kx::CTinTrian*>(member);
            cairo_mesh_pattern_begin_patch(mesh);
            for (int i = 0; i < 3; ++i) {
                const platform::Point p = list.WorldToPixel(triangle.corner[i]->x, triangle.corner[i]->y);
                corners.push_back(p);
                cairo_mesh_pattern_line_to(mesh, p.x + 0.5, p.y + 0.5);
                const double grey = Grey(triangle.corner[i]->z, tin);
                cairo_mesh_pattern_set_corner_color_rgb(mesh, unsigned(i), grey, grey, grey);
            }
            cairo_mesh_pattern_end_patch(mesh);
            greys.push_back((Grey(triangle.corner[0]->z, tin) + Grey(triangle.corner[1]->z, tin) +
                             Grey(triangle.corner[2]->z, tin)) /
                            3);
            const int count = triangle.ContourAt(segments, levels, flags, tin.ContourStep());
            for (int i = 0; i < count; ++i) {
                contours.push_back(list.WorldToPixel(segments[i].x1, segments[i].y1));
                contours.push_back(list.WorldToPixel(segments[i].x2, segments[i].y2));
            }
        }
    }
    ~CairoSurfacePicture() { cairo_pattern_destroy(mesh); }

    // The same picture, Gouraud-shaded.
    void Draw(cairo_t* cr) const
    {
        cairo_set_source(cr, mesh);
        cairo_paint(cr);
        StrokeLines(cr);
    }
    // A cheaper picture: each triangle filled in one grey, its corners' mean.
    void DrawFlat(cairo_t* cr) const
    {
        for (size_t i = 0; i < corners.size(); i += 3) {
            cairo_move_to(cr, corners[i].x + 0.5, corners[i].y + 0.5);
            cairo_line_to(cr, corners[i + 1].x + 0.5, corners[i + 1].y + 0.5);
            cairo_line_to(cr, corners[i + 2].x + 0.5, corners[i + 2].y + 0.5);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, greys[i / 3], greys[i / 3], greys[i / 3]);
            cairo_fill(cr);
        }
        StrokeLines(cr);
    }
    void StrokeLines(cairo_t* cr) const
    {
        for (size_t i = 0; i < corners.size(); i += 3) {
            cairo_move_to(cr, corners[i].x + 0.5, corners[i].y + 0.5);
            cairo_line_to(cr, corners[i + 1].x + 0.5, corners[i + 1].y + 0.5);
            cairo_line_to(cr, corners[i + 2].x + 0.5, corners[i + 2].y + 0.5);
            cairo_close_path(cr);
        }
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_stroke(cr);
        for (size_t i = 0; i < contours.size(); i += 2) {
            cairo_move_to(cr, contours[i].x + 0.5, contours[i].y + 0.5);
            cairo_line_to(cr, contours[i + 1].x + 0.5, contours[i + 1].y + 0.5);
        }
        cairo_set_source_rgb(cr, 0, 0.6, 0);
        cairo_stroke(cr);
    }

    cairo_pattern_t* mesh = nullptr;
    std::vector<platform::Point> corners;
    std::vector<platform::Point> contours;
    std::vector<double> greys;
};

// The display object painting the surface shaded, with its mesh and contours, and Cairo drawing the
// same picture, timed in the same run; "paint_over_cairo" is their ratio. Cairo filling each triangle
// in one grey instead ("cairo_flat") is the floor of drawing a million triangles one by one.
void BM_PaintShadedSurfaceAgainstCairo(benchmark::State& state)
{
    kx::ResetEngineContext();
    kx::CVyTIN tin;
    BuildSurface(tin, kPaintedPoints);
    tin.Normalize();
    tin.UpdateExtents();
    std::fill(std::begin(tin.flags), std::end(tin.flags), false);
    tin.flags[kx::kTinShowTriangles] = true;
    tin.flags[kx::kTinFillTriangles] = true;
    tin.flags[kx::kTinShowContours] = true;
    tin.SetContourStep(0.5);
    kx::CDispList list;
    ShowWhole(tin, list);
    kx::CDispTIN shown(nullptr, tin);
    auto bitmap = platform::Bitmap::CreateCompatible(kWidth, kHeight);
    platform::Canvas canvas(platform::CanvasKind::Memory, bitmap);

    const CairoSurfacePicture picture(tin, list);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);

    double paint = 0, cairo = 0, flat = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        shown.Draw(canvas, list);
        benchmark::DoNotOptimize(bitmap->PixelAt(0, 0));
        const Clock::time_point painted = Clock::now();
        picture.Draw(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
        const Clock::time_point drawn = Clock::now();
        picture.DrawFlat(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
        paint += Milliseconds(painted - start);
        cairo += Milliseconds(drawn - painted);
        flat += Milliseconds(Clock::now() - drawn);
        state.SetIterationTime((painted - start) / std::chrono::duration<double>(1.0));
    }
    const double n = double(state.iterations());
    state.counters["triangles"] = double(tin.TrianCount());
    state.counters["paint_ms"] = paint / n;
    state.counters["cairo_ms"] = cairo / n;
    state.counters["paint_over_cairo"] = paint / cairo;
    state.counters["cairo_flat_ms"] = flat / n;
    state.counters["paint_over_cairo_flat"] = paint / flat;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_PaintShadedSurfaceAgainstCairo)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

std::string BenchPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string("tin_bench_") + std::to_string(getpid()) + name))
        .string();
}

size_t ReadBytes(const std::string& path)
{
    std::vector<char> chunk(64 * 1024);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    size_t total = 0;
    while (size_t got = std::fread(chunk.data(), 1, chunk.size(), file))
        total += got;
    std::fclose(file);
    return total;
}

// A million-point "tin" file (with its two million triangles) loaded into a new model, and its bytes
// read, in each iteration; "load_over_read" is their ratio. Building the same surface point by point
// and triangle by triangle ("create") is what no load can avoid: "load_over_read_and_create".
void BM_LoadTinFileAgainstReadingIt(benchmark::State& state)
{
    kx::ResetEngineContext();
    const std::string path = BenchPath(".tin");
    {
        kx::CVyTIN tin;
        BuildSurface(tin, 1'000'000);
        tin.UpdateExtents();
        tin.SaveFile(platform::Utf8ToUtf16(path));
    }
    const std::u16string widePath = platform::Utf8ToUtf16(path);
    KeepWarmHeap(1'000'000);
    double load = 0, read = 0, create = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(ReadBytes(path));
        read += Milliseconds(Clock::now() - start);
        auto built = std::make_unique<kx::CVyTIN>();
        start = Clock::now();
        BuildSurface(*built, 1'000'000);
        create += Milliseconds(Clock::now() - start);
        built.reset();

        auto target = std::make_unique<kx::CVyTIN>();
        start = Clock::now();
        if (!target->LoadFile(widePath))
            state.SkipWithError("the file did not load");
        const Clock::duration took = Clock::now() - start;
        load += Milliseconds(took);
        state.SetIterationTime(took / std::chrono::duration<double>(1.0));
        target.reset(); // freeing is not part of either measure
    }
    const double n = double(state.iterations());
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    state.counters["load_ms"] = load / n;
    state.counters["read_ms"] = read / n;
    state.counters["load_over_read"] = load / read;
    state.counters["create_ms"] = create / n;
    state.counters["load_over_read_and_create"] = load / (read + create);
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadTinFileAgainstReadingIt)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace tin_bench
