/*
 * Creates an arc text, fills it through a dialog, then takes on screen whichever placement values
 * the user chose to give there. Start makes the shape, puts the remembered settings on it and
 * calls RunDialog, which copies the confirmed choices into pending_. From then on clicks, typed
 * text, prompts and the preview all read pending_ to decide what the next input means. An accepted
 * input clears its flag and goes on through NextItem, which completes the run once no flag is
 * left. The choices the dialog edits are engine-wide, while pending_ belongs to this command.
 */
#include "commands/arc_text_command.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/measure_text.h"
#include "entities/arc_text.h"
#include "entities/text_creation.h"
#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"
#include "platform/core/number_text.h"

namespace kx {

namespace arc_text_command_detail {

constexpr int kPickingStep = 1;
constexpr uint8_t kClockwise = 1;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_ATEXT::kId, &MakeBuiltIn<KxCmd_ATEXT>);
    return true;
}();

// The arc text's centre, radius, position angle and height, put back after a preview tried others.
class PreviewPlacement {
public:
    explicit PreviewPlacement(KxDbArcText& text)
        : text_(text),
          centre_(text.center),
          radius_(text.radius),
          angle_(text.angle),
          height_(text.height)
    {
    }
    // Runs at the end of the scope, so the arc text has its own values back before the enclosing
    // Reshape callback returns.
    ~PreviewPlacement()
    {
        text_.SetCenter(centre_);
        text_.SetRadius(radius_);
        text_.SetAngle(angle_);
        text_.SetHeight(height_);
    }
    // A copy would put the values back a second time, possibly over a later change.
    PreviewPlacement(const PreviewPlacement&) = delete;
    PreviewPlacement& operator=(const PreviewPlacement&) = delete;

private:
    KxDbArcText& text_;
    CGePoint centre_;
    double radius_;
    double angle_;
    double height_;
};

} // namespace arc_text_command_detail

KxDbEntity* KxCmd_ATEXT::NewShape(KxDbBlock& block)
{
    // The current style with its height and width factor; the dialog gives the rest.
    return AddArcText(block, u"", {}, arc_text_command_detail::kClockwise, 0, 1, 0, 0, 0);
}

// Needs a shape made by StartShape that is still there: the pointer is dereferenced without a
// test.
KxDbArcText& KxCmd_ATEXT::Placed() const
{
    return *static_cast<KxDbArcText*>(Shape());
}

KxArcTextOnScreen& KxCmd_ATEXT::Choices()
{
    return EngineArea<KxArcTextOnScreen>();
}

bool KxCmd_ATEXT::Start(int)
{
    step = kIdleStep;
    // The command object outlives a run, so flags left by the last one are cleared before any
    // input can read them.
    pending_ = KxArcTextOnScreen{false, false, false, false};
    if (!StartShape())
        return false;
    // On the first run nothing is remembered, and the dialog opens with the engine-wide choices as
    // they stand.
    if (remembered) {
        Recall();
        Choices() = remembered->onScreen;
    }
    if (!RunDialog())
        return false;
    // True from RunDialog means the dialog was confirmed, so Remember has run and remembered holds
    // a value here.
    remembered->onScreen = Choices();
    return true;
}

// The caller checks that remembered has a value. The centre is not among the remembered settings,
// so the new shape keeps its own.
void KxCmd_ATEXT::Recall()
{
    const Remembered& r = *remembered;
    Reshape([&] {
        KxDbArcText& text = Placed();
        text.SetText(r.string);
        text.SetRadius(r.radius);
        text.SetAngle(r.angle);
        text.SetHeight(r.height);
        text.SetAlignment(r.alignment);
        text.SetWidthFactor(r.widthFactor);
        text.SetDirection(r.direction);
    });
}

// Taken when the dialog is confirmed, before any picking. A radius, angle or height given on
// screen afterwards is remembered only if the dialog is reopened and confirmed again.
void KxCmd_ATEXT::Remember()
{
    const KxDbArcText& text = Placed();
    Remembered r;
    // The new record starts from defaults, so the earlier on-screen choices are carried over until
    // Start stores the new ones.
    if (remembered)
        r.onScreen = remembered->onScreen;
    r.string = text.Text();
    r.radius = text.radius;
    r.angle = text.angle;
    r.height = text.EffectiveHeight();
    r.alignment = text.alignment;
    r.widthFactor = text.EffectiveWidthFactor();
    r.direction = text.direction;
    remembered = r;
}

bool KxCmd_ATEXT::RunDialog()
{
    bool confirmed = false;
    Reshape([&] {
        confirmed = KxDialogSlot<KxArcTextDialog>::Ask(Window() ? Window()->Hwnd() : nullptr, GetDrawing(), Placed(),
                                                       Choices());
    });
    if (confirmed) {
        Remember();
        pending_ = Choices();
    }
    // Copied first, because a cancelled dialog ends with the arc text removed. The centre serves
    // as base point only when it is not itself still to be picked.
    const CGePoint centre = Placed().center;
    return PickAfterDialog(confirmed, pending_.Any(), pending_.centre ? nullptr : &centre);
}

