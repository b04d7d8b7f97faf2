/*
 * Displaces the selected entities of the shown block by a vector taken from clicks, typed points
 * or a dialog. MOVE and COPY share one flow: picking, a base point, then a second point, whose
 * difference goes to a virtual DisplaceBy that edits the block and ends the run. COPY can instead
 * stay at the second point and place set after set from the same base. PASTE has its own flow: the
 * pasted entities are in the block from the start and are moved there again by the click. Each
 * displacement goes through the block's SelMove, so it depends on the selection still being there.
 */
#include "commands/displace_commands.h"

#include "commands/builtin_commands.h"
#include "commands/command_guards.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/view.h"
#include "display/selection_previews.h"
#include "foundation/engine_options.h"
#include "foundation/lang_tables.h"
#include "platform/ui/menu.h"

namespace kx {

namespace displace_commands_detail {

// The constant exists for its initializer, which ties each command id to its factory during static
// initialization; nothing here reads the value.
const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_MOVE::kId, &MakeBuiltIn<KxCmd_MOVE>);
    RegisterBuiltInCommand(KxCmd_COPY::kId, &MakeBuiltIn<KxCmd_COPY>);
    RegisterBuiltInCommand(KxCmd_PASTE::kId, &MakeBuiltIn<KxCmd_PASTE>);
    return true;
}();

// UNSELAFTER held off while it lives, so an edit leaves the selection for the next one.
class SelectionKept : public OptionHeld {
public:
    SelectionKept() : OptionHeld(CurrentOptions().unselectAfter, false) {}
};

// The vector from one point to the other.
CGePoint Between(const CGePoint& from, const CGePoint& to)
{
    return {to.x - from.x, to.y - from.y};
}

} // namespace displace_commands_detail

KxCmdDisplace::KxCmdDisplace(std::u16string_view name, int commandId, KxWindow& window, const Prompts& prompts)
    : KxCmdPointInput(name, commandId, window),
      prompts_(prompts)
{
}

bool KxCmdDisplace::Start(int)
{
    // Idle is set first so that the return value can tell whether StartWithSelection left the
    // command in a step. If it entered the picking step, the run goes on and the base point is
    // asked for at the right click that ends the picking.
    step = kIdleStep;
    if (StartWithSelection())
        SetStep(kBasePoint, prompts_.base);
    return step != kIdleStep;
}

void KxCmdDisplace::OnText(std::u16string_view text)
{
    if (text.empty()) {
        // Enter counts at the second point only. A base point of (30, 20) is then itself the
        // vector: 30 in x and 20 in y.
        if (step == kSecondPoint)
            DisplaceBy(basePoint);
        return;
    }
    OnTextAsPoint(text);
}

void KxCmdDisplace::OnLButtonDown(const CGePoint& point)
{
    if (step == kBasePoint) {
        basePoint = point;
        if (KxWindow* window = Window()) {
            window->SetRubberBase(&point);
            window->ShowBackBuffer();
        }
        SetStep(kSecondPoint, prompts_.second);
    } else if (step >= kSecondPoint && step != kSelectingStep) {
        // The range test in the condition also lets through steps a derived command adds above the
        // second point, such as COPY's kNextCopy. The picking step is ruled out by name.
        OnSecondPoint(point);
    }
}

void KxCmdDisplace::OnRButtonDown(const CGePoint&)
{
    if (step != kSelectingStep) {
        ShowMenu();
        return;
    }
    KxDbBlock* block = GetBlock();
    // Picking that ends with nothing selected ends the command, so the point steps start with a
    // selection.
    if (!block || block->Selection().Count() == 0) {
        Cancel();
        return;
    }
    SetStep(kBasePoint, prompts_.base);
}

void KxCmdDisplace::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    if (step == kBasePoint)
        Prompt(prompts_.cursorBase);
    KxDbView* view = GetView();
    KxDbBlock* block = GetBlock();
    if (step < kSecondPoint || step == kSelectingStep || !view || !block)
        return;
    Prompt(prompts_.cursorSecond);
    DrawRubberLine(dc, basePoint, point);
    // The vector is computed as in OnSecondPoint, so the preview shows what a click at this place
    // would do. The entities themselves stay where they are until then.
    PreviewSelMove(*block, displace_commands_detail::Between(basePoint, point), dc, view->State());
}

