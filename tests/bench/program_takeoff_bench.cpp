// The quantity take-off of 100,000 lines, closed polylines and circles on four layers beside a walk
// that reads the same entities' geometry through the engine alone. The ratio says what grouping
// and measuring cost over reading.
#include "app/model/engine_api.h"
#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"
#include "app/takeoff/takeoff.h"
#include "elapsed.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace program_takeoff_bench {

using bench::Clock;
using bench::Milliseconds;

// Also the total the take-off has to reach: the benchmark adds up the counts of its rows and
// reports an error unless they come to this number.
constexpr int kObjects = 100000;

// Kind, layer and colour follow the object number by remainders of 5, 4 and 7, which share no
// factor, so every kind turns up on every layer in both colours. Out of 100,000 objects, 40,000
// are lines, 40,000 polylines and 20,000 circles.
void Draw(KxHandle drawing, KxHandle block)
{
    KxHandle layers[4];
    for (int l = 0; l < 4; ++l)
        layers[l] = EngineApi::kxDrwAddLayer(drawing, (u"L" + std::u16string(1, u'0' + l)).c_str(), u"1", nullptr, 0);
    for (int i = 0; i < kObjects; ++i) {
        // Places lie 20 apart, 300 to a row, so object 301 starts at (20, 20). No shape reaches
        // more than 10 from its place, which keeps neighbours apart.
        const double x = (i % 300) * 20.0, y = (i / 300) * 20.0;
        KxHandle e = nullptr;
        switch (i % 5) {
        case 0:
        case 1:
            e = EngineApi::kxBlockAddLine(block, x, y, x + 10, y + 5);
            break;
        case 2:
        case 3:
            e = EngineApi::kxBlockAddPolyline(block, 0, 1, 0);
            // Corners of a square of side 8. The first corner is not repeated at the end.
            for (auto [dx, dy] : {std::pair(0.0, 0.0), {8, 0}, {8, 8}, {0, 8}})
                EngineApi::kxPlineAddVer(e, nullptr, x + dx, y + dy);
            break;
        default:
            e = EngineApi::kxBlockAddCircle(block, x, y, 3, 0);
        }
        cEnt(e).SetLayer(layers[i % 4]);
        cEnt(e).SetColor(i % 7 ? u"256" : u"3");
    }
}

// The engine alone: every entity's kind, layer and defining points.
double ReadGeometry(KxHandle block)
{
    // The total mixes coordinates and other values and means nothing as a quantity; it gives every
    // value read a use, so that the reads stay in the timed code.
    double sum = 0;
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e)) {
        // The layer does not enter the sum, so it needs its own guard against being optimised
        // away.
        benchmark::DoNotOptimize(PropHandle(e, kxPropEntLayer));
        switch (PropInt(e, kxPropEntKind)) {
        case 101:
            for (int id : {3121, 3122, 3124, 3125})
                sum += PropFloat(e, id);
            break;
        case 102:
            for (KxHandle v = EngineApi::kxPlineGetFirstVer(e); v; v = EngineApi::kxPlineGetNextVer(e, v))
                sum += PropFloat(v, kxPropVertexX) + PropFloat(v, kxPropVertexY);
            break;
        case 103:
            for (int id : {3201, 3202, 3204})
                sum += PropFloat(e, id);
            break;
        }
    }
    return sum;
}

void BM_TakeoffBesideReadingTheGeometry(benchmark::State& state)
{
    EngineApi::Load();
    EngineApi::kxInitialize();
    CreateStaticWrappers();
    const KxHandle drawing = EngineApi::kxCreateDrawing();
    const KxHandle block = EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock);
    Draw(drawing, block);

    // The machine may be busy: each side keeps its fastest pass.
    double measured = 1e300, read = 1e300;
    int counted = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // A new object for each pass, so its construction is timed too and no rows carry over from
        // the pass before.
        cMetre takeoff(block);
        takeoff.Compute(block, nullptr);
        const Clock::time_point afterTakeoff = Clock::now();
        benchmark::DoNotOptimize(ReadGeometry(block));
        const Clock::time_point afterRead = Clock::now();

        // Started again in each pass and added up after the last clock reading, so the check costs
        // no measured time and judges the final pass.
        counted = 0;
        for (int i = 0; i < takeoff.GetRowCount(); ++i)
            counted += takeoff.GetRow(i)->GetCount();
        state.SetIterationTime(std::chrono::duration<double>(afterTakeoff - start).count());
        measured = std::min(measured, Milliseconds(afterTakeoff - start));
        read = std::min(read, Milliseconds(afterRead - afterTakeoff));
    }
    if (counted != kObjects)
        state.SkipWithError("not every object was measured");
    state.counters["takeoff_ms"] = measured;
    state.counters["read_ms"] = read;
    // Both times are minimums and may come from different passes.
    state.counters["takeoff_over_read"] = measured / read;
    EngineApi::kxDeleteDrawing(drawing);
    EngineApi::kxUninitialize(0);
    EngineApi::Unload();
}
BENCHMARK(BM_TakeoffBesideReadingTheGeometry)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace program_takeoff_bench
