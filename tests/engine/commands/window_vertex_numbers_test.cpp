// The vertex numbers over the one selected polyline while vertex editing is on: beside each visible
// vertex, the current one outlined, none with MARKPLINEVER off.
#include "database/block.h"
#include "entities/polyline.h"
#include "foundation/engine_options.h"
#include "platform/ui/paint.h"
#include "window_fixture.h"

namespace kx::test {
namespace window_vertex_numbers_test {

class WindowVertexNumbersTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        window->ZoomRect(0, 0, 100, 100);
        CurrentOptions().grips = false;
        CurrentOptions().cursorCross = false;
        polyline = NewPolyline(*drawing.ModelSpace());
        for (const CGePoint& p : {CGePoint(10, 10), CGePoint(50, 10), CGePoint(50, 50), CGePoint(300, 300)})
            polyline->AddVertex(p, 0, 0, 0);
        polyline->SetCurrentVertex(polyline->FirstVertex()->NextVertex());
        ASSERT_TRUE(View()->Regen(nullptr));
        drawing.ModelSpace()->SelectEnt(*polyline, true);
        window->vertexEditing = true;
    }
    // Pixels in SELPENCOLOR within the pixel box.
    int Marked(platform::Rect box)
    {
        platform::InvalidateRect(window->Hwnd(), nullptr, false);
        platform::UpdateWindow(window->Hwnd());
        const platform::Color colour = CurrentOptions().selectPenColor;
        int count = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                count += window->BackBuffer()->PixelAt(x, y) == colour;
        return count;
    }
    // Where the number of the vertex is written: right of it and above.
    platform::Rect NumberBox(double x, double y)
    {
        const platform::Point at = PixelOf(x, y);
        const int grip = CurrentOptions().gripSize;
        return {at.x + grip + 4, at.y - grip - 18, at.x + grip + 16, at.y - grip - 3};
    }
    // The outline of the current vertex: its right side, above the polyline's first segment.
    platform::Rect OutlineSide(double x, double y)
    {
        const platform::Point at = PixelOf(x, y);
        const int side = at.x + CurrentOptions().gripSize + 2;
        return {side, at.y - 4, side + 1, at.y - 1};
    }

    KxDbPolyline* polyline = nullptr;
};

TEST_F(WindowVertexNumbersTest, NumbersTheVisibleVerticesAndOutlinesTheCurrentOne)
{
    EXPECT_GT(Marked(NumberBox(10, 10)), 0);
    EXPECT_GT(Marked(NumberBox(50, 50)), 0);
    EXPECT_EQ(Marked(OutlineSide(50, 10)), 3) << "the current vertex";
    EXPECT_EQ(Marked(OutlineSide(10, 10)), 0);

    CurrentOptions().markPolylineVertices = false;
    EXPECT_EQ(Marked(NumberBox(10, 10)), 0) << "MARKPLINEVER off";
    CurrentOptions().markPolylineVertices = true;
    window->vertexEditing = false;
    EXPECT_EQ(Marked(NumberBox(10, 10)), 0) << "no vertex editing";
    window->vertexEditing = true;
    drawing.ModelSpace()->SelectEnt(*AddLinePts(*drawing.ModelSpace(), {70, 70}, {80, 80}), true);
    EXPECT_EQ(Marked(NumberBox(10, 10)), 0) << "two selected";
}

} // namespace window_vertex_numbers_test
} // namespace kx::test