void KxCmdDisplace::OnSecondPoint(const CGePoint& point)
{
    if (EqualPoints(point, basePoint, 2))
        PromptLine(prompts_.second);
    else
        DisplaceBy(displace_commands_detail::Between(basePoint, point));
}

int KxCmdDisplace::TrackDisplaceMenu(platform::Menu* menu, int offsetId, int inputId)
{
    // The shared input entries come last, after those the caller has already appended, and
    // tracking starts only once the menu is complete.
    AppendInputEntries(menu, inputId);
    const int choice = TrackMenu(menu);
    if (choice == offsetId) {
        // The "Specify Displacement..." entry: a confirmed vector other than zero.
        CGePoint vector;
        // A cancelled dialog or a zero vector changes nothing and leaves the command at its step.
        if (AskCoordinate(CGePoint(), vector) && (vector.x != 0 || vector.y != 0))
            DisplaceBy(vector);
        return 0;
    }
    if (choice == inputId) {
        InputCoordinateAsClick();
        return 0;
    }
    return choice;
}

void KxCmd_MOVE::DisplaceBy(const CGePoint& vector)
{
    // withCopy is read at this moment, so switching it in the menu after the base point still
    // affects the displacement about to be made.
    if (KxDbBlock* block = GetBlock())
        block->SelMove(vector, withCopy, false);
    if (KxWindow* window = Window())
        window->Redraw();
    Cancel();
}

void KxCmd_MOVE::ShowMenu()
{
    enum : int { kOffset = 2, kCopy = 3, kInput = 4 };
    platform::Menu* menu = platform::CreatePopupMenu();
    // The displacement entry needs no points, so it is offered only before a base point is taken.
    if (step == kBasePoint) {
        AppendEntry(menu, kOffset, u"MOVE_MENU_OFFSET");
        platform::AppendMenuSeparator(menu);
    }
    AppendEntry(menu, kCopy, u"MOVE_MENU_COPY", withCopy);
    if (TrackDisplaceMenu(menu, kOffset, kInput) == kCopy)
        withCopy = !withCopy;
}

