/*
 * Runs an interactive loop that holds one entity and adds an offset copy of it for a click. Start
 * takes a suitable entity from the selection or asks for one, and PickObject holds what is picked.
 * OffsetThrough turns a click into a side and, in through-point mode, a distance, and MakeOffset
 * adds the copy. The run then returns to picking or, with multiple on, keeps the entity for the
 * next click. step decides what a click means, and entity is set whenever step is not the object
 * step.
 */
#include "commands/offset_command.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/view.h"
#include "display/pixel_markers.h"
#include "entities/offset_worker.h"
#include "foundation/engine_options.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/menu.h"

#include <cmath>

namespace kx {

namespace offset_command_detail {

constexpr int kObjectStep = 1;
constexpr int kSideStep = 2;
constexpr int kThroughStep = 3;

// The initializer runs during static initialization, which registers the command under its id
// without a call from elsewhere.
const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_OFFSET::kId, &MakeBuiltIn<KxCmd_OFFSET>);
    return true;
}();

bool IsOffsettable(const KxDbEntity& entity)
{
    return entity.GetType() == kEntLine || CanOffsetKind(entity.GetType());
}

std::u16string DistanceText(double distance)
{
    return FormatReal(distance, kFieldDecimals);
}

} // namespace offset_command_detail

KxCmd_OFFSET::KxCmd_OFFSET(std::u16string_view name, KxWindow& window) : KxCommand(name, kId, &window)
{
    usesObjectSnap = true;
}

bool KxCmd_OFFSET::Start(int param)
{
    using namespace offset_command_detail;
    EngineOptions& options = CurrentOptions();
    // Saved before grips are switched off, because Finish writes this value back to the shared
    // options.
    savedGrips_ = options.grips;
    options.grips = false;
    if (param == 1)
        mode = kThroughPoint;
    else if (param == 2)
        mode = kDistance;
    const std::u16string modeText = mode == kDistance
        ? std::u16string(GetLangText(u"OFFSET_MODE_DIST")) + u"<" + DistanceText(distance) + u">"
        : std::u16string(GetLangText(u"OFFSET_MODE_POINT"));
    PromptLine(std::u16string(GetLangText(u"OFFSET_MODE")) + u"  " + modeText);
    ResetCounts();
    entity = nullptr;
    if (KxDbBlock* block = GetBlock()) {
        const KxSelSet& selection = block->Selection();
        // The count is tested first, so First() is read only when exactly one entity is selected.
        // Two or more leave open which one to offset, so they are deselected and the user picks.
        if (selection.Count() == 1 && IsOffsettable(*selection.First()->entity)) {
            entity = selection.First()->entity;
        } else if (selection.Count() > 1) {
            block->Unselect();
            if (KxWindow* window = Window())
                window->Redraw();
        }
    }
    if (entity) {
        SetStep(mode == kDistance ? kSideStep : kThroughStep);
    } else {
        step = kObjectStep;
        HideCrossCursor();
        // snapHeld_ records the suspension, so that one ResumeSnap matches it, in PickObject or in
        // Finish.
        SuspendSnap();
        snapHeld_ = true;
        PromptLine(StepPrompt());
    }
    return true;
}

const char16_t* KxCmd_OFFSET::StepPrompt() const
{
    switch (step) {
    case offset_command_detail::kSideStep:
        return u"OFFSET_SIDE";
    case offset_command_detail::kThroughStep:
        return u"OFFSET_POINT";
    default:
        return u"OFFSET_SELOBJ";
    }
}

void KxCmd_OFFSET::SetStep(int next)
{
    step = next;
    PromptLine(StepPrompt());
}

