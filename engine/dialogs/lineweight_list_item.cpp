/*
 * Paints a row of the lineweight lists or of the default box, from background to sample line to
 * text. The width comes from LineweightSampleWidth, so a row reflects the drawing's default and
 * display scale at the moment it is painted.
 */
#include "dialogs/lineweight_list_item.h"

#include "database/drawing.h"
#include "dialogs/lineweight_text.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/control_drawing.h"

#include <cmath>

namespace kx {

int LineweightSampleWidth(const KxDbDrawing& drawing, int32_t lineweight)
{
    if (lineweight == kLineweightByLayer || lineweight == kLineweightByBlock)
        return 0;
    const int32_t value = lineweight == kLineweightDefault ? drawing.DefaultLineweight() : lineweight;
    // Integer division drops the fraction: 25 at scale 10 gives 2 pixels, 5 gives 0.
    return value * drawing.LineweightScale() / 100;
}

void PaintLineweightListItem(const platform::DrawItemInfo& item, const KxDbDrawing& drawing, int32_t lineweight,
                             bool inCombo)
{
    platform::Canvas& canvas = *item.canvas;
    const platform::Rect& r = item.rect;
    const bool selected = (item.state & platform::item_state::Selected) != 0;
    const platform::Color textColour = selected ? platform::kSelectionText : platform::kText;
    canvas.FillRect(r, platform::Brush::SolidColor(selected ? platform::kSelection : platform::kWindowBackground));

    const double k = canvas.Caps().logPixelsX / 120.0;
    // Strip lengths are meant for 120 dots per inch. At 96, k is 0.8 and the strips are 64 and 20
    // pixels.
    const int strip = int(std::lround((inCombo ? 25 : 80) * k));
    const std::optional<platform::Region> oldClip = canvas.ClipRegion();
    // Keeps wide lines, such as 42 pixels for 211 at scale 20, out of the text and the
    // neighbouring rows.
    canvas.IntersectClipRect({r.left, r.top + 1, r.left + strip, r.bottom - 1});
    const platform::Pen oldPen =
        canvas.SelectPen({platform::PenStyle::Solid, LineweightSampleWidth(drawing, lineweight),
                          inCombo ? platform::kText : textColour});
    const int y = (r.top + r.bottom) / 2;
    canvas.MoveTo({r.left + 3, y});
    canvas.LineTo({r.left + strip - 5, y});
    canvas.SelectPen(oldPen);
    // The clip is restored before the text, which starts to the right of the strip and would
    // otherwise be cut away.
    canvas.SelectClipRegion(oldClip);
    platform::DrawTextInBox(canvas, LineweightText(lineweight), {r.left + strip + 2, r.top + 1, r.right, r.bottom}, 0,
                            textColour);
}

} // namespace kx
