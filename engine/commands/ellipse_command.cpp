/*
 * Builds one ellipse entity step by step, along one of two step sequences chosen by the mode. In
 * axis mode two clicks fix the major axis and a third point gives the minor radius; in centre mode
 * the centre, both radii and the rotation follow one another, and each value may be clicked, typed
 * or entered in a dialog. The preview and the final input both shape the same entity through
 * Place, so whatever completes the run must call Place with its own values first. Refused input
 * leaves the step as it was.
 */
#include "commands/ellipse_command.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "entities/ellipse.h"
#include "entities/entity_creation.h"
#include "foundation/ge_angle.h"
#include "foundation/lang_tables.h"
#include "foundation/plain_number.h"
#include "platform/ui/menu.h"

namespace kx {

namespace ellipse_command_detail {

constexpr int kInput = 3;
constexpr int kInputAngle = 4;
constexpr int kInputRadius = 5;
constexpr int kAxisEntry = 101;
constexpr int kCentreEntry = 102;

// The numbers matter: a first click moves on by adding 1, from 1 to 2 or from 11 to 12, and OnText
// treats 12 to 14 as one range of value steps.
constexpr int kAxisStart = 1;
constexpr int kAxisEnd = 2;
constexpr int kMinorOnAxis = 3;
constexpr int kCentreStep = 11;
constexpr int kMajorStep = 12;
constexpr int kMinorStep = 13;
constexpr int kRotationStep = 14;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_ELLIPSE::kId, &MakeBuiltIn<KxCmd_ELLIPSE>);
    return true;
}();

} // namespace ellipse_command_detail

KxCmd_ELLIPSE::KxCmd_ELLIPSE(std::u16string_view name, KxWindow& window) : KxCmdPointSequence(name, kId, window) {}

KxDbEntity* KxCmd_ELLIPSE::NewShape(KxDbBlock& block)
{
    return NewEllipse(block);
}

KxDbEllipse* KxCmd_ELLIPSE::Ellipse() const
{
    return static_cast<KxDbEllipse*>(Shape());
}

bool KxCmd_ELLIPSE::Start(int param)
{
    using namespace ellipse_command_detail;
    // Parameter 1 gives mode 0 and parameter 2 gives mode 1. Any other value keeps the mode, which
    // the menu relies on when it sets the mode itself and calls Start(0).
    if (param == 1 || param == 2)
        mode = param - 1;
    if (!StartShape())
        return false;
    PromptLine(ModeLine(u"ELL_MODE", mode == kAxis ? u"ELL_MENU_AX" : u"ELL_MENU_CEN"));
    if (mode == kAxis)
        SetStep(kAxisStart, u"ELL_AXISPT1");
    else
        SetStep(kCentreStep, u"ELL_CENTER");
    return true;
}

const char16_t* KxCmd_ELLIPSE::StepPrompt() const
{
    using namespace ellipse_command_detail;
    switch (step) {
    case kAxisEnd:
        return u"ELL_AXISPT2";
    case kMinorOnAxis:
    case kMinorStep:
        return u"ELL_R2";
    case kCentreStep:
        return u"ELL_CENTER";
    case kMajorStep:
        return u"ELL_R1";
    case kRotationStep:
        return u"ELL_ANG";
    default:
        return u"ELL_AXISPT1";
    }
}

bool KxCmd_ELLIPSE::Place(const CGePoint& centre, double rotation, double major, double minor)
{
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones.
    if (!(major > 0) || !(minor > 0))
        return false;
    // Set's answer is carried out of the lambda, since callers draw or complete the shape only
    // when it was accepted.
    bool accepted = false;
    Reshape([&] {
        // The ellipse would raise a major radius below the minor radius it has from an earlier
        // trial: without one, the radii are the ones given.
        Ellipse()->minorRadius = 0;
        accepted = Ellipse()->Set(centre, rotation, 0, 0, major, minor);
    });
    return accepted;
}

