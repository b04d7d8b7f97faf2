/*
 * Draws a pattern sample by keeping one real hatch in a private drawing and building it into a
 * private view. SetUp must come before Show, since Show scales the pattern by the extents SetUp
 * measured; Paint then only draws what Show last built.
 */
#include "dialogs/hatch_pattern_preview.h"

#include "dialogs/hatch_pattern_list.h"
#include "dialogs/preview_paint.h"
#include "display/selection_previews.h"
#include "entities/entity_creation.h"
#include "entities/hatch.h"
#include "foundation/engine_settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace kx {

namespace hatch_pattern_preview_detail {

// Pattern repeats across the preview's width.
constexpr double kRepeats = 5.123;

// Lets the constructor prepare the scratch drawing inside its initialiser list, before the hatch
// is made in its model space. This relies on the drawing being declared ahead of the hatch and the
// view.
KxDbDrawing& Defaults(KxDbDrawing& drawing)
{
    drawing.InitDefaults();
    return drawing;
}

} // namespace hatch_pattern_preview_detail

HatchPatternPreview::HatchPatternPreview(KxDbDrawing* drawing)
    : hatch_(NewHatch(*hatch_pattern_preview_detail::Defaults(scratch_).ModelSpace())),
      view_(drawing ? drawing : &scratch_, nullptr)
{
    view_.gridOn = false;
}

void HatchPatternPreview::SetUp(platform::Window* control)
{
    control_ = control;
    const platform::Rect client = platform::GetClientRect(control);
    const double w = client.Width();
    const double h = client.Height();
    hatch_->BoundaryStart();
    for (const CGePoint& corner : {CGePoint(-0.01, 0), CGePoint(-0.01, h), CGePoint(w, h), CGePoint(w, 0)})
        hatch_->BoundaryPoint(corner);
    hatch_->BoundaryEndLoop();
    hatch_->BoundaryEnd();
    extents_ = hatch_->Extents();
}

void HatchPatternPreview::Show(std::u16string_view item)
{
    if (item == kSolidPatternItem)
        hatch_->SetSolid();
    else
        hatch_->LoadPatternFromFile(PatternNameOfItem(item), CurrentSettings().hatchPatternFile, true);
    const double size = PatternSize();
    // Extents 200 wide and a pattern size of 2 give 200 / 2 / 5.123, a scale of about 19.5. Size
    // 0, as for a solid hatch, takes scale 1 instead of dividing by zero.
    hatch_->SetScale(size > 0 ? extents_.Width() / size / hatch_pattern_preview_detail::kRepeats : 1);
    hatch_->UpdateFill();
    // The previous pattern's display is dropped first, so the new one does not pile up on it.
    view_.ClearDisplay();
    BuildInto(*hatch_, view_);
    view_.UpdateExtents();
    if (control_)
        platform::InvalidateRect(control_, nullptr, true);
}

double HatchPatternPreview::PatternSize() const
{
    // A hatch made solid keeps the size of the pattern it had.
    return hatch_->IsSolid() ? 0 : hatch_->PatternSize();
}

void HatchPatternPreview::Paint(const platform::DrawItemInfo& item)
{
    PaintPreview(view_, item, nullptr);
}

} // namespace kx