// Tests the flags in the same order as OnLButtonDown, so the prompt names what the next click will
// set. The height prompt is also the fallback, which is why NextItem checks Any() first.
const char16_t* KxCmd_ATEXT::StepPrompt() const
{
    if (pending_.centre)
        return u"ATEXT_CENTER";
    if (pending_.radius && pending_.angle)
        return u"ATEXT_RADANG";
    if (pending_.radius)
        return u"ATEXT_RADIUS";
    return pending_.angle ? u"ATEXT_ANGLE" : u"ATEXT_HEIGHT";
}

void KxCmd_ATEXT::NextItem()
{
    if (pending_.Any())
        PromptLine(StepPrompt());
    else
        Complete();
}

void KxCmd_ATEXT::AfterRadiusOrAngle()
{
    // Runs after the click has been applied, so the anchor point is read from the arc text as it
    // now stands.
    if (pending_.height) {
        const CGePoint anchor = Placed().GetAnchorPoint();
        SetRubberBase(&anchor);
    }
    NextItem();
}

void KxCmd_ATEXT::OnLButtonDown(const CGePoint& point)
{
    if (step != arc_text_command_detail::kPickingStep)
        return;
    KxDbArcText& text = Placed();
    if (pending_.centre) {
        pending_.centre = false;
        Reshape([&] { text.SetCenter(point); });
        // The clicked centre becomes the base of the rubber line only when another item is still
        // to be picked.
        if (pending_.Any())
            SetRubberBase(&point);
        NextItem();
    } else if (pending_.radius || pending_.angle) {
        // A click on the centre gives radius 0, which the arc text refuses: the radius stays.
        Reshape([&] {
            if (pending_.radius)
                text.SetRadius(text.center.DistanceTo(point));
            if (pending_.angle)
                text.SetAngle(AngleFromPoints(point, text.center));
        });
        // One click answers both items, so both flags go together. With the centre at (0, 0), a
        // click at (3, 4) gives radius 5 and, if the angle is asked too, sets it from the same
        // point.
        pending_.radius = pending_.angle = false;
        AfterRadiusOrAngle();
    } else if (pending_.height) {
        pending_.height = false;
        Reshape([&] { text.SetHeight(text.GetAnchorPoint().DistanceTo(point)); });
        NextItem();
    }
}

void KxCmd_ATEXT::OnText(std::u16string_view typed)
{
    if (step != arc_text_command_detail::kPickingStep)
        return;
    KxDbArcText& text = Placed();
    // A single number cannot answer radius and angle together, so that case is read as a point, as
    // the centre is.
    if (pending_.centre || (pending_.radius && pending_.angle)) {
        OnTextAsPoint(typed);
    } else if (pending_.radius) {
        // A radius not above 0 leaves the dialog's; the run goes on all the same.
        pending_.radius = false;
        if (const double radius = platform::ParseDouble(typed); radius > 0)
            Reshape([&] { text.SetRadius(radius); });
        NextItem();
    } else if (pending_.angle) {
        const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), typed, false);
        // Unreadable text leaves the angle pending and the user can type again, unlike a radius or
        // height, whose flag is cleared whatever was typed.
        if (!angle)
            return;
        pending_.angle = false;
        Reshape([&] { text.SetAngle(*angle); });
        NextItem();
    } else if (pending_.height) {
        pending_.height = false;
        if (const double height = platform::ParseDouble(typed); height > 0)
            Reshape([&] { text.SetHeight(height); });
        NextItem();
    }
}

void KxCmd_ATEXT::OnRButtonDown(const CGePoint&)
{
    if (step != arc_text_command_detail::kPickingStep)
        return;
    // Gives the dialog only the items still unanswered: once the centre has been clicked, it is no
    // longer marked as one to pick.
    Choices() = pending_;
    RunDialog();
}

void KxCmd_ATEXT::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    // Nothing is drawn while the centre is still to come.
    if (step != arc_text_command_detail::kPickingStep || pending_.centre)
        return;
    KxDbArcText& text = Placed();
    Reshape([&] {
        arc_text_command_detail::PreviewPlacement restore(text);
        CGePoint from = text.center;
        if (pending_.radius)
            text.SetRadius(text.center.DistanceTo(cursor));
        if (pending_.angle)
            text.SetAngle(AngleFromPoints(cursor, text.center));
        // With only the height left, the line and the distance start at the anchor point instead
        // of the centre.
        if (!pending_.radius && !pending_.angle) {
            from = text.GetAnchorPoint();
            text.SetHeight(from.DistanceTo(cursor));
        }
        DrawRubberLine(dc, from, cursor);
        DrawShape(dc);
    });
}

} // namespace kx
