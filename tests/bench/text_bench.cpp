// A survey drawing of a hundred thousand point labels (single-line texts of a name and a level):
// regenerating the model view's display list from them after their style changed (every label
// measured and described again) in a stroke font and in a TrueType face,
// beside placing the same glyph contours directly, without entities or display list, the floor that
// regeneration must stay near.
#include "database/block.h"
#include "database/drawing.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/display_list.h"
#include "entities/entity_creation.h"
#include "entities/text.h"
#include "foundation/builtin_fonts.h"
#include "foundation/engine_context.h"
#include "foundation/engine_options.h"
#include "foundation/font.h"
#include "foundation/font_manager.h"
#include "foundation/ge_glyph_placement.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/host_events.h"
#include "tests/bench/elapsed.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace text_bench {

using bench::Clock;
using bench::Milliseconds;

constexpr int kTexts = 100'000;

std::u16string Label(int index, double level)
{
    // GCC 12 at -O3 wrongly sees an overlapping copy in the inlined literal + string.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    std::string text = "P" + std::to_string(index) + " " + std::to_string(level).substr(0, 6);
#pragma GCC diagnostic pop
    return std::u16string(text.begin(), text.end());
}

// The labels scattered over a 2 km square in the model space, in the Standard style bound to the font.
struct LabelDrawing {
    explicit LabelDrawing(const char16_t* fontName)
    {
        kx::ResetEngineContext();
        kx::InitFontLists();
        kx::AddBuiltInFonts();
        kx::ScanFonts();
        drawing->InitDefaults();
        style = static_cast<kx::KxDbTextStyle*>(drawing->TextStyles().Active());
        style->SetFontFile(fontName);
        style->BindFont();
        kx::ScopedEventsOff eventsOff;
        std::mt19937 random(42);
        std::uniform_real_distribution<double> place(0, 2000), level(100, 200);
        for (int i = 0; i < kTexts; ++i) {
            kx::KxDbText* text = kx::NewText(*drawing->ModelSpace());
            text->SetText(Label(i, level(random)));
            text->SetHeight(1.5);
            text->SetPosition({place(random), place(random)});
        }
        view = drawing->Views().FirstView();
    }
    ~LabelDrawing() { kx::FreeFontLists(); }

    bool Bound(const char16_t* fontName) const { return style->Font() && style->Font()->Name() == fontName; }

    std::unique_ptr<kx::KxDbDrawing> drawing = std::make_unique<kx::KxDbDrawing>();
    kx::KxDbTextStyle* style = nullptr;
    kx::KxDbView* view = nullptr;
};

// The glyph contours of every label placed at its baseline start, at the same quality, into one
// reused list: the work of drawing the characters without the entities around them.
size_t PlaceDirectly(const kx::KxDbBlock& block, kx::KxFont& font)
{
    const int quality = kx::CurrentOptions().charQuality;
    kx::CGeVertexList contour;
    size_t points = 0;
    for (const kx::KxDbEntity* entity = block.FirstEntity(); entity; entity = entity->NextEntity()) {
        const auto& text = *static_cast<const kx::KxDbText*>(entity);
        kx::KxGlyphPlacement placement;
        placement.Set(text.baseStart, text.height, 1, 0, 0, false, false, 0);
        for (char16_t c : text.Text()) {
            const kx::KxGlyph* glyph = font.GetGlyph(c);
            if (!glyph)
                continue;
            for (int k = 0; c != u' ' && k < glyph->ContourCount(); ++k) {
                kx::PlaceGlyphContour(contour, *glyph, placement, k, quality);
                points += contour.Count();
            }
            placement.Advance(*glyph, nullptr, &placement.insertion);
        }
    }
    return points;
}

void RegenAgainstDirectPlacement(benchmark::State& state, const char16_t* fontName)
{
    LabelDrawing labels(fontName);
    if (!labels.Bound(fontName)) {
        state.SkipWithError("the font is not installed");
        return;
    }
    // One untimed round: the first regeneration also measures every text and loads its glyphs.
    labels.view->Regen(nullptr);
    double regen = 0, direct = 0;
    for (auto _ : state) {
        // Every label measured and described again, as after a change of their style.
        labels.view->State().ClearDisplay();
        labels.drawing->MarkTextStyleUsers(labels.style);
        const Clock::time_point start = Clock::now();
        labels.view->Regen(nullptr);
        const Clock::time_point built = Clock::now();
        benchmark::DoNotOptimize(PlaceDirectly(*labels.drawing->ModelSpace(), *labels.style->Font()));
        const Clock::time_point placed = Clock::now();
        regen += Milliseconds(built - start);
        direct += Milliseconds(placed - built);
        state.SetIterationTime((built - start) / std::chrono::duration<double>(1.0));
    }
    const double n = double(state.iterations());
    state.counters["regen_ms"] = regen / n;
    state.counters["direct_ms"] = direct / n;
    state.counters["regen_over_direct"] = regen / direct;
}

void BM_RegenTextsStrokeFont(benchmark::State& state)
{
    RegenAgainstDirectPlacement(state, u"simplex");
}
BENCHMARK(BM_RegenTextsStrokeFont)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RegenTextsTrueType(benchmark::State& state)
{
    RegenAgainstDirectPlacement(state, u"DejaVu Sans");
}
BENCHMARK(BM_RegenTextsTrueType)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace text_bench
