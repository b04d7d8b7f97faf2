// Polyline records at the scale of a large survey line: writing and reading one polyline of many
// vertices (values, widths and Z) through the memory form of the record stream, events off as while a
// drawing loads. Both should grow linearly with the vertex count.
#include "database/block.h"
#include "database/drawing.h"
#include "elapsed.h"
#include "engine/api/Kadrix.h"
#include "engine/api/export_frame.h"
#include "entities/drawn_path.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "foundation/engine_context.h"
#include "foundation/host_events.h"
#include "foundation/vy_stream.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace polyline_bench {

struct Fixture {
    Fixture(int64_t vertices)
    {
        kx::ResetEngineContext();
        kx::SetEventsEnabled(false);
        drawing = std::make_unique<kx::KxDbDrawing>();
        drawing->InitDefaults();
        polyline = kx::NewPolyline(*drawing->ModelSpace());
        for (int64_t i = 0; i < vertices; ++i) {
            kx::KxVertex* v = polyline->AddVertex({double(i), double(i % 7)}, i % 3 ? 0.25 : 0, 0.5, 1.5);
            v->z = double(i % 11);
        }
        polyline->plineFlags |= kx::kPlineHasValues;
        bytes.resize(Write(nullptr) + 1);
    }

    // Writes the record into the bytes (null: only counts) and answers its size.
    uint32_t Write(uint8_t* into)
    {
        kx::CVyStream out;
        out.Init();
        out.OpenMemory(into ? uint32_t(bytes.size()) : UINT32_MAX, into);
        polyline->Write(out);
        return out.Close();
    }

    bool Read(kx::KxDbPolyline& target)
    {
        kx::CVyStream in;
        in.Init();
        in.OpenMemory(uint32_t(bytes.size()), bytes.data());
        in.SetFileVersion(63);
        const bool ok = target.Read(in);
        in.Close();
        return ok;
    }

    std::unique_ptr<kx::KxDbDrawing> drawing;
    kx::KxDbPolyline* polyline = nullptr;
    std::vector<uint8_t> bytes;
};

