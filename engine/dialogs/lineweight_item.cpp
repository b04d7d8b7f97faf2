/*
 * Paints one lineweight row from a plain rectangle, without selection colours: text on the right,
 * then a clipped black sample line on white on the left. The canvas gets its pen, position and
 * clip region back.
 */
#include "dialogs/lineweight_item.h"

#include "database/drawing.h"
#include "dialogs/lineweight_text.h"
#include "platform/gfx/canvas.h"

#include <algorithm>

namespace kx {

void DrawLineweightItem(const platform::Rect& item, platform::Canvas& canvas, const KxDbDrawing& drawing,
                        int32_t lineweight, int32_t byLayerWidth)
{
    int32_t width = lineweight;
    if (lineweight == kLineweightDefault)
        width = drawing.DefaultLineweight();
    else if (lineweight == kLineweightByBlock)
        width = 0;
    else if (lineweight == kLineweightByLayer)
        width = byLayerWidth;
    const int middle = (item.left + item.right) / 2;
    canvas.TextOut({middle + 1, item.top + 2}, LineweightText(lineweight));
    canvas.FillRect({item.left, item.top, middle, item.bottom}, platform::Brush::SolidColor(0xFFFFFF));
    const std::optional<platform::Region> oldClip = canvas.ClipRegion();
    // The line runs the full left half; the clip trims its ends and keeps thick lines inside the
    // row.
    canvas.IntersectClipRect({item.left + 3, item.top + 1, middle - 3, item.bottom - 1});
    // Integer division: 211 gives 14 pixels, while 9 gives 0 and is raised to 1.
    const platform::Pen oldPen =
        canvas.SelectPen(platform::Pen{platform::PenStyle::Solid, std::max(1, width * 7 / 100), 0});
    const int y = (item.top + item.bottom) / 2;
    const platform::Point oldPosition = canvas.MoveTo({item.left, y});
    canvas.LineTo({middle, y});
    canvas.MoveTo(oldPosition);
    canvas.SelectPen(oldPen);
    canvas.SelectClipRegion(oldClip);
}

} // namespace kx