void KxCmd_OFFSET::AskForObject()
{
    // Deselected first, because the pointer needed for it is cleared next.
    if (KxDbBlock* block = GetBlock(); block && entity)
        block->SelectEnt(*entity, false);
    entity = nullptr;
    step = offset_command_detail::kObjectStep;
    HideCrossCursor();
    // The callers come here only with an entity held, when snapping is not suspended, so
    // suspensions do not pile up.
    SuspendSnap();
    snapHeld_ = true;
    PromptLine(StepPrompt());
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmd_OFFSET::OnLButtonDown(const CGePoint& point)
{
    if (step == offset_command_detail::kObjectStep)
        PickObject();
    else
        OffsetThrough(point);
}

void KxCmd_OFFSET::PickObject()
{
    KxDbEntity* picked = PickAtCursor();
    KxDbBlock* block = GetBlock();
    if (!picked || !block)
        return;
    RestoreCrossCursor();
    if (snapHeld_) {
        ResumeSnap();
        snapHeld_ = false;
    }
    if (!offset_command_detail::IsOffsettable(*picked))
        return;
    entity = picked;
    block->SelectEnt(*entity, true);
    if (KxWindow* window = Window())
        window->Redraw();
    SetStep(mode == kDistance ? offset_command_detail::kSideStep : offset_command_detail::kThroughStep);
}

void KxCmd_OFFSET::OffsetThrough(const CGePoint& point)
{
    // The sign tells the side of the entity and the size how far the point is from it. A result of
    // 0 names no side, so the click is ignored.
    double signedDistance = 0;
    if (!entity || !GetOffsetDistance(point, *entity, signedDistance) || signedDistance == 0)
        return;
    negativeSide = signedDistance < 0;
    // Only the through step takes the distance from the click; the side step uses just the sign. A
    // result of -2.5 sets negativeSide, and in the through step also sets distance to 2.5.
    if (step == offset_command_detail::kThroughStep)
        distance = std::fabs(signedDistance);
    MakeOffset();
}

void KxCmd_OFFSET::MakeOffset()
{
    KxDbBlock* block = GetBlock();
    if (!block)
        return;
    // Each side has its own count. With distance 2 and multiple on, two clicks on the positive
    // side and one on the negative give offsets 2, 4 and -2. In through-point mode both counts
    // stay 1, so the offset equals the clicked distance.
    const double signedOffset = negativeSide ? -(distance * negativeCount) : distance * positiveCount;
    if (!OffsetEntity(*entity, signedOffset, nullptr, nullptr, *block)) {
        // An inward offset past the object's middle leaves nothing to draw; the step asks again.
        PromptLine(u"OFFSET_NONE");
        PromptLine(StepPrompt());
        return;
    }
    if (KxDbDrawing* drawing = GetDrawing())
        drawing->RegenViews(nullptr);
    // Reached only after a copy was made, so a failed offset neither uses up a count nor releases
    // the entity.
    if (!multiple)
        AskForObject();
    else if (mode == kDistance)
        ++(negativeSide ? negativeCount : positiveCount);
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmd_OFFSET::SwitchMode(int next)
{
    if (mode == next)
        return;
    // The mode changes even if the distance dialog then returns no value; the kept distance
    // applies in that case.
    mode = next;
    if (mode == kDistance)
        AskDistance();
    ResetCounts();
    // While an object is still to be picked the step stays, and PickObject later chooses the next
    // step from the new mode.
    if (step != offset_command_detail::kObjectStep)
        SetStep(mode == kDistance ? offset_command_detail::kSideStep : offset_command_detail::kThroughStep);
}

void KxCmd_OFFSET::AskDistance()
{
    // Any number is taken, a negative one putting the copies on the other side of the clicks.
    std::u16string text = offset_command_detail::DistanceText(distance);
    // Without a value from the dialog the distance stays as it was.
    if (const std::optional<double> value = AskValue(u"OFFSET", u"OFFSET_DIST_PROMPT", text, ParsePlainNumber))
        distance = *value;
}

void KxCmd_OFFSET::OnRButtonDown(const CGePoint&)
{
    using namespace offset_command_detail;
    enum : int { kPointEntry = 1, kDistEntry = 2, kInput = 3, kDistDialog = 4, kMultiple = 5, kExit = 7 };
    platform::Menu* menu = platform::CreatePopupMenu();
    AppendEntry(menu, kPointEntry, u"OFFSET_MODE_POINT", mode == kThroughPoint);
    platform::AppendMenuItem(menu, kDistEntry,
                             std::u16string(GetLangText(u"OFFSET_MODE_DIST")) + u" <" + DistanceText(distance) + u">",
                             mode == kDistance ? platform::menu_flag::Checked : 0);
    platform::AppendMenuSeparator(menu);
    AppendEntry(menu, kMultiple, u"OFFSET_MENU_MULTI", multiple);
    platform::AppendMenuSeparator(menu);
    if (mode == kThroughPoint) {
        AppendEntry(menu, kInput, u"ENT_MENU_INPUT");
        AppendSnapSubmenu(menu);
    } else {
        AppendEntry(menu, kDistDialog, u"OFFSET_MENU_DIST");
    }
    platform::AppendMenuSeparator(menu);
    AppendEntry(menu, kExit, u"ENT_MENU_EXIT");
    switch (TrackMenu(menu)) {
    case kPointEntry:
        SwitchMode(kThroughPoint);
        break;
    case kDistEntry:
        SwitchMode(kDistance);
        break;
    case kMultiple:
        multiple = !multiple;
        ResetCounts();
        // With multiple off an entity serves for one copy, so the one held is released and the
        // next click picks again.
        if (!multiple && entity)
            AskForObject();
        break;
    case kInput:
        InputCoordinateAsClick();
        break;
    case kDistDialog:
        AskDistance();
        // The counts are multiples of the distance, so after a change the next copy on either side
        // starts one distance out again.
        ResetCounts();
        break;
    case kExit:
        Cancel();
        break;
    default:
        break;
    }
}

void KxCmd_OFFSET::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    if (step == offset_command_detail::kObjectStep) {
        if (KxDbView* view = GetView()) {
            dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
            DrawSquareMark(dc, view->State().WorldToPixel(point), CurrentOptions().pickBox, false);
        }
    }
    Prompt(StepPrompt());
}

void KxCmd_OFFSET::Finish()
{
    CurrentOptions().grips = savedGrips_;
    RestoreCrossCursor();
    // Still held only when the run ends while an object is being picked; otherwise PickObject has
    // already resumed snapping, or Start never suspended it.
    if (snapHeld_) {
        ResumeSnap();
        snapHeld_ = false;
    }
    FinishRedraw();
}

} // namespace kx
