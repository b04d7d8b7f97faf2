/*
 * Keeps a scratch drawing with a view and paints the entity last shown into an owner-drawn
 * control. Show rebuilds the display and its extents, and Paint fits those to the control's
 * current size at each call.
 */
#include "dialogs/scratch_preview.h"

#include "display/selection_previews.h"
#include "display/view_paint.h"
#include "platform/ui/controls.h"
#include "platform/ui/paint.h"

namespace kx {

namespace scratch_preview_detail {

// The scratch drawing takes its default objects before the view is made.
KxDbDrawing* ViewDrawing(KxDbDrawing& scratch, KxDbDrawing* colours)
{
    scratch.InitDefaults();
    return colours ? colours : &scratch;
}

} // namespace scratch_preview_detail

// scratch_ is declared before view_, so it already exists when ViewDrawing fills in its defaults.
ScratchPreview::ScratchPreview(KxDbDrawing* colours, double fill)
    : view_(scratch_preview_detail::ViewDrawing(scratch_, colours), nullptr),
      fill_(fill)
{
    view_.gridOn = false;
}

void ScratchPreview::Show(KxDbEntity& entity)
{
    view_.ClearDisplay();
    BuildInto(entity, view_);
    view_.UpdateExtents();
}

void ScratchPreview::Paint(const platform::DrawItemInfo& item)
{
    view_.SetPixelSize(item.rect.Width() + 1, item.rect.Height() + 1);
    // The fit comes first, as the scale then shrinks the zoom it has set.
    view_.ZoomExtents(false);
    view_.ZoomScale(fill_, false, 0, 0);
    KxPaintArgs args;
    args.dc = item.canvas;
    kx::Paint(view_, args);
}

} // namespace kx
