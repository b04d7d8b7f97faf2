/*
 * Turns a colour code into the RGB of its sample and draws list items from it: an outlined sample,
 * then the colour's text. DrawColorItem is DrawColorItemEx with the model-space foreground for
 * index 7.
 */
#include "dialogs/colour_item.h"

#include "foundation/color_text.h"
#include "foundation/color_value.h"
#include "foundation/engine_options.h"
#include "platform/gfx/canvas.h"

namespace kx {

uint32_t ColorItemRgb(uint32_t color, uint32_t foregroundIndexColor)
{
    if (IsRgbColor(color))
        return color;
    const int index = GetColorIndex(color);
    // Tested before the palette lookup. These codes ignore foregroundIndexColor, so they can show
    // another colour than index 7 does.
    if (color == kColorByColor || index == 0 || index == 256)
        return CurrentOptions().colorForeModel;
    return index == kForegroundIndex ? foregroundIndexColor : GetPaletteColor(index);
}

void DrawColorItemEx(uint32_t color, uint32_t foregroundIndexColor, platform::Canvas& canvas,
                     const platform::Rect& item)
{
    const uint32_t fill = ColorItemRgb(color, foregroundIndexColor);
    canvas.FillRect({item.left, item.top, item.left + 16, item.bottom}, platform::Brush::SolidColor(0xFFFFFF));
    const platform::Pen oldPen = canvas.SelectPen(platform::Pen{platform::PenStyle::Solid, 1, 0});
    const platform::Brush oldBrush = canvas.SelectBrush(platform::Brush::SolidColor(fill & 0xFFFFFF));
    // For an item 13 high the offset is (13 - 9) / 2 = 2, so the box runs from 2 to 12.
    const int top = item.top + (item.Height() - 9) / 2;
    canvas.Rectangle({item.left + 2, top, item.left + 12, top + 10});
    canvas.SelectBrush(oldBrush);
    canvas.SelectPen(oldPen);
    canvas.TextOut({item.left + 18, item.top + 2}, ColorToDisplayText(color));
}

void DrawColorItem(uint32_t color, platform::Canvas& canvas, const platform::Rect& item)
{
    DrawColorItemEx(color, CurrentOptions().colorForeModel, canvas, item);
}

} // namespace kx
