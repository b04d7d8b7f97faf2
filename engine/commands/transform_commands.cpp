/*
 * Rotates, scales or mirrors the selected entities from clicked points, typed numbers or values
 * asked for through the menu. The base class obtains the selection and then runs numbered steps;
 * each command gives a step its prompt, the meaning of its click and its preview. Points stored in
 * earlier steps are what later steps measure from, so the steps must run in order. The finished
 * edit is applied to the block's selection, with withCopy passed along, and EndAfterEdit closes
 * the run.
 */
#include "commands/transform_commands.h"

#include "commands/builtin_commands.h"
#include "commands/point_text.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/measure_text.h"
#include "database/view.h"
#include "display/selection_previews.h"
#include "display/view_drawing.h"
#include "foundation/ge_angle.h"
#include "foundation/lang_tables.h"
#include "foundation/plain_number.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/menu.h"

#include <cmath>
#include <numbers>

namespace kx {

namespace transform_commands_detail {

// A whole turn in radians, the unit in which the angles are compared.
constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kMaxFactor = 1000000;
constexpr size_t kModeTextLength = 31;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_ROTATE::kId, &MakeBuiltIn<KxCmd_ROTATE>);
    RegisterBuiltInCommand(KxCmd_SCALE::kId, &MakeBuiltIn<KxCmd_SCALE>);
    RegisterBuiltInCommand(KxCmd_MIRROR::kId, &MakeBuiltIn<KxCmd_MIRROR>);
    return true;
}();

// A rotation angle typed in the drawing's angle unit: relative, so only the direction's sign is
// applied; less than a whole turn either way.
std::optional<double> ReadRotation(const KxDbDrawing* drawing, std::u16string_view text)
{
    const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, drawing, text, true);
    // Both bounds are exclusive: 350 and -350 degrees pass, 400 degrees is refused.
    if (!angle || *angle <= -kTurn || *angle >= kTurn)
        return std::nullopt;
    return angle;
}

// Takes factors strictly between 0 and kMaxFactor: 0.5 passes, 0 and 1000000 do not. Zero would
// collapse the selection onto the base point. KxCmd_SCALE::OnText applies the same limits and must
// be kept in step.
std::optional<double> ReadFactor(std::u16string_view text)
{
    const std::optional<double> factor = ParsePlainNumber(text);
    if (!factor || *factor <= 0 || *factor >= kMaxFactor)
        return std::nullopt;
    return factor;
}

// A value dialog's angle prompt names the drawing's angle unit.
std::u16string AnglePrompt(std::u16string_view key, const KxDbDrawing* drawing)
{
    // The order follows the values 0 to 4 of the drawing's aunits, which index this table
    // directly.
    static constexpr const char16_t* kUnitKeys[] = {u"AUNIT_DEGREE", u"AUNIT_DMS", u"AUNIT_GRAD", u"AUNIT_RADIAN",
                                                    u"AUNIT_SURVEY"};
    const int unit = drawing ? drawing->units.aunits : 0;
    // A value outside the table, like a missing drawing, falls back to degrees.
    const char16_t* unitKey = unit >= 0 && unit < 5 ? kUnitKeys[unit] : kUnitKeys[0];
    return std::u16string(GetLangText(key)) + u" (" + std::u16string(GetLangText(unitKey)) + u")";
}

