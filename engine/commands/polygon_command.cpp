/*
 * Runs one polygon from its dialog to the finished polyline. The values left to the screen become
 * pending flags, asked within a single step in the order centre, radius, rotation. Clicks, typed
 * text and the moving cursor all write into settings, and Build reshapes the polyline from them.
 * Once nothing is pending, CompletePolygon builds a last time and ends the run.
 */
#include "commands/polygon_command.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "foundation/ge_angle.h"
#include "foundation/plain_number.h"

namespace kx {

namespace polygon_command_detail {

// Initialising this constant registers the command as a side effect; its value is not used.
const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_POLYGON::kId, &MakeBuiltIn<KxCmd_POLYGON>);
    return true;
}();

} // namespace polygon_command_detail

KxCmd_POLYGON::KxCmd_POLYGON(std::u16string_view name, KxWindow& window) : KxCmdPointSequence(name, kId, window) {}

KxDbEntity* KxCmd_POLYGON::NewShape(KxDbBlock& block)
{
    return NewPolyline(block);
}

KxDbPolyline* KxCmd_POLYGON::Polyline() const
{
    // The cast holds because NewShape makes nothing but a polyline; a different entity there would
    // break it.
    return static_cast<KxDbPolyline*>(Shape());
}

bool KxCmd_POLYGON::Start(int)
{
    pendingCentre_ = pendingRadius_ = pendingRotation_ = false;
    if (!StartShape())
        return false;
    return AskParameters();
}

const char16_t* KxCmd_POLYGON::StepPrompt() const
{
    if (pendingCentre_)
        return u"PGON_CENTER";
    return pendingRadius_ ? u"PGON_RADIUS" : u"PGON_ANGLE";
}

void KxCmd_POLYGON::Build()
{
    Reshape([&] {
        Polyline()->MakeRegularPolygon(settings.centre, settings.inscribed, settings.radius, settings.rotation,
                                       settings.sides);
    });
}

void KxCmd_POLYGON::CompletePolygon()
{
    pendingCentre_ = pendingRadius_ = pendingRotation_ = false;
    Build();
    Complete();
}

bool KxCmd_POLYGON::AskParameters()
{
    KxWindow* window = Window();
    if (!KxDialogSlot<KxPolygonDialog>::Ask(settings, window ? window->Hwnd() : nullptr)) {
        Cancel();
        return false;
    }
    // The polyline takes the dialog's values at once, before the cursor has moved.
    Build();
    if (!settings.centreOnScreen && !settings.radiusOnScreen && !settings.rotationOnScreen) {
        CompletePolygon();
        return false;
    }
    pendingCentre_ = settings.centreOnScreen;
    pendingRadius_ = settings.radiusOnScreen;
    pendingRotation_ = settings.rotationOnScreen;
    // A centre still to be picked gives the rubber band no base; AfterCentre sets it later.
    if (!pendingCentre_)
        SetRubberBase(&settings.centre);
    SetStep(kPointStep, StepPrompt());
    FinishRedraw();
    return true;
}

void KxCmd_POLYGON::AfterCentre()
{
    if (!pendingRadius_ && !pendingRotation_) {
        CompletePolygon();
        return;
    }
    SetRubberBase(&settings.centre);
    SetStep(kPointStep, StepPrompt());
}

void KxCmd_POLYGON::TakeFromPoint(const CGePoint& point)
{
    // One point answers both questions when both are open: with the centre at (0,0), a point at
    // (3,4) gives radius 5 and a rotation of about 0.927 radians.
    if (pendingRadius_)
        settings.radius = settings.centre.DistanceTo(point);
    if (pendingRotation_)
        settings.rotation = AngleFromPoints(point, settings.centre);
}

void KxCmd_POLYGON::OnLButtonDown(const CGePoint& point)
{
    if (step != kPointStep)
        return;
    // This click fixes the centre only, and the return keeps it from being measured against itself
    // as a radius.
    if (pendingCentre_) {
        settings.centre = point;
        pendingCentre_ = false;
        AfterCentre();
        return;
    }
    // A click on the centre itself gives no radius and no direction.
    if (SamePoint(point, settings.centre))
        return;
    TakeFromPoint(point);
    CompletePolygon();
}

void KxCmd_POLYGON::OnText(std::u16string_view text)
{
    if (step != kPointStep)
        return;
    if (pendingCentre_) {
        OnTextAsPoint(text);
        return;
    }
    if (pendingRadius_) {
        const std::optional<double> radius = ParsePlainNumber(text);
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // values.
        if (!radius || !(*radius > 0)) {
            RefuseTypedText();
            return;
        }
        settings.radius = *radius;
        // A typed radius says nothing about direction, so unlike a click it leaves a pending
        // rotation to be asked next.
        pendingRadius_ = false;
        if (pendingRotation_)
            SetStep(kPointStep, u"PGON_ANGLE");
        else
            CompletePolygon();
        return;
    }
    const std::optional<double> rotation = ReadDirection(text);
    if (!rotation) {
        RefuseTypedText();
        return;
    }
    settings.rotation = *rotation;
    CompletePolygon();
}

void KxCmd_POLYGON::OnRButtonDown(const CGePoint&)
{
    if (step != kPointStep)
        return;
    // The dialog edits these flags and AskParameters reads them back into the pending ones, so the
    // user can change what is still to be picked. The entity of the run stays the same.
    settings.centreOnScreen = pendingCentre_;
    settings.radiusOnScreen = pendingRadius_;
    settings.rotationOnScreen = pendingRotation_;
    AskParameters();
}

void KxCmd_POLYGON::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    if (step != kPointStep)
        return;
    if (pendingCentre_) {
        // The cursor stands in for the centre until a click fixes it; this branch returns before
        // DrawShape, so no polygon is painted yet.
        settings.centre = cursor;
        Build();
        return;
    }
    if (pendingRadius_ || pendingRotation_) {
        DrawRubberLine(dc, settings.centre, cursor);
        // On the centre itself the last radius and rotation stay in force, which avoids a polygon
        // of zero size.
        if (!SamePoint(cursor, settings.centre))
            TakeFromPoint(cursor);
    }
    Build();
    DrawShape(dc);
}

} // namespace kx
