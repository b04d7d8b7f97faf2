/*
 * Draws a sample line in a private drawing, so the user's drawing receives no preview objects.
 * Show gives the line its linetype and length, then rebuilds the view's display. Paint only draws
 * what the last Show left there.
 */
#include "dialogs/linetype_preview.h"

#include "database/block.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "dialogs/preview_paint.h"
#include "display/selection_previews.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "platform/ui/controls.h"
#include "platform/ui/paint.h"

namespace kx {

namespace linetype_preview_detail {

// Hands its argument back so that the defaults exist before the initialiser list asks for the
// model space; scratch_ is declared ahead of line_ for the same reason.
KxDbDrawing& Defaults(KxDbDrawing& drawing)
{
    drawing.InitDefaults();
    return drawing;
}

} // namespace linetype_preview_detail

LinetypePreview::LinetypePreview(KxDbDrawing& drawing)
    : line_(AddLinePts(*linetype_preview_detail::Defaults(scratch_).ModelSpace(), {0, 0}, {1, 0})),
      view_(&drawing, nullptr)
{
    view_.gridOn = false;
}

void LinetypePreview::Show(const KxDbLinetype* linetype, platform::Window* control)
{
    if (!line_)
        return;
    // Ten scaled patterns: scale 2 and pattern length 1.5 give 30. No linetype or a zero-length
    // pattern falls back to 1.
    double length = linetype ? 10 * linetype->Scale() * linetype->TotalLength() : 0;
    if (length <= 0)
        length = 1;
    line_->SetLinetype(linetype ? scratch_.Linetypes().CopyIn(*linetype) : scratch_.Linetypes().FindContinuous());
    line_->SetEnd({length, 0});
    window_.Set(-0.01 * length, -0.01 * length, 1.01 * length, 0.01 * length);
    view_.ClearDisplay();
    BuildInto(*line_, view_);
    view_.UpdateExtents();
    if (control)
        platform::InvalidateRect(control, nullptr, true);
}

void LinetypePreview::Paint(const platform::DrawItemInfo& item)
{
    PaintPreview(view_, item, &window_);
}

} // namespace kx