double Distance(const CGePoint& a, const CGePoint& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace transform_commands_detail

KxCmdSelectionTransform::KxCmdSelectionTransform(std::u16string_view name, int commandId, KxWindow& window)
    : KxCommand(name, commandId, &window)
{
    usesObjectSnap = true;
}

bool KxCmdSelectionTransform::Start(int)
{
    step = kIdleStep;
    if (StartWithSelection())
        BeginSteps();
    // The answer is read from step, so a run still waiting at the selecting step counts as started
    // too.
    return step != kIdleStep;
}

void KxCmdSelectionTransform::BeginSteps()
{
    SetStep(kFirstStep);
}

// While entities are being picked, a right click ends the selection: with something selected the
// steps begin, with nothing selected the command is cancelled. At later steps it opens the
// command's menu.
void KxCmdSelectionTransform::OnRButtonDown(const CGePoint&)
{
    if (!Picking()) {
        ShowMenu();
        return;
    }
    KxDbBlock* block = GetBlock();
    if (!block || block->Selection().Count() == 0) {
        Cancel();
        return;
    }
    BeginSteps();
}

void KxCmdSelectionTransform::SetStep(int next)
{
    // The step is set first because StepPrompt chooses its text by it.
    step = next;
    PromptLine(StepPrompt());
}

bool KxCmdSelectionTransform::Picking() const
{
    return step == kSelectingStep;
}

void KxCmdSelectionTransform::TakeBase(const CGePoint& point)
{
    if (KxWindow* window = Window()) {
        window->SetRubberBase(&point);
        window->ShowBackBuffer();
    }
}

// The edit has already been made when this is called; Cancel here serves to end the run.
void KxCmdSelectionTransform::EndAfterEdit()
{
    if (KxWindow* window = Window())
        window->Redraw();
    Cancel();
}

// Shows the cursor prompt and fetches the block and view. Returns true only past the first step,
// since before that no point has been stored to preview from. The callers must not use the two
// pointers after false.
bool KxCmdSelectionTransform::BeginPreview(KxDbBlock*& block, KxViewState*& view)
{
    if (step == kIdleStep || Picking())
        return false;
    Prompt(CursorPrompt());
    KxDbView* shown = GetView();
    block = GetBlock();
    view = shown ? &shown->State() : nullptr;
    return block && view && step > kFirstStep;
}

// Adds the copy and input entries below those the caller has already appended, then tracks the
// menu. It handles these two itself and returns 0 for them, so callers see only their own choices,
// whose ids must differ from 0, 3 and 4.
int KxCmdSelectionTransform::TrackWithCopyEntry(platform::Menu* menu, const char16_t* copyKey)
{
    enum : int { kInput = 3, kCopy = 4 };
    AppendEntry(menu, kCopy, copyKey, withCopy);
    AppendInputEntries(menu, kInput);
    const int chosen = TrackMenu(menu);
    // Only flips the switch; the step stays as it is, and the edit made later reads the new value.
    if (chosen == kCopy)
        withCopy = !withCopy;
    else if (chosen == kInput)
        InputCoordinateAsClick();
    else
        return chosen;
    return 0;
}

// ---- ROTATE ----

bool KxCmd_ROTATE::Start(int param)
{
    // Other parameters leave the mode as it was, so the command repeats the way last used.
    if (param == 1)
        mode = kCenterAngle;
    else if (param == 2)
        mode = kCenterTwoPoints;
    return KxCmdSelectionTransform::Start(param);
}

void KxCmd_ROTATE::BeginSteps()
{
    // At most 31 characters of the label are shown; substr takes what there is when the label is
    // shorter.
    const std::u16string_view label = GetLangText(u"ROTATE_MODE").substr(0, transform_commands_detail::kModeTextLength);
    const char16_t* modeKey = mode == kCenterTwoPoints ? u"ROTATE_MODE_CPP" : u"ROTATE_MODE_CA";
    PromptLine(std::u16string(label) + u" \"" + std::u16string(GetLangText(modeKey)) + u"\"");
    SetStep(kCentreStep);
}

const char16_t* KxCmd_ROTATE::StepPrompt() const
{
    switch (step) {
    case kAngleStep:
        return u"ROTATE_ANGLE";
    case kReferenceStart:
        return u"ROTATE_PT1";
    case kReferenceEnd:
        return u"ROTATE_PT2";
    default:
        return u"ROTATE_PT0";
    }
}

void KxCmd_ROTATE::RotateBy(double angle)
{
    if (KxDbBlock* block = GetBlock())
        block->SelRotate(basePoint, withCopy, false, angle);
    EndAfterEdit();
}

void KxCmd_ROTATE::OnText(std::u16string_view text)
{
    double ignored = 0;
    // Only a number typed at the angle step is an angle; other input is taken as a point.
    // ParseNumber serves just as a test, and its value is dropped because ReadRotation reads the
    // text again in the drawing's angle unit.
    if (step != kAngleStep || !ParseNumber(text, ignored)) {
        OnTextAsPoint(text);
        return;
    }
    if (const std::optional<double> angle = transform_commands_detail::ReadRotation(GetDrawing(), text)) {
        RotateBy(*angle);
        return;
    }
    RefuseTypedText();
}

void KxCmd_ROTATE::OnLButtonDown(const CGePoint& point)
{
    switch (step) {
    case kCentreStep:
        basePoint = point;
        TakeBase(point);
        // The centre is common to both modes, which part here: one asks for the angle directly,
        // the other for two reference points.
        SetStep(mode == kCenterTwoPoints ? kReferenceStart : kAngleStep);
        break;
    case kAngleStep:
        // A click on the centre has no direction, so it is ignored and the step stays.
        if (!EqualPoints(point, basePoint, 2))
            RotateBy(AngleFromPoints(point, basePoint));
        break;
    case kReferenceStart:
        if (!EqualPoints(point, basePoint, 2)) {
            firstPoint = point;
            SetStep(kReferenceEnd);
            if (KxWindow* window = Window())
                window->ShowBackBuffer();
        }
        break;
    case kReferenceEnd:
        // The turn runs from the first reference point to this one about the centre. With the
        // centre at (0, 0), points (1, 0) and (0, 1) are a quarter turn apart. The first point
        // again would mean no turn, so it is ignored.
        if (!EqualPoints(point, firstPoint, 2))
            RotateBy(AngleBetweenPoints(point, basePoint, firstPoint));
        break;
    default:
        break;
    }
}

void KxCmd_ROTATE::SwitchMode(int next)
{
    if (mode == next)
        return;
    mode = next;
    // Before the centre is taken, the mode affects only what comes later, so the same prompt is
    // repeated. After it, basePoint is kept and the run goes to the new mode's second step.
    if (step == kCentreStep)
        PromptLine(StepPrompt());
    else
        SetStep(mode == kCenterTwoPoints ? kReferenceStart : kAngleStep);
}

void KxCmd_ROTATE::ShowMenu()
{
    using namespace transform_commands_detail;
    enum : int { kAngle = 5, kModeCa = 6, kModeCpp = 7 };
    platform::Menu* menu = platform::CreatePopupMenu();
    // The mode can be changed until the first reference point is taken. The test relies on the
    // numeric order of the steps.
    if (step >= kCentreStep && step <= kReferenceStart) {
        AppendEntry(menu, kModeCa, u"ROTATE_MODE_CA", mode == kCenterAngle);
        AppendEntry(menu, kModeCpp, u"ROTATE_MODE_CPP", mode == kCenterTwoPoints);
        platform::AppendMenuSeparator(menu);
    }
    if (step == kAngleStep) {
        AppendEntry(menu, kAngle, u"ROTATE_MENU_ANGLE");
        platform::AppendMenuSeparator(menu);
    }
    const int chosen = TrackWithCopyEntry(menu, u"ROTATE_MENU_COPY");
    if (chosen == kModeCa || chosen == kModeCpp) {
        SwitchMode(chosen == kModeCa ? kCenterAngle : kCenterTwoPoints);
    } else if (chosen == kAngle) {
        const KxDbDrawing* drawing = GetDrawing();
        const std::optional<double> angle =
            AskValue(u"ROTATE_VAL_TITLE", AnglePrompt(u"ROTATE_VAL_PROMPT", drawing), angleText,
                     [drawing](std::u16string_view text) { return ReadRotation(drawing, text); });
        // Nothing is done without a valid value, so the run goes on at the same step.
        if (angle)
            RotateBy(*angle);
    }
}

void KxCmd_ROTATE::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    KxDbBlock* block = nullptr;
    KxViewState* view = nullptr;
    if (!BeginPreview(block, view))
        return;
    double angle = 0;
    if (step == kAngleStep)
        angle = AngleFromPoints(point, basePoint);
    else if (step == kReferenceEnd)
        angle = AngleBetweenPoints(point, basePoint, firstPoint);
    // At kReferenceStart the angle is still 0, so the selection is not previewed and just the line
    // to the cursor is drawn.
    if (angle != 0)
        PreviewSelRotate(*block, basePoint, dc, *view, angle);
    // Together with the line below, this shows both sides of the angle being measured at the
    // centre.
    if (step == kReferenceEnd)
        DrawRubberLine(dc, firstPoint, basePoint);
    DrawRubberLine(dc, basePoint, point);
}

