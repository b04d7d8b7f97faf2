/*
 * Dimensions a picked circle or arc, or marks its centre with lines. DIMRAD and DIMDIA share a run
 * of two clicks: the first sets the centre and the radial point, the second places the text, and
 * only the entity made by NewShape differs. CENTER needs one click, which stores the circle; its
 * Finish then adds the lines. The cross cursor is hidden while a circle is wanted, and Finish
 * restores it however the run ends.
 */
#include "commands/radial_dimension_commands.h"

#include "commands/builtin_commands.h"
#include "commands/picked_circle.h"
#include "commands/window.h"
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/drawing.h"
#include "display/pixel_markers.h"
#include "entities/dim_radial.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_circle.h"
#include "foundation/ge_transform.h"

#include <cmath>

namespace kx {

namespace radial_dimension_commands_detail {

constexpr const char16_t* kSelectPrompt = u"DIMRAD_SELARC";

// The pick box around the cursor while a circle or an arc is wanted.
void DrawPickSquare(const KxCommand& command, platform::Canvas& dc)
{
    DrawSquareMark(dc, {command.px, command.py}, CurrentOptions().pickBox, false);
}

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_DIMRAD::kId, &MakeBuiltIn<KxCmd_DIMRAD>);
    RegisterBuiltInCommand(KxCmd_DIMDIA::kId, &MakeBuiltIn<KxCmd_DIMDIA>);
    RegisterBuiltInCommand(KxCmd_CENTER::kId, &MakeBuiltIn<KxCmd_CENTER>);
    return true;
}();

} // namespace radial_dimension_commands_detail

// ---- DIMRAD and DIMDIA ----

bool KxCmdRadialDimension::Start(int)
{
    // The entity comes first, so a Start that fails here leaves the cursor untouched.
    if (!StartShape())
        return false;
    HideCrossCursor();
    SetStep(kPickStep, radial_dimension_commands_detail::kSelectPrompt);
    return true;
}

void KxCmdRadialDimension::Finish()
{
    // Needed for a run cancelled before the pick; after a pick the cursor has already been
    // restored once.
    RestoreCrossCursor();
    KxCmdDimension::Finish();
}

KxDbDimRad& KxCmdRadialDimension::Dim() const
{
    // Valid only after StartShape has succeeded, because the pointer is dereferenced without a
    // test. The cast also requires the entity made for DIMDIA to be a KxDbDimRad.
    return *static_cast<KxDbDimRad*>(Shape());
}

const char16_t* KxCmdRadialDimension::StepPrompt() const
{
    return step == kPickStep ? radial_dimension_commands_detail::kSelectPrompt : u"DIMRAD_TPOINT";
}

void KxCmdRadialDimension::OnLButtonDown(const CGePoint& point)
{
    if (step == kPickStep) {
        CGeCircle circle;
        // A click that finds no circle or arc leaves the step unchanged, and the user can try
        // again.
        if (!CircleOf(PickAt(point), circle))
            return;
        // The click itself is kept, not its projection on the circle, so that a second click in
        // the same place is not taken as the text point.
        picked_ = point;
        CGePoint radial;
        // The click is moved onto the circle along its own direction: with centre (0,0) and radius
        // 10, a click at (6.3,8.4) gives the radial point (6,8).
        GetPolarPoint(circle.center, AngleFromPoints(point, circle.center), circle.radius, radial);
        Reshape([&] {
            Dim().SetCenter(circle.center);
            Dim().SetRadialPoint(radial);
        });
        SetStep(kTextPlace, u"DIMRAD_TPOINT");
        RestoreCrossCursor();
    } else if (step == kTextPlace && !SamePicked(point, picked_)) {
        // Exactly where clicked: the ray turns through it.
        Reshape([&] { Dim().SetTextPoint(point, 0); });
        Complete();
    }
    Redraw();
}

void KxCmdRadialDimension::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    if (step == kPickStep) {
        radial_dimension_commands_detail::DrawPickSquare(*this, dc);
        return;
    }
    // The geometry is updated before painting so that the preview follows the text point just set.
    Reshape([&] {
        Dim().SetTextPoint(cursor, 0);
        Dim().UpdateGeometry();
    });
    DrawShape(dc);
}

KxDbEntity* KxCmd_DIMRAD::NewShape(KxDbBlock& block)
{
    return Styled(NewDimRad(block));
}

KxDbEntity* KxCmd_DIMDIA::NewShape(KxDbBlock& block)
{
    return Styled(NewDimDia(block));
}

// ---- CENTER ----

bool KxCmd_CENTER::Start(int)
{
    // Clears the pick of an earlier run; otherwise cancelling this one would draw lines around the
    // old circle.
    picked_ = false;
    step = kPickStep;
    HideCrossCursor();
    PromptLine(radial_dimension_commands_detail::kSelectPrompt);
    return true;
}

void KxCmd_CENTER::OnLButtonDown(const CGePoint& point)
{
    CGeCircle circle;
    if (!CircleOf(PickAt(point), circle))
        return;
    // Centre and radius are copied because the lines are drawn later, in Finish.
    centre_ = circle.center;
    radius_ = circle.radius;
    picked_ = true;
    RestoreCrossCursor();
    // Cancel ends the run even though the pick succeeded; picked_ is what tells Finish to draw.
    Cancel();
}

void KxCmd_CENTER::DrawPreview(platform::Canvas& dc, int, const CGePoint&)
{
    Prompt(radial_dimension_commands_detail::kSelectPrompt);
    radial_dimension_commands_detail::DrawPickSquare(*this, dc);
}

void KxCmd_CENTER::Finish()
{
    RestoreCrossCursor();
    KxDbBlock* block = GetBlock();
    KxDbDrawing* drawing = GetDrawing();
    const auto* style = drawing ? static_cast<const KxDbDimStyle*>(drawing->DimStyles().Active()) : nullptr;
    // The size of the mark is its absolute value and its sign chooses the form: positive gives the
    // cross alone, negative allows centre lines too, and zero, also used without an active style,
    // draws nothing.
    const double mark = style ? style->values.centerMark : 0;
    if (picked_ && block && mark != 0) {
        const double k = std::fabs(mark);
        const double cx = centre_.x;
        const double cy = centre_.y;
        std::vector<std::pair<CGePoint, CGePoint>> lines = {{{cx - k, cy}, {cx + k, cy}}, {{cx, cy - k}, {cx, cy + k}}};
        // Centre lines only where they clear the cross.
        if (mark < 0 && 2 * k < radius_) {
            // Each centre line starts k beyond the end of the cross and runs k past the circle.
            // With a mark of -2 and radius 10, the cross reaches 2 from the centre and the lines
            // run from 4 to 12. At radius 4 the test 4 < 4 fails and only the cross is drawn.
            const double far = radius_ + k;
            lines.push_back({{cx - 2 * k, cy}, {cx - far, cy}});
            lines.push_back({{cx + 2 * k, cy}, {cx + far, cy}});
            lines.push_back({{cx, cy - 2 * k}, {cx, cy - far}});
            lines.push_back({{cx, cy + 2 * k}, {cx, cy + far}});
        }
        // The lines are committed one by one as separate entities, and one that could not be made
        // is skipped without stopping the rest.
        for (const auto& [from, to] : lines)
            if (KxDbLine* line = AddLinePts(*block, from, to))
                CommitEntity(*line);
    }
    // Once used, the pick is cleared so that it cannot be drawn twice.
    picked_ = false;
    FinishRedraw();
}

} // namespace kx