void BM_WritePolyline(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.Write(fixture.bytes.data()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WritePolyline)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ReadPolyline(benchmark::State& state)
{
    Fixture fixture(state.range(0));
    fixture.Write(fixture.bytes.data());
    for (auto _ : state) {
        state.PauseTiming(); // making and freeing the polyline is not part of the measure
        auto target = std::make_unique<kx::KxDbPolyline>(fixture.drawing->ModelSpace());
        state.ResumeTiming();
        if (!fixture.Read(*target))
            state.SkipWithError("the record did not read back");
        benchmark::DoNotOptimize(target->VertexCount());
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadPolyline)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The drawn path of one polyline of mixed bulges, cut into runs of each fit type.
void BM_BuildDrawnPath(benchmark::State& state)
{
    static const int kFits[] = {kx::kPlineFitBulge,  kx::kPlineFitQuad,  kx::kPlineFitCubic,
                                kx::kPlineFitSpline, kx::kPlineFitRound, kx::kPlineFitLinQuad};
    Fixture fixture(state.range(0));
    int64_t built = 0;
    for (auto _ : state) {
        kx::CVyList path;
        for (int fit : kFits) {
            fixture.polyline->fitType = fit;
            kx::KxGenVer::Build(*fixture.polyline, path, 10);
            built += kx::KxGenVer::Last(path) != nullptr;
        }
    }
    benchmark::DoNotOptimize(built);
    state.SetItemsProcessed(state.iterations() * state.range(0) * int64_t(std::size(kFits)));
}
BENCHMARK(BM_BuildDrawnPath)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The offset of a closed zigzag of straight segments and arcs.
void BM_OffsetClosedPolyline(benchmark::State& state)
{
    Fixture fixture(0);
    const int64_t n = state.range(0);
    for (int64_t i = 0; i < n; ++i)
        fixture.polyline->AddVertex({double(i), double(i % 2)}, i % 4 == 0 ? 0.2 : 0, 0, 0);
    fixture.polyline->AddVertex({double(n), -50}, 0, 0, 0);
    fixture.polyline->AddVertex({0, -50}, 0, 0, 0);
    fixture.polyline->plineFlags |= kx::kPlineClosed;
    for (auto _ : state) {
        int count = 0;
        kx::KxDbEntity* made = nullptr;
        if (!fixture.polyline->Offset(0.1, &count, &made))
            state.SkipWithError("no offset");
        state.PauseTiming();
        made->SetFlagBits(kx::kEntFlagErased, true);
        fixture.drawing->ModelSpace()->Purge();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OffsetClosedPolyline)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// 100,000 ten-vertex polylines built through the C interface as a GIS import builds them, one after
// the other: made, its vertices added, then its last vertex ends the path and it takes a key, a row of
// attribute text and a geometry refresh. Beside it the same points pushed into vectors. The phases are
// told apart by three passes that stop after the first, the second and the last of them; each keeps its
// fastest run.
enum class Phases { Create, AddVertices, Finish };
constexpr int kPolylines = 100'000, kVerticesEach = 10;

double BuildPolylines(Phases upTo)
{
    static const std::u16string attributes =
        u"NOM=route\rNUMERO=4711\rSURFACE=12.5\rNATURE=chemin rural\rCODE=7\r";
    kx::ResetEngineContext();
    auto drawing = std::make_unique<kx::KxDbDrawing>();
    drawing->InitDefaults();
    const KxHandle block = kx::ToHandle(drawing->ModelSpace());
    const bench::Clock::time_point start = bench::Clock::now();
    for (int i = 0; i < kPolylines; ++i) {
        const KxHandle polyline = kxBlockAddPolyline(block, 0, 0, 0);
        if (upTo == Phases::Create)
            continue;
        KxHandle last = nullptr;
        for (int v = 0; v < kVerticesEach; ++v)
            last = kxPlineAddVer(polyline, nullptr, 835000 + v * 10.0, 6510000 + i * 10.0 + v % 2);
        if (upTo == Phases::AddVertices)
            continue;
        kxPropPutBool(last, kxPropVertexPathEnd, 1);
        kxPropPutInt(polyline, kxPropEntUserData, i);
        kxPropPutStr(polyline, kxPropEntXDataText, attributes.c_str());
        kxEntUpdate(polyline);
    }
    const double elapsed = bench::Milliseconds(bench::Clock::now() - start);
    if (drawing->ModelSpace()->CountEnts() != kPolylines)
        return 1e300;
    return elapsed;
}

double PushPoints()
{
    const bench::Clock::time_point start = bench::Clock::now();
    std::vector<std::vector<kx::CGePoint>> lines(kPolylines);
    for (int i = 0; i < kPolylines; ++i)
        for (int v = 0; v < kVerticesEach; ++v)
            lines[i].push_back({835000 + v * 10.0, 6510000 + i * 10.0 + v % 2});
    benchmark::DoNotOptimize(lines.back().back());
    return bench::Milliseconds(bench::Clock::now() - start);
}

void BM_PolylinesThroughInterfaceBesideVectors(benchmark::State& state)
{
    double made = 1e300, withVertices = 1e300, finished = 1e300, pushed = 1e300;
    for (auto _ : state) {
        made = std::min(made, BuildPolylines(Phases::Create));
        withVertices = std::min(withVertices, BuildPolylines(Phases::AddVertices));
        const double whole = BuildPolylines(Phases::Finish);
        finished = std::min(finished, whole);
        pushed = std::min(pushed, PushPoints());
        state.SetIterationTime(whole / 1000);
    }
    if (finished >= 1e300)
        state.SkipWithError("no polyline was made");
    state.counters["create_ms"] = made;
    state.counters["vertices_ms"] = withVertices - made;
    state.counters["finish_ms"] = finished - withVertices;
    state.counters["vectors_ms"] = pushed;
    state.counters["total_over_vectors"] = finished / pushed;
}
BENCHMARK(BM_PolylinesThroughInterfaceBesideVectors)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace polyline_bench
