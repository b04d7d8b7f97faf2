// A polyline drawn with a linetype whose element is the text "GAS": the letters stand along the line,
// off its axis, between the dashes, and the linetype keeps its text element through a save.
#include "database/block.h"
#include "database/drawing.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/text_style_table.h"
#include "database/view_state.h"
#include "display/selection_previews.h"
#include "display/view_paint.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "foundation/builtin_fonts.h"
#include "foundation/engine_context.h"
#include "foundation/font_manager.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace linetype_text_picture_test {

using namespace kx;

// Draws a polyline with a linetype given as a definition string and judges the result by counting
// pixels, then checks that the same definition comes back from a save in memory. The fixture loads
// the built-in fonts and adds the text style "Labels" that the definitions name. Paint() adds the
// linetype, draws a polyline with it in a view of its own and records the axis row, which
// OffAxis() and the first test read afterwards. The save test uses the same drawing but paints
// nothing, and looks at the elements and pattern of the reloaded linetype.
constexpr int kWidth = 400, kHeight = 200;

class LinetypeTextPicture : public ::testing::Test {
protected:
    // The fonts are listed before BindTextStyleFonts() runs, and the style is added before it too,
    // so the binding finds both. The tests add their linetypes only after this, when "Labels"
    // already exists.
    void SetUp() override
    {
        InitFontLists();
        AddBuiltInFonts();
        drawing.InitDefaults();
        drawing.TextStyles().Add(u"Labels", u"simplex");
        drawing.BindTextStyleFonts();
    }
    void TearDown() override { ResetEngineContext(); }

    // The painted pixels that are not the background, as rows of the picture.
    std::vector<std::vector<bool>> Paint(std::u16string_view name, std::u16string_view definition)
    {
        KxDbLinetype* linetype = drawing.Linetypes().Add(name, definition, u"");
        EXPECT_NE(linetype, nullptr);
        KxDbPolyline* polyline = NewPolyline(*drawing.ModelSpace());
        for (const CGePoint& p : {CGePoint(0, 0), CGePoint(100, 0), CGePoint(100, 40)})
            polyline->AddVertex(p, 0, 0, 0);
        polyline->SetLinetype(linetype);
        KxViewState view(&drawing, nullptr);
        // Any pixel unlike the background counts as painted, so grid marks would be taken for ink.
        view.gridOn = false;
        // Just this call's polyline is built into the view, although those of earlier calls stay
        // in the model space. The first test paints twice and counts each picture by itself.
        BuildInto(*polyline, view);
        view.UpdateExtents();
        view.SetPixelSize(kWidth, kHeight);
        CGeRect window;
        // The window leaves a margin round the polyline, which spans (0, 0) to (100, 40). Its
        // lower right corner therefore holds no ink and can supply the background colour.
        window.Set(-10, -30, 130, 45);
        view.SetWindow(window);
        auto bitmap = platform::Bitmap::CreateDib(kWidth, kHeight, 32);
        platform::Canvas canvas(platform::CanvasKind::Memory, bitmap);
        KxPaintArgs args;
        args.dc = &canvas;
        // The qualification is needed because the fixture's own Paint() hides the one in the
        // namespace.
        kx::Paint(view, args);
        const platform::Color background = canvas.GetPixel({kWidth - 1, kHeight - 1});
        std::vector<std::vector<bool>> painted(kHeight, std::vector<bool>(kWidth));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                painted[size_t(y)][size_t(x)] = canvas.GetPixel({x, y}) != background;
        // OffAxis() measures from this row, so it must be called after a Paint().
        axisRow = view.WorldToPixel({0, 0}).y;
        return painted;
    }
    // Painted pixels of the horizontal leg more than two rows off its axis.
    int OffAxis(const std::vector<std::vector<bool>>& painted) const
    {
        // The columns stop at 266 of 400, short of the vertical leg: world x = 100 lies 110 units
        // into a window 140 wide, at roughly column 310. Without that limit the leg's own pixels
        // would count as standing off the axis.
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth * 2 / 3; ++x)
                if (painted[size_t(y)][size_t(x)] && std::abs(y - axisRow) > 2 && std::abs(y - axisRow) < 40)
                    ++count;
        return count;
    }

    KxDbDrawing drawing;
    int axisRow = 0;
};

TEST_F(LinetypeTextPicture, TheTextStandsAlongThePolylineBetweenItsDashes)
{
    // Y=-1.5 shifts the text by about 4 rows at nearly 3 pixels a unit, enough to leave the band
    // of two rows that OffAxis() ignores.
    const auto withText = Paint(u"GAS_LINE", u"A,10,-4,[\"GAS\",Labels,S=3,R=0.0,X=-0.5,Y=-1.5],-10");
    const int letters = OffAxis(withText);
    EXPECT_GT(letters, 40) << "the letters rise off the line's axis";
    // On the axis, the gaps around the text stay empty somewhere.
    int gaps = 0;
    for (int x = 10; x < kWidth * 2 / 3; ++x)
        gaps += !withText[size_t(axisRow)][size_t(x)];
    EXPECT_GT(gaps, 10);

    // The control case has the same dash and gaps without the text, so the count above can be put
    // down to the letters.
    const auto dashed = Paint(u"DASHED", u"A,10,-4,-10");
    EXPECT_LT(OffAxis(dashed), 5) << "without the text nothing stands off the axis";
}

TEST_F(LinetypeTextPicture, TheTextElementSurvivesASave)
{
    drawing.Linetypes().Add(u"GAS_LINE", u"A,10,-4,[\"GAS\",Labels,S=3,R=0.0,X=-0.5,Y=-1.5],-10", u"Gas");
    // The first call has no buffer and yields the size to allocate; the second one writes the
    // block.
    const uint32_t size = drawing.SaveMem(nullptr, 0);
    std::vector<uint8_t> block(size);
    ASSERT_GT(drawing.SaveMem(block.data(), size), 0u);
    KxDbDrawing reopened;
    ASSERT_TRUE(reopened.LoadMem(block.data(), size));
    const auto* gas = static_cast<const KxDbLinetype*>(reopened.Linetypes().FindByName(u"GAS_LINE"));
    ASSERT_NE(gas, nullptr);
    const KxLinetypeElements& elements = gas->Elements();
    // Three elements are expected from 10, -4 and -10: the bracketed text belongs to the -4 before
    // it and takes no slot of its own, hence slots[1] below. The assertion stops the test before a
    // missing slot is read.
    ASSERT_EQ(elements.count, 3);
    EXPECT_EQ(elements.slots[1].text, u"GAS");
    EXPECT_EQ(elements.slots[1].source, u"Labels");
    EXPECT_DOUBLE_EQ(elements.slots[1].scale, 3);
    // Nothing here binds fonts in the reopened drawing, so the letter outlines must come from the
    // load or from Pattern() itself.
    bool outlined = false;
    for (const KxLinetypePattern::Item& item : gas->Pattern().items)
        outlined = outlined || item.kind == KxLinetypePattern::Kind::Outline;
    EXPECT_TRUE(outlined) << "drawn as the letters again after the load";
}

} // namespace linetype_text_picture_test
