/*
 * Gives the view the item's pixel size, fits it to its extents, then scales that fit by shrink and
 * paints; the order matters.
 */
#include "dialogs/view_preview.h"

#include "database/view_state.h"
#include "display/view_paint.h"
#include "platform/ui/controls.h"

namespace kx {

void PaintViewPreview(KxViewState& view, const platform::DrawItemInfo& item, bool withBasePoint, double shrink)
{
    view.SetPixelSize(item.rect.Width() + 1, item.rect.Height() + 1);
    view.ZoomExtents(withBasePoint);
    view.ZoomScale(shrink, false, 0, 0);
    KxPaintArgs args;
    args.dc = item.canvas;
    Paint(view, args);
}

} // namespace kx
