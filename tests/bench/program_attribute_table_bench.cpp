// A layer of few rows and many columns, 250 then 2,000 of them: its table filled into a grid and
// exported as a MIF, beside reading the layer's description and the rows' extra-data texts through
// the engine alone. A row must cost as its fields do, eight times the columns about eight times the
// time, not sixty-four: the description is read once for the table, each row's values once. The
// same layers with every column read from dates: the note an export gives of them, the same growth.
#include "app/gis/export_losses.h"
#include "app/gis/mif_layer.h"
#include "app/model/engine_api.h"
#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"
#include "app/model/extra_data.h"
#include "app/tables/attribute_table.h"
#include "elapsed.h"
#include "scratch_folder.h"

#include "platform/core/number_text.h"
#include "platform/forms/string_grid.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace program_attribute_table_bench {

using bench::Milliseconds;
using bench::ThreadCpuClock;

// The row count stays fixed while the columns vary, so 250 and 2,000 columns make 5,000 and 40,000
// values and growth comes from the columns alone.
constexpr int kRows = 20;

// Handles into one drawing. They hold only until kxDeleteDrawing is called on it, which falls to
// whoever called DrawTable.
struct Table {
    KxHandle drawing = nullptr;
    KxHandle layer = nullptr;
    std::vector<KxHandle> rows;
};

// Needs the engine loaded and initialized. The column definitions are gathered into one string and
// handed over in a single call before any row is drawn; each row is then a line entity on the
// layer whose extra data holds one value per column.
Table DrawTable(int columns)
{
    Table table;
    table.drawing = EngineApi::kxCreateDrawing();
    const KxHandle block = EngineApi::kxDrwGetFirstObject(table.drawing, kxRecordBlock);
    table.layer = EngineApi::kxDrwAddLayer(table.drawing, u"Champs", u"1", nullptr, 0);
    std::u16string definitions;
    for (int c = 0; c < columns; ++c) {
        const std::u16string name = u"CHAMP" + platform::FormatInteger(c);
        definitions += FormatColumnDefinition({c, name, u"T", u"20.0", name});
    }
    cSIG().CreateLayerTable(table.layer, u"Champs", u"", definitions);
    for (int r = 0; r < kRows; ++r) {
        // Row 3 passes 3, 0, 4, 1, so no two rows share a geometry.
        const KxHandle line = EngineApi::kxBlockAddLine(block, r, 0, r + 1, 1);
        cEnt entity(line);
        entity.SetLayer(table.layer);
        cXData values;
        for (int c = 0; c < columns; ++c)
            values.AddNewValue(NumberedXDataKey(c), u"valeur " + platform::FormatInteger(r * c));
        // Set once per row, after the whole text is built, rather than once per column.
        entity.SetXDataText(values.text);
        table.rows.push_back(line);
    }
    return table;
}

// Milliseconds. Each starts far above any real time, so the first pass always replaces it.
struct Times {
    double engine = 1e300, grid = 1e300, mifExport = 1e300;
};

// Runs the work once and lowers the given time if this run beat it; the repetition is left to the
// caller's loop. The clock counts this thread's processor time, so waiting for the disk or for
// other processes does not add to it.
template <class Work>
void Fastest(double& fastest, Work work)
{
    const ThreadCpuClock::time_point start = ThreadCpuClock::now();
    work();
    fastest = std::min(fastest, Milliseconds(ThreadCpuClock::now() - start));
}