bool KxCmd_ELLIPSE::PlaceOnAxis(const CGePoint& point)
{
    // The minor radius is the plain distance from the centre, not the height above the axis. For
    // ends (0, 0) and (10, 0) the centre is (5, 0) and the major radius 5; a point at (9, 3) lies
    // 5 from the centre, so the minor radius is 5, not 3.
    const CGePoint centre((p1_.x + p2_.x) / 2, (p1_.y + p2_.y) / 2);
    return Place(centre, AngleFromPoints(p2_, p1_), p1_.DistanceTo(p2_) / 2, centre.DistanceTo(point));
}

void KxCmd_ELLIPSE::TakeRadius(double radius)
{
    using namespace ellipse_command_detail;
    // Clicks, typed numbers and the dialog all end here, each having ruled out zero and negative
    // values before. The radius is only stored; the entity takes it at the next Place.
    if (step == kMajorStep) {
        majorRadius_ = radius;
        SetStep(kMinorStep, u"ELL_R2");
    } else {
        minorRadius_ = radius;
        SetStep(kRotationStep, u"ELL_ANG");
    }
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmd_ELLIPSE::CompleteWithRotation(double rotation)
{
    // When Place refuses, the run stays at the rotation step and waits for another direction.
    if (Place(p1_, rotation, majorRadius_, minorRadius_))
        Complete();
}

bool KxCmd_ELLIPSE::ReadStepValue(std::u16string_view text)
{
    using namespace ellipse_command_detail;
    if (step == kRotationStep) {
        const std::optional<double> rotation = ReadDirection(text);
        // The ellipse is shaped before Complete, because the entity may still hold the rotation of
        // the last preview.
        if (!rotation || !Place(p1_, *rotation, majorRadius_, minorRadius_))
            return false;
        Complete();
        return true;
    }
    const std::optional<double> radius = ParsePlainNumber(text);
    // Text that is no number, "0" and "-2" are all refused here, and OnText then reports it.
    if (!radius || *radius <= 0)
        return false;
    TakeRadius(*radius);
    return true;
}

void KxCmd_ELLIPSE::OnText(std::u16string_view text)
{
    using namespace ellipse_command_detail;
    // A point typed at a value step is taken as a click; anything else must be the step's value.
    if (step >= kMajorStep && step <= kRotationStep && text.find_first_of(u",<@") == std::u16string_view::npos) {
        if (!ReadStepValue(text))
            RefuseTypedText();
        return;
    }
    // At a radius step "12" is the radius itself, while "12,5" contains a comma and comes here as
    // a point, whose distance from the centre becomes the radius.
    OnTextAsPoint(text);
}

void KxCmd_ELLIPSE::OnLButtonDown(const CGePoint& point)
{
    using namespace ellipse_command_detail;
    switch (step) {
    case kAxisStart:
    case kCentreStep:
        p1_ = point;
        SetRubberBase(&point);
        // Both arguments are evaluated before the call, so the prompt is chosen by the step being
        // left.
        SetStep(step + 1, step == kAxisStart ? u"ELL_AXISPT2" : u"ELL_R1");
        break;
    case kAxisEnd:
        // A second end on top of the first would give an axis without length, so the click is
        // ignored and the step stays.
        if (SamePoint(point, p1_))
            return;
        p2_ = point;
        SetRubberBase(&point);
        SetStep(kMinorOnAxis, u"ELL_R2");
        break;
    case kMinorOnAxis:
        // PlaceOnAxis is tested last, so a click on either axis end does not reshape the entity.
        if (SamePoint(point, p1_) || SamePoint(point, p2_) || !PlaceOnAxis(point))
            return;
        Complete();
        return;
    case kMajorStep:
    case kMinorStep:
        if (!SamePoint(point, p1_))
            TakeRadius(p1_.DistanceTo(point));
        // TakeRadius has already redrawn the window, so the common redraw below is skipped.
        return;
    case kRotationStep:
        if (!SamePoint(point, p1_))
            CompleteWithRotation(AngleFromPoints(point, p1_));
        return;
    default:
        return;
    }
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmd_ELLIPSE::OnRButtonDown(const CGePoint&)
{
    using namespace ellipse_command_detail;
    platform::Menu* menu = platform::CreatePopupMenu();
    // The mode entries appear only at the first step of either sequence, before any point that a
    // switch would discard.
    if (step == kAxisStart || step == kCentreStep) {
        platform::AppendMenuItem(menu, kInput, GetLangText(u"ENT_MENU_INPUT"));
        AppendSnapSubmenu(menu);
        platform::AppendMenuSeparator(menu);
        platform::AppendMenuItem(menu, kAxisEntry, GetLangText(u"ELL_MENU_AX"),
                                 mode == kAxis ? platform::menu_flag::Checked : 0);
        platform::AppendMenuItem(menu, kCentreEntry, GetLangText(u"ELL_MENU_CEN"),
                                 mode == kCentre ? platform::menu_flag::Checked : 0);
    } else if (step == kAxisEnd || step == kMinorOnAxis) {
        platform::AppendMenuItem(menu, kInput, GetLangText(u"ENT_MENU_INPUT"));
        AppendSnapSubmenu(menu);
    } else {
        if (step == kRotationStep)
            platform::AppendMenuItem(menu, kInputAngle, GetLangText(u"ELL_MENU_IN_ANG"));
        else
            platform::AppendMenuItem(menu, kInputRadius,
                                     GetLangText(step == kMajorStep ? u"ELL_MENU_IN_R1" : u"ELL_MENU_IN_R2"));
        AppendInputEntries(menu, kInput);
    }
    const int choice = TrackMenu(menu);
    if (choice == kInput) {
        InputCoordinateAsClick();
    } else if (choice == kAxisEntry || choice == kCentreEntry) {
        const int chosen = choice == kAxisEntry ? kAxis : kCentre;
        if (chosen != mode) {
            mode = chosen;
            // Starts over with the new mode; choosing the mode already set leaves the run
            // untouched.
            Start(0);
        }
    } else if (choice == kInputRadius) {
        // One entry serves both radii: the step picks the prompt here and the field to fill in
        // TakeRadius. Both dialogs share radiusText_.
        if (const std::optional<double> radius =
                AskValue(u"ELL_VAL_TITLE", step == kMajorStep ? u"ELL_R1_PROMPT" : u"ELL_R2_PROMPT", radiusText_,
                         NumberAbove(0)))
            TakeRadius(*radius);
    } else if (choice == kInputAngle) {
        if (const std::optional<double> rotation =
                AskValue(u"ELL_VAL_TITLE", AnglePrompt(u"ELL_ANG_PROMPT"), angleText_, DirectionReader()))
            CompleteWithRotation(*rotation);
    }
}

void KxCmd_ELLIPSE::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    using namespace ellipse_command_detail;
    switch (step) {
    case kAxisEnd:
    case kMajorStep:
        DrawRubberLine(dc, p1_, cursor);
        break;
    case kMinorOnAxis:
        // Shapes the entity for this cursor position and draws only if that worked, so no shape
        // left from an earlier position is shown.
        if (PlaceOnAxis(cursor)) {
            DrawRubberLine(dc, p1_, p2_);
            DrawRubberLine(dc, Ellipse()->center, cursor);
            DrawShape(dc);
        }
        break;
    case kMinorStep:
        // Unrotated until the rotation step.
        if (Place(p1_, 0, majorRadius_, p1_.DistanceTo(cursor))) {
            DrawRubberLine(dc, p1_, cursor);
            DrawShape(dc);
        }
        break;
    case kRotationStep:
        // The cursor's direction from the centre is the rotation, computed as for a click, so the
        // click keeps what was last shown.
        if (Place(p1_, AngleFromPoints(cursor, p1_), majorRadius_, minorRadius_)) {
            DrawRubberLine(dc, p1_, cursor);
            DrawShape(dc);
        }
        break;
    default:
        break;
    }
}

} // namespace kx