// ---- SCALE ----

const char16_t* KxCmd_SCALE::StepPrompt() const
{
    switch (step) {
    case kFactorStep:
        return u"SCALE_PT1";
    case kReferenceEnd:
        return u"SCALE_PT2";
    default:
        return u"SCALE_PT0";
    }
}

// Only the factor step has a separate text at the cursor; BeginPreview shows it while the prompt
// line keeps that of StepPrompt.
const char16_t* KxCmd_SCALE::CursorPrompt() const
{
    return step == kFactorStep ? u"SCALE_CUR_PT2" : StepPrompt();
}

void KxCmd_SCALE::ScaleBy(double factor)
{
    if (KxDbBlock* block = GetBlock())
        block->SelScale(basePoint, withCopy, false, factor);
    EndAfterEdit();
}

void KxCmd_SCALE::OnText(std::u16string_view text)
{
    double value = 0;
    // At the factor step a bare number is the factor itself and ends the run, with no reference
    // length needed. Anything else is taken as a point.
    if (step != kFactorStep || !ParseNumber(text, value)) {
        OnTextAsPoint(text);
        return;
    }
    if (value > 0 && value < transform_commands_detail::kMaxFactor) {
        ScaleBy(value);
        return;
    }
    RefuseTypedText();
}

void KxCmd_SCALE::OnLButtonDown(const CGePoint& point)
{
    switch (step) {
    case kBaseStep:
        basePoint = point;
        TakeBase(point);
        SetStep(kFactorStep);
        break;
    case kFactorStep:
        // Refusing the base point here keeps referenceLength from being zero when the next click
        // divides by it.
        if (!EqualPoints(point, basePoint, 2)) {
            referenceLength = transform_commands_detail::Distance(basePoint, point);
            SetStep(kReferenceEnd);
        }
        break;
    case kReferenceEnd:
        // The factor is the new distance over the reference one: a reference of 4 and a click 10
        // from the base give 2.5. A click on the base would give 0 and is ignored.
        if (!EqualPoints(point, basePoint, 2))
            ScaleBy(transform_commands_detail::Distance(basePoint, point) / referenceLength);
        break;
    default:
        break;
    }
}

