/*
 * Sizes a view to an owner-drawn item, frames the given window or the whole content, and paints it
 * on the item's canvas.
 */
#include "dialogs/preview_paint.h"

#include "database/view_state.h"
#include "display/view_paint.h"
#include "platform/ui/controls.h"

namespace kx {

void PaintPreview(KxViewState& view, const platform::DrawItemInfo& item, const CGeRect* window)
{
    view.SetPixelSize(item.rect.Width() + 1, item.rect.Height() + 1);
    if (window)
        view.SetWindow(*window);
    else
        view.ZoomExtents(false);
    KxPaintArgs args;
    args.dc = item.canvas;
    kx::Paint(view, args);
}

} // namespace kx
