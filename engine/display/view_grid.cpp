#include "display/view_grid.h"

#include "database/layout_settings.h"
#include "database/view_state.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace view_grid_detail {

// Nodes closer than this on screen would fill the view.
constexpr double kMinNodePixels = 20;

// The first node of the row through origin with the step, at or next to start.
double FirstNode(double origin, double start, double step)
{
    return origin < start ? origin + std::floor((start - origin) / step) * step
                          : origin - std::floor((origin - start) / step) * step;
}

// Calls paint with the pixel of every node of the lattice up to the area's right and top that lies
// strictly inside the visible window.
template <class Paint>
void ForEachNode(const KxViewState& view, const CGeRect& area, double stepX, double stepY, Paint paint)
{
    const CGeRect& shown = view.visibleWindow;
    const double firstX = FirstNode(view.gridOrigin.x, area.x1, stepX);
    const double firstY = FirstNode(view.gridOrigin.y, area.y1, stepY);
    for (int j = 0; firstY + j * stepY <= area.y2; ++j) {
        const double y = firstY + j * stepY;
        if (!(y > shown.y1 && y < shown.y2))
            continue;
        for (int i = 0; firstX + i * stepX <= area.x2; ++i) {
            const double x = firstX + i * stepX;
            if (x > shown.x1 && x < shown.x2)
                paint(view.WorldXYToPixel(x, y));
        }
    }
}

} // namespace view_grid_detail

void DrawGrid(const KxViewState& view, platform::Canvas& dc)
{
    using namespace view_grid_detail;
    const CGeRect area = view.IsPaperLayout() ? view.Layout()->GetPaperRect() : view.visibleWindow;
    const double stepX = view.gridStep.x;
    const double stepY = view.gridStep.y;
    const double boldX = view.boldX * stepX;
    const double boldY = view.boldY * stepY;
    const double nearest = kMinNodePixels * view.unitsPerPixel;
    const bool boldOnly = std::min(stepX, stepY) < nearest;
    if (boldOnly && std::min(boldX, boldY) < nearest)
        return;

    const platform::Color black = platform::Rgb(0, 0, 0);
    const platform::MixMode mix = dc.SetMixMode(platform::MixMode::NotXorPen);
    auto node = [&](platform::Point p) { dc.SetPixel(p, black); };
    if (boldOnly) {
        ForEachNode(view, area, boldX, boldY, node);
    } else {
        ForEachNode(view, area, stepX, stepY, node);
        ForEachNode(view, area, boldX, boldY, [&](platform::Point p) {
            node({p.x - 1, p.y});
            node({p.x + 1, p.y});
            node({p.x, p.y - 1});
            node({p.x, p.y + 1});
        });
    }
    dc.SetMixMode(mix);
}

} // namespace kx
