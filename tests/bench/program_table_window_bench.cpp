// The attribute table window opened on a layer of 100,000 points with five columns and sorted on one
// of them, beside a walk that reads the same entities' extra-data texts through the engine alone.
// The ratio says what the grid's filling and sorting cost over reading the values.
#include "app/commands/program_command.h"
#include "app/model/engine_api.h"
#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"
#include "app/program_context_fixture.h"
#include "app/tables/table_window.h"
#include "elapsed.h"

#include "platform/core/number_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace program_table_window_bench {

using bench::Clock;
using bench::Milliseconds;

constexpr int kObjects = 100000;
constexpr int kSortedColumn = 3; // COTE, numbers

// A view without a window: the table window asks it for the drawing and nothing more.
class BenchView : public CommandView {
public:
    explicit BenchView(KxHandle drawing) : drawing_(drawing) {}
    KxHandle Window() const override { return nullptr; }
    KxHandle Drawing() const override { return drawing_; }
    KxHandle FirstBlock() const override { return EngineApi::kxDrwGetFirstObject(drawing_, kxRecordBlock); }
    void Redraw() override {}
    void Focus() override {}
    void ZoomAll() override {}
    void Regen(KxHandle) override {}
    void AnnounceEntity(KxHandle, KxHandle, KxHandle) override {}
    std::u16string DecimalText(double value, int decimals) const override
    {
        return platform::FormatDoubleW(value, 'f', decimals);
    }
    int AskNumber(const std::u16string&, const std::u16string&, int, double&, double) override { return 2; }
    void ShowMessage(const std::u16string&) override {}
    int AskAbscissaOrdinate(const std::u16string&, const std::u16string&, double&, double&) override { return 2; }
    void SetStatusText(int, const std::u16string&) override {}
    cLPaint* Highlights() override { return nullptr; }

private:
    KxHandle drawing_;
};

KxHandle DrawTable(KxHandle drawing, KxHandle block)
{
    const KxHandle layer = EngineApi::kxDrwAddLayer(drawing, u"Regards", u"1", nullptr, 0);
    std::u16string columns;
    for (const ColumnDefinition& d : std::initializer_list<ColumnDefinition>{{0, u"NOM", u"T", u"20.0", u"NOM"},
                                                                             {1, u"NATURE", u"T", u"20.0", u"NATURE"},
                                                                             {2, u"COTE", u"R", u"10.2", u"COTE"},
                                                                             {3, u"POSE", u"D", u"10.0", u"POSE"},
                                                                             {4, u"NB", u"N", u"5.0", u"NB"}})
        columns += FormatColumnDefinition(d);
    cSIG().CreateLayerTable(layer, u"Regards", u"", columns);
    const char16_t* natures[] = {u"eaux usées", u"eaux pluviales", u"unitaire"};
    for (int i = 0; i < kObjects; ++i) {
        const KxHandle point = EngineApi::kxBlockAddPoint(block, (i % 300) * 20.0, (i / 300) * 20.0);
        cEnt(point).SetLayer(layer);
        // Values written as the table stores them, scattered so that the sort has work to do.
        const int scattered = (i * 7919) % kObjects;
        // GCC 12 at -O3 wrongly sees an overlapping copy in the inlined literal + string.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        cSIG::SetValue(point, 0, u"R" + platform::FormatInteger(i));
#pragma GCC diagnostic pop
        cSIG::SetValue(point, 1, natures[i % 3]);
        cSIG::SetValue(point, 2, platform::FormatDoubleW(scattered / 100.0, 'f', 2));
        cSIG::SetValue(point, 3, u"01/02/2024");
        cSIG::SetValue(point, 4, platform::FormatInteger(i % 12));
    }
    return layer;
}

// The engine alone: every entity of the layer and its extra-data text.
size_t ReadExtraData(KxHandle block, KxHandle layer)
{
    size_t characters = 0;
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e))
        if (PropHandle(e, kxPropEntLayer) == layer)
            characters += PropText(e, kxPropEntXDataText).size();
    return characters;
}

void BM_TableWindowBesideReadingTheValues(benchmark::State& state)
{
    EngineApi::Load();
    EngineApi::kxInitialize();
    CreateStaticWrappers();
    const KxHandle drawing = EngineApi::kxCreateDrawing();
    const KxHandle block = EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock);
    const KxHandle layer = DrawTable(drawing, block);
    BenchView view(drawing);
    program_context_fixture::TestProgram program;
    TableWindowList windows;

    // The machine may be busy: each side keeps its fastest pass.
    double measured = 1e300, read = 1e300;
    bool sorted = true;
    int rows = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto window = TFSig::Open(view, windows, nullptr, layer, kSourceOwnTable, std::make_unique<cSIG>());
        window->Table.SortByColumn(kSortedColumn, true);
        const Clock::time_point afterWindow = Clock::now();
        benchmark::DoNotOptimize(ReadExtraData(block, layer));
        const Clock::time_point afterRead = Clock::now();

        const platform::forms::StringGrid& grid = window->Table;
        rows = grid.RowCount() - grid.FixedRows();
        for (int r = grid.FixedRows() + 1; r < grid.RowCount(); ++r)
            sorted = sorted &&
                platform::ParseDouble(grid.Cell(kSortedColumn, r - 1)) <=
                    platform::ParseDouble(grid.Cell(kSortedColumn, r));
        window.reset();
        state.SetIterationTime(std::chrono::duration<double>(afterWindow - start).count());
        measured = std::min(measured, Milliseconds(afterWindow - start));
        read = std::min(read, Milliseconds(afterRead - afterWindow));
    }
    if (rows != kObjects || !sorted)
        state.SkipWithError("the grid does not hold every object in order");
    state.counters["window_ms"] = measured;
    state.counters["read_ms"] = read;
    state.counters["window_over_read"] = measured / read;
    EngineApi::kxDeleteDrawing(drawing);
    EngineApi::kxUninitialize(0);
    EngineApi::Unload();
}
BENCHMARK(BM_TableWindowBesideReadingTheValues)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace program_table_window_bench
