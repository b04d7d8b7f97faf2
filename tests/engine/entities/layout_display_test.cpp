// A layout draws lineweights at their size on paper, whether the layout was just made or read back
// from a drawing file; the model view keeps drawing them at their screen width.
#include "database/block_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/display_list.h"
#include "display/draw_settings.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include "entity_test_support.h"

namespace {

using namespace kx;

class LayoutDisplayTest : public EntityTest {
protected:
    // A layout, and a line of 0.5 mm across the middle of the layout's sheet and of model space.
    void SetUp() override
    {
        EntityTest::SetUp();
        DrawSettings().displayLineweights = true;
        paper = drawing->Blocks().AddPaperSpace(u"", &layout);
        ASSERT_NE(layout, nullptr);
        for (KxDbBlock* space : {paper, block})
            AddLinePts(*space, {1, 5}, {9, 5})->SetLineweight(50);
    }
    void TearDown() override { ResetEngineContext(); }

    // The view regenerated and its list painted with the world square (0, 0)-(10, 10) on 100 × 100
    // pixels, a tenth of a unit a pixel: the painted thickness of the line, in pixels.
    static int PaintedLineWidth(KxDbView& view)
    {
        view.Regen(nullptr);
        CDispList* list = DisplayListOf(view.State());
        EXPECT_NE(list, nullptr);
        if (!list)
            return 0;
        auto bitmap = platform::Bitmap::CreateCompatible(100, 100);
        platform::Canvas dc(platform::CanvasKind::Memory, bitmap);
        const platform::Color white = platform::Rgb(255, 255, 255);
        dc.FillRect({0, 0, 100, 100}, platform::Brush::SolidColor(white));
        CDispDrawArgs request;
        request.Set(0, 0, 10, 10, 0, 0, 99, 99, &dc, nullptr, false);
        EXPECT_TRUE(list->Draw(request));
        int width = 0;
        for (int y = 0; y < 100; ++y)
            width += bitmap->PixelAt(50, y) != white;
        return width;
    }

    // The view written to a drawing file and read back into `target`, or as the file's next view.
    KxDbView* ReadBack(KxDbView& view, KxDbView* target = nullptr)
    {
        KxDbView* read = target;
        ThroughStream(
            StreamForm::binaryFile, kCurrentVersion, [&](CVyStream& s) { EXPECT_TRUE(view.Write(s)); },
            [&](CVyStream& s) {
                if (!read)
                    read = drawing->Views().AppendForRead();
                EXPECT_TRUE(read->Read(s));
            });
        return read;
    }

    KxDbBlock* paper = nullptr;
    KxDbView* layout = nullptr;
};

// 0.5 mm at a tenth of a millimetre a pixel is 5 pixels on paper; on screen the drawing's lineweight
// scale (7 pixels a millimetre) makes it 3.
constexpr int kPaperWidth = 5;
constexpr int kScreenWidth = 3;

TEST_F(LayoutDisplayTest, ANewLayoutDrawsLineweightsAtTheirPaperSize)
{
    EXPECT_EQ(PaintedLineWidth(*layout), kPaperWidth);
    EXPECT_EQ(PaintedLineWidth(*drawing->Views().FirstView()), kScreenWidth);
}

TEST_F(LayoutDisplayTest, AReadLayoutDrawsLineweightsAtTheirPaperSize)
{
    KxDbView* readLayout = ReadBack(*layout);
    ASSERT_NE(readLayout, nullptr);
    ASSERT_EQ(readLayout->Block(), paper);
    EXPECT_EQ(PaintedLineWidth(*readLayout), kPaperWidth);

    // A model view's record read over the layout makes it a model view again.
    ReadBack(*drawing->Views().FirstView(), readLayout);
    ASSERT_EQ(readLayout->Block(), block);
    EXPECT_EQ(PaintedLineWidth(*readLayout), kScreenWidth);
}

} // namespace