Times TimesOfColumns(const ScratchFolder& scratch, int columns, int passes)
{
    const Table table = DrawTable(columns);
    const std::filesystem::path mif = scratch.Path("champs.mif");
    Times times;
    for (int pass = 0; pass < passes; ++pass) {
        // The floor for the two other measures: one layer text and twenty row texts copied out,
        // with nothing parsed. Summing the sizes gives the reads a result that can be kept from
        // being optimized away.
        Fastest(times.engine, [&] {
            size_t read = std::u16string(EngineApi::kxPropGetStr(table.layer, kxPropRecordXDataText)).size();
            for (KxHandle row : table.rows)
                read += std::u16string(EngineApi::kxPropGetStr(row, kxPropEntXDataText)).size();
            benchmark::DoNotOptimize(read);
        });
        // The grid and the cSIG are made anew in each pass, so their construction is part of the
        // time and neither carries rows over from the pass before.
        Fastest(times.grid, [&] {
            platform::forms::StringGrid grid(2, 1);
            cSIG sig;
            sig.FillGrid(table.layer, grid);
            benchmark::DoNotOptimize(grid.RowCount());
        });
        Fastest(times.mifExport, [&] { ExportMifLayer(table.layer, table.rows, mif, {}, u""); });
    }
    EngineApi::kxDeleteDrawing(table.drawing);
    return times;
}

void BM_TableOfManyColumns(benchmark::State& state)
{
    ScratchFolder scratch;
    EngineApi::Load();
    EngineApi::kxInitialize();
    CreateStaticWrappers();
    Times few, many;
    for (auto _ : state) {
        few = TimesOfColumns(scratch, 250, 3);
        many = TimesOfColumns(scratch, 2000, 3);
        // Manual time is given in seconds. Only the wide grid fill is reported here, leaving out
        // the drawing of the layers.
        state.SetIterationTime(many.grid / 1000);
    }
    state.counters["engine_2000_ms"] = many.engine;
    state.counters["grid_2000_ms"] = many.grid;
    state.counters["mif_export_2000_ms"] = many.mifExport;
    state.counters["grid_over_engine"] = many.grid / many.engine;
    state.counters["mif_export_over_engine"] = many.mifExport / many.engine;
    // A cost that does not depend on the columns pulls this under 8: with 2 ms fixed and 0.01 ms a
    // column, 4.5 ms becomes 22 ms, a growth of 4.9.
    state.counters["grid_growth_for_8x_columns"] = many.grid / few.grid;
    state.counters["mif_export_growth_for_8x_columns"] = many.mifExport / few.mifExport;
    state.counters["engine_growth_for_8x_columns"] = many.engine / few.engine;
    EngineApi::kxUninitialize(0);
    EngineApi::Unload();
}
// One iteration is enough, as TimesOfColumns repeats its work itself; with more, the counters
// would show only the last one.
BENCHMARK(BM_TableOfManyColumns)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The fastest of the passes' loss notes of a layer whose columns all came from dates.
double DateNoteMs(int columns, int passes)
{
    const Table table = DrawTable(columns);
    cTable layer = cTable::AttachLayer(table.layer);
    SourceForms forms;
    // These must be the names DrawTable gives its columns, CHAMP0 onward.
    for (int c = 0; c < columns; ++c)
        forms.dateColumns.push_back(u"CHAMP" + platform::FormatInteger(c));
    // Done before the passes, so the time covers the note alone.
    SetLayerSourceForms(layer, forms);
    double fastest = 1e300;
    for (int pass = 0; pass < passes; ++pass)
        Fastest(fastest, [&] { benchmark::DoNotOptimize(ExportLossNote(layer, table.rows)); });
    EngineApi::kxDeleteDrawing(table.drawing);
    return fastest;
}

void BM_LossNoteOfManyDateColumns(benchmark::State& state)
{
    EngineApi::Load();
    EngineApi::kxInitialize();
    CreateStaticWrappers();
    double few = 0, many = 0;
    for (auto _ : state) {
        few = DateNoteMs(250, 3);
        many = DateNoteMs(2000, 3);
        state.SetIterationTime(many / 1000);
    }
    state.counters["note_250_ms"] = few;
    state.counters["note_2000_ms"] = many;
    state.counters["note_growth_for_8x_columns"] = many / few;
    EngineApi::kxUninitialize(0);
    EngineApi::Unload();
}
BENCHMARK(BM_LossNoteOfManyDateColumns)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace program_attribute_table_bench