void KxCmd_SCALE::ShowMenu()
{
    using namespace transform_commands_detail;
    enum : int { kValue = 5 };
    platform::Menu* menu = platform::CreatePopupMenu();
    // The value entry appears once the base point is taken, since ScaleBy scales about it.
    if (step == kFactorStep || step == kReferenceEnd) {
        AppendEntry(menu, kValue, u"SCALE_MENU_VALUE");
        platform::AppendMenuSeparator(menu);
    }
    if (TrackWithCopyEntry(menu, u"SCALE_MENU_COPY") != kValue)
        return;
    if (const std::optional<double> factor = AskValue(u"SCALE_VAL_TITLE", u"SCALE_VAL_PROMPT", factorText, &ReadFactor))
        ScaleBy(*factor);
}

void KxCmd_SCALE::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    KxDbBlock* block = nullptr;
    KxViewState* view = nullptr;
    if (!BeginPreview(block, view))
        return;
    // Before the reference length is known there is no factor, so only the line from the base is
    // drawn.
    if (step == kReferenceEnd) {
        const double factor = transform_commands_detail::Distance(basePoint, point) / referenceLength;
        if (factor != 1)
            PreviewSelScale(*block, basePoint, dc, *view, factor);
    }
    DrawRubberLine(dc, basePoint, point);
}

// ---- MIRROR ----

const char16_t* KxCmd_MIRROR::StepPrompt() const
{
    return step == kAxisEnd ? u"MIRROR_PT2" : u"MIRROR_PT1";
}

void KxCmd_MIRROR::OnLButtonDown(const CGePoint& point)
{
    if (step == kAxisStart) {
        firstPoint = point;
        TakeBase(point);
        SetStep(kAxisEnd);
    } else if (step == kAxisEnd && !EqualPoints(point, firstPoint, 2)) {
        if (KxDbBlock* block = GetBlock())
            block->SelMirror(firstPoint, point, withCopy, false);
        EndAfterEdit();
    }
}

void KxCmd_MIRROR::ShowMenu()
{
    // The result is not needed: the menu has no entries besides those TrackWithCopyEntry handles
    // itself.
    TrackWithCopyEntry(platform::CreatePopupMenu(), u"MIRROR_MENU_COPY");
}

void KxCmd_MIRROR::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    KxDbBlock* block = nullptr;
    KxViewState* view = nullptr;
    if (!BeginPreview(block, view))
        return;
    // With the cursor exactly on the first point there is no line to mirror about, so only the
    // marker is drawn.
    if (point.x != firstPoint.x || point.y != firstPoint.y) {
        // The points come in the opposite order to SelMirror's, which makes no difference: the
        // mirror line is the same either way round.
        PreviewSelMirror(*block, point, firstPoint, dc, *view);
        DrawViewXline(*view, &dc, firstPoint.x, firstPoint.y, point.x, point.y, false);
    }
    DrawViewMarker(*view, &dc, firstPoint.x, firstPoint.y);
}

} // namespace kx
