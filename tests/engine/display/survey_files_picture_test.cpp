// The program's own data files drawn: a line on a layer whose linetype comes from the survey linetype
// file ("topo.lin") shows its dashes and the network's letters where the definition puts them, and a
// hatch from the engine's pattern file ("hatches.pat") shows its crosses on the pattern's grid.
#include "database/block.h"
#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/linetype_table.h"
#include "database/view_state.h"
#include "display/selection_previews.h"
#include "display/view_paint.h"
#include "entities/entity_creation.h"
#include "entities/hatch.h"
#include "entities/line.h"
#include "foundation/builtin_fonts.h"
#include "foundation/color_value.h"
#include "foundation/engine_context.h"
#include "foundation/font_manager.h"
#include "platform/core/utf.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace survey_files_picture_test {

using namespace kx;

constexpr int kWidth = 560, kHeight = 200;

std::u16string SourceFile(const char* relative)
{
    return platform::Utf8ToUtf16(std::string(std::getenv("VELDRA_TEST_DATA")) + "/../../" + relative);
}

class SurveyFilesPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitFontLists();
        AddBuiltInFonts();
        drawing.InitDefaults();
        drawing.BindTextStyleFonts();
    }
    void TearDown() override { ResetEngineContext(); }

    // Paints the entity through the world window; true at the pixels that are not the background.
    void Paint(KxDbEntity& entity, double left, double bottom, double right, double top)
    {
        view = std::make_unique<KxViewState>(&drawing, nullptr);
        view->gridOn = false;
        BuildInto(entity, *view);
        view->UpdateExtents();
        view->SetPixelSize(kWidth, kHeight);
        CGeRect window;
        window.Set(left, bottom, right, top);
        view->SetWindow(window);
        auto bitmap = platform::Bitmap::CreateDib(kWidth, kHeight, 32);
        platform::Canvas canvas(platform::CanvasKind::Memory, bitmap);
        KxPaintArgs args;
        args.dc = &canvas;
        kx::Paint(*view, args);
        const platform::Color background = canvas.GetPixel({kWidth - 1, kHeight - 1});
        painted.assign(kHeight, std::vector<bool>(kWidth));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                painted[size_t(y)][size_t(x)] = canvas.GetPixel({x, y}) != background;
    }
    // Painted at the point's pixel or one next to it: the pixel a point falls on is rounded.
    bool PaintedNear(double x, double y, int reach = 1) const
    {
        const platform::Point pixel = view->WorldToPixel({x, y});
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int px = pixel.x + dx, py = pixel.y + dy;
                if (px >= 0 && py >= 0 && px < kWidth && py < kHeight && painted[size_t(py)][size_t(px)])
                    return true;
            }
        return false;
    }

    KxDbDrawing drawing;
    std::unique_ptr<KxViewState> view;
    std::vector<std::vector<bool>> painted;
};

TEST_F(SurveyFilesPicture, AWaterNetworkLineShowsItsDashesAndItsLettersInTheGaps)
{
    // "A,4.0,-0.8,["AEP",STANDARD,S=0.5,R=0.0,X=-0.6,Y=-0.25],-1.0": a 4-unit dash, then 1.8 units
    // of gap with the letters from 4.2 on, 0.5 high across the axis.
    LinetypeFileResult result{};
    KxDbLinetype* water =
        drawing.Linetypes().AddFromFile(u"EAU_POTABLE", SourceFile("app/files/topo.lin"), u"EAU_POTABLE", &result);
    ASSERT_NE(water, nullptr) << int(result);
    EXPECT_EQ(water->Description(), u"Réseau d'eau potable ---- AEP ---- AEP ----");
    KxDbLayer* network = drawing.Layers().Add(u"RESEAU_AEP", IndexColor(1), water, -1, false, true);
    ASSERT_NE(network, nullptr);
    KxDbLine* line = NewLine(*drawing.ModelSpace());
    line->SetStart({0, 0});
    line->SetEnd({30, 0}); // past the picture: its last dash, which the alignment stretches, stays out
    ASSERT_TRUE(line->SetLayer(network));
    Paint(*line, -0.5, -2, 12.5, 2.5);

    const int axis = view->WorldToPixel({0, 0}).y;
    for (double period : {0.0, 5.8}) {
        for (double x = period + 0.2; x < period + 3.8; x += 0.2)
            EXPECT_TRUE(PaintedNear(x, 0)) << "dash at " << x;
        EXPECT_FALSE(PaintedNear(period + 4.1, 0)) << "gap before the letters at " << period + 4.1;
        EXPECT_FALSE(PaintedNear(period + 5.7, 0)) << "gap after the letters at " << period + 5.7;
        // The letters: painted pixels off the axis between 4.2 and 5.5, none above the dashes.
        int letters = 0, overDash = 0;
        const int from = view->WorldToPixel({period + 4.2, 0}).x, to = view->WorldToPixel({period + 5.5, 0}).x;
        const int dashFrom = view->WorldToPixel({period + 0.5, 0}).x, dashTo = view->WorldToPixel({period + 3.5, 0}).x;
        for (int y = 0; y < kHeight; ++y) {
            if (std::abs(y - axis) < 3)
                continue;
            for (int x = from; x <= to; ++x)
                letters += painted[size_t(y)][size_t(x)];
            for (int x = dashFrom; x <= dashTo; ++x)
                overDash += painted[size_t(y)][size_t(x)];
        }
        EXPECT_GT(letters, 60) << "the letters AEP stand in the gap after " << period;
        EXPECT_EQ(overDash, 0);
    }
}

TEST_F(SurveyFilesPicture, ACrossHatchShowsOneCrossAtEachPointOfItsGrid)
{
    // "CROIX": a 1-unit horizontal arm from each grid point (0 + 4i, 0 + 4j) and a 1-unit vertical arm
    // through its middle.
    KxDbHatch* hatch = NewHatch(*drawing.ModelSpace());
    hatch->BoundaryStart();
    // Large enough for the pattern to keep its scale: a small boundary shrinks it.
    for (const CGePoint& corner : {CGePoint(0.2, 0.2), CGePoint(40, 0.2), CGePoint(40, 40), CGePoint(0.2, 40)})
        hatch->BoundaryPoint(corner);
    hatch->BoundaryEndLoop();
    hatch->BoundaryEnd();
    ASSERT_TRUE(hatch->LoadPatternFromFile(u"CROIX", SourceFile("engine/data/hatches.pat"), false));
    hatch->UpdateFill();
    ASSERT_EQ(hatch->GetScale(), 1);
    Paint(*hatch, -1, -0.5, 25, 12.5);

    for (double x : {4.0, 8.0})
        for (double y : {4.0, 8.0}) {
            EXPECT_TRUE(PaintedNear(x + 0.5, y)) << "cross centre " << x << "," << y;
            EXPECT_TRUE(PaintedNear(x + 0.9, y)) << "horizontal arm";
            EXPECT_TRUE(PaintedNear(x + 0.5, y + 0.4)) << "vertical arm";
            EXPECT_FALSE(PaintedNear(x + 0.5, y + 1)) << "the vertical arm is 1 long";
            EXPECT_FALSE(PaintedNear(x + 2.5, y + 2)) << "between crosses";
            EXPECT_FALSE(PaintedNear(x + 1.5, y)) << "the horizontal arm is 1 long";
        }
}

} // namespace survey_files_picture_test
