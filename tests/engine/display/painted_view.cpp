#include "painted_view.h"

namespace kx::test {

KxLinetypePattern MakePattern(std::initializer_list<KxLinetypePattern::Item> items)
{
    KxLinetypePattern pattern;
    pattern.items.assign(items);
    for (const KxLinetypePattern::Item& item : items)
        pattern.totalLength += item.length;
    return pattern;
}

PaintedView::PaintedView(int viewWidth, int viewHeight)
    : width(viewWidth),
      height(viewHeight),
      bitmap(platform::Bitmap::CreateDib(viewWidth, viewHeight, 32)),
      dc(platform::CanvasKind::Memory, bitmap)
{
    dc.FillRect({0, 0, width, height}, platform::Brush::SolidColor(kWhite));
    dc.SelectPen(platform::Pen{platform::PenStyle::Solid, 1, kBlack});
    dc.SelectBrush(platform::Brush::SolidColor(kBlack));
    // The list's pixel rectangle reaches as far left and up as the bitmap reaches right and down, so
    // that its centre is the bitmap's corner pixel and every pixel of the bitmap lies on the side of
    // the centre where the transform's truncation rounds to the nearest pixel.
    list.SetPixelRect(-width, -height, width - 1, height - 1);
    list.centerX = 0;
    list.centerY = height - 1;
    list.unitsPerPixel = 1;
    list.UpdateVisibleBox();
}

platform::Color PaintedView::At(double x, double y) const
{
    return dc.GetPixel(list.WorldToPixel(x, y));
}

std::vector<platform::Point> PaintedView::Painted() const
{
    std::vector<platform::Point> painted;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (dc.GetPixel({x, y}) != kWhite)
                painted.push_back({x, y});
    return painted;
}

} // namespace kx::test