void KxCmd_COPY::PlaceCopies(const CGePoint& vector)
{
    // The guard has to be a named local: it must outlive the SelMove call, or UNSELAFTER could
    // drop the selection that the next set is copied from.
    displace_commands_detail::SelectionKept kept;
    if (KxDbBlock* block = GetBlock())
        block->SelMove(vector, true, false);
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmd_COPY::OnSecondPoint(const CGePoint& point)
{
    if (!multiple) {
        KxCmdDisplace::OnSecondPoint(point);
        return;
    }
    // Each vector starts at the unchanged base point, not at the last set. With the base at (0,
    // 0), clicks at (10, 0) and (20, 0) give the vectors (10, 0) and (20, 0).
    if (!EqualPoints(point, basePoint, 2))
        PlaceCopies(displace_commands_detail::Between(basePoint, point));
    PromptLine(u"COPY_PT2");
    // Set directly because the prompt has just been printed. The step makes the menu offer Finish
    // and stops Enter from using the base point as a vector.
    step = kNextCopy;
}

void KxCmd_COPY::DisplaceBy(const CGePoint& vector)
{
    if (KxDbBlock* block = GetBlock())
        block->SelMove(vector, true, false);
    Cancel();
}

void KxCmd_COPY::ShowMenu()
{
    enum : int { kOffset = 1, kMultiple = 2, kInput = 3, kFinish = 5 };
    platform::Menu* menu = platform::CreatePopupMenu();
    if (step == kBasePoint)
        AppendEntry(menu, kOffset, u"COPY_MENU_OFFSET");
    if (step == kNextCopy) {
        AppendEntry(menu, kFinish, u"COPY_MENU_FINISH");
        platform::AppendMenuSeparator(menu);
    }
    AppendEntry(menu, kMultiple, u"COPY_MENU_MULTI", multiple);
    switch (TrackDisplaceMenu(menu, kOffset, kInput)) {
    case kFinish:
        Cancel();
        break;
    case kMultiple:
        // Switching this off between copies sends the next point to the base class, which places
        // one last set and ends the run.
        multiple = !multiple;
        break;
    default:
        break;
    }
}

void KxCmd_PASTE::MovePasted(const CGePoint& vector)
{
    displace_commands_detail::SelectionKept kept;
    if (KxDbBlock* block = GetBlock())
        block->SelMove(vector, false, false);
}

bool KxCmd_PASTE::Start(int)
{
    // Finish puts GRIPS back also when nothing was pasted.
    savedGrips_ = CurrentOptions().grips;
    KxWindow* window = Window();
    if (!window || !window->PasteClipboard(&basePoint))
        return false;
    step = kPlacingStep;
    // The pasted entities appear at once with their lower-left corner at the cursor.
    const CGePoint cursor = window->Cursor();
    // PasteClipboard has filled basePoint with the corner of the pasted entities. A corner at
    // (100, 50) and a cursor at (400, 300) give the vector (300, 250).
    MovePasted(displace_commands_detail::Between(basePoint, cursor));
    // The entities now sit at the cursor, so later vectors must start there. A click at (410, 300)
    // then moves them by a further (10, 0), not by the whole way from the old corner.
    basePoint = cursor;
    CurrentOptions().grips = false;
    window->SetRubberBase(nullptr);
    PromptLine(u"PASTE_PT0");
    return true;
}

void KxCmd_PASTE::OnLButtonDown(const CGePoint& point)
{
    if (!EqualPoints(point, basePoint, 2)) {
        MovePasted(displace_commands_detail::Between(basePoint, point));
        // The selection was kept through the moves because it marks the pasted entities; once they
        // are placed it is released.
        if (KxDbBlock* block = GetBlock())
            block->Unselect();
        if (KxWindow* window = Window())
            window->Redraw();
        Cancel();
    }
    PromptLine(u"PASTE_PT0");
}

void KxCmd_PASTE::OnRButtonDown(const CGePoint&)
{
    enum : int { kInput = 1, kExit = 3, kOriginal = 4 };
    platform::Menu* menu = platform::CreatePopupMenu();
    AppendEntry(menu, kExit, u"ENT_MENU_EXIT");
    AppendEntry(menu, kOriginal, u"PASTE_MENU_BYPLACE");
    platform::AppendMenuSeparator(menu);
    AppendEntry(menu, kInput, u"ENT_MENU_INPUT");
    platform::AppendMenuSeparator(menu);
    AddSnapMenu(menu);
    KxDbBlock* block = GetBlock();
    KxWindow* window = Window();
    const int choice = TrackMenu(menu);
    if ((choice == kExit || choice == kOriginal) && block && window) {
        // The selection is the pasted set, so erasing it undoes the paste. For the original place
        // the clipboard is then pasted afresh, with no base point asked for and no move, and the
        // window zooms to the result.
        block->SelErase();
        if (choice == kOriginal && window->PasteClipboard(nullptr)) {
            CGeRect extents;
            if (GetView()->State().GetSelectedExtents(extents))
                window->ZoomRect(extents.x1, extents.y1, extents.x2, extents.y2);
        }
        Cancel();
    } else if (choice == kInput && window) {
        CGePoint point = window->Cursor();
        // The typed point goes through the click handler, so the two-pixel test applies to it as
        // well.
        if (AskCoordinate(CGePoint(), point))
            OnLButtonDown(point);
    }
}

void KxCmd_PASTE::Finish()
{
    CurrentOptions().grips = savedGrips_;
    FinishRedraw();
}

void KxCmd_PASTE::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    Prompt(u"PASTE_PT0");
    KxDbView* view = GetView();
    KxDbBlock* block = GetBlock();
    if (!view || !block)
        return;
    DrawRubberLine(dc, basePoint, point);
    PreviewSelMove(*block, displace_commands_detail::Between(basePoint, point), dc, view->State());
}

} // namespace kx
