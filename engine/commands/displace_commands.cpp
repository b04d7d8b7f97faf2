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

constexpr int kPickingStep = 101;
constexpr int kSnapHandled = 22;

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

KxCmdDisplace::KxCmdDisplace(std::u16string_view name, int id, KxWindow& window) : KxCommand(name, id, &window)
{
    usesObjectSnap = true;
}

bool KxCmdDisplace::Start(int)
{
    step = 0;
    if (StartWithSelection()) {
        step = 1;
        PromptLine(BasePrompt());
    }
    return step != 0;
}

void KxCmdDisplace::OnText(std::u16string_view text)
{
    if (text.empty()) {
        if (step == 2)
            OnEnter();
        return;
    }
    OnTextAsPoint(text);
}

void KxCmdDisplace::OnLButtonDown(const CGePoint& point)
{
    if (step == 1) {
        basePoint = point;
        if (KxWindow* window = Window()) {
            window->SetRubberBase(&point);
            window->ShowBackBuffer();
        }
        step = 2;
        PromptLine(Id() == KxCmd_MOVE::kId ? u"MOVE_PT1" : u"COPY_PT1");
    } else if (step >= 2 && step != displace_commands_detail::kPickingStep) {
        OnSecondPoint(point);
    }
}

void KxCmdDisplace::OnRButtonDown(const CGePoint&)
{
    if (step != displace_commands_detail::kPickingStep) {
        ShowMenu();
        return;
    }
    KxDbBlock* block = GetBlock();
    if (!block || block->Selection().Count() == 0) {
        Cancel();
        return;
    }
    step = 1;
    PromptLine(BasePrompt());
}

void KxCmdDisplace::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    if (step == 1)
        Prompt(CursorPrompt(false));
    KxDbView* view = GetView();
    KxDbBlock* block = GetBlock();
    if (step < 2 || step == displace_commands_detail::kPickingStep || !view || !block)
        return;
    Prompt(CursorPrompt(true));
    DrawRubberLine(dc, basePoint, point);
    PreviewSelMove(*block, displace_commands_detail::Between(basePoint, point), dc, view->State());
}

bool KxCmdDisplace::AskDisplacement(CGePoint& vector)
{
    vector = CGePoint();
    return AskCoordinate(CGePoint(), vector) && (vector.x != 0 || vector.y != 0);
}

void KxCmd_MOVE::MoveBy(const CGePoint& vector)
{
    if (KxDbBlock* block = GetBlock())
        block->SelMove(vector, withCopy, false);
    if (KxWindow* window = Window())
        window->Redraw();
    Cancel();
}

void KxCmd_MOVE::OnSecondPoint(const CGePoint& point)
{
    if (EqualPoints(point, basePoint, 2)) {
        PromptLine(u"MOVE_PT1");
        return;
    }
    MoveBy(displace_commands_detail::Between(basePoint, point));
}

void KxCmd_MOVE::OnEnter()
{
    MoveBy(basePoint);
}

void KxCmd_MOVE::ShowMenu()
{
    using namespace displace_commands_detail;
    enum : int { kOffset = 2, kCopy = 3, kInput = 4 };
    platform::Menu* menu = platform::CreatePopupMenu();
    if (step == 1) {
        AppendEntry(menu, kOffset, u"MOVE_MENU_OFFSET");
        platform::AppendMenuSeparator(menu);
    }
    AppendEntry(menu, kCopy, u"MOVE_MENU_COPY", withCopy);
    AppendInputEntries(menu, kInput);
    CGePoint vector;
    switch (TrackMenu(menu, kSnapHandled)) {
    case kOffset:
        if (AskDisplacement(vector))
            MoveBy(vector);
        break;
    case kCopy:
        withCopy = !withCopy;
        break;
    case kInput:
        InputCoordinateAsClick();
        break;
    default:
        break;
    }
}

void KxCmd_COPY::PlaceCopies(const CGePoint& vector)
{
    displace_commands_detail::SelectionKept kept;
    if (KxDbBlock* block = GetBlock())
        block->SelMove(vector, true, false);
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmd_COPY::OnSecondPoint(const CGePoint& point)
{
    const bool atBase = EqualPoints(point, basePoint, 2);
    if (!multiple) {
        if (atBase) {
            PromptLine(u"COPY_PT1");
            return;
        }
        if (KxDbBlock* block = GetBlock())
            block->SelMove(displace_commands_detail::Between(basePoint, point), true, false);
        Cancel();
        return;
    }
    if (!atBase)
        PlaceCopies(displace_commands_detail::Between(basePoint, point));
    PromptLine(u"COPY_PT2");
    step = 3;
}

void KxCmd_COPY::OnEnter()
{
    if (KxDbBlock* block = GetBlock())
        block->SelMove(basePoint, true, false);
    Cancel();
}

void KxCmd_COPY::ShowMenu()
{
    using namespace displace_commands_detail;
    enum : int { kOffset = 1, kMultiple = 2, kInput = 3, kFinish = 5 };
    platform::Menu* menu = platform::CreatePopupMenu();
    if (step == 1)
        AppendEntry(menu, kOffset, u"COPY_MENU_OFFSET");
    if (step == 3) {
        AppendEntry(menu, kFinish, u"COPY_MENU_FINISH");
        platform::AppendMenuSeparator(menu);
    }
    AppendEntry(menu, kMultiple, u"COPY_MENU_MULTI", multiple);
    AppendInputEntries(menu, kInput);
    CGePoint vector;
    switch (TrackMenu(menu, kSnapHandled)) {
    case kOffset:
        if (AskDisplacement(vector)) {
            if (KxDbBlock* block = GetBlock())
                block->SelMove(vector, true, false);
            Cancel();
        }
        break;
    case kFinish:
        Cancel();
        break;
    case kMultiple:
        multiple = !multiple;
        break;
    case kInput:
        InputCoordinateAsClick();
        break;
    default:
        break;
    }
}

KxCmd_PASTE::KxCmd_PASTE(std::u16string_view name, KxWindow& window) : KxCommand(name, kId, &window)
{
    usesObjectSnap = true;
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
    step = 1;
    // The pasted entities appear at once with their lower-left corner at the cursor.
    const CGePoint cursor = window->Cursor();
    MovePasted(displace_commands_detail::Between(basePoint, cursor));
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
    enum : int { kInput = 1, kSnapHandled = 2, kExit = 3, kOriginal = 4 };
    platform::Menu* menu = platform::CreatePopupMenu();
    AppendEntry(menu, kExit, u"ENT_MENU_EXIT");
    AppendEntry(menu, kOriginal, u"PASTE_MENU_BYPLACE");
    platform::AppendMenuSeparator(menu);
    AppendEntry(menu, kInput, u"ENT_MENU_INPUT");
    platform::AppendMenuSeparator(menu);
    AddSnapMenu(menu);
    KxDbBlock* block = GetBlock();
    KxWindow* window = Window();
    const int id = TrackMenu(menu, kSnapHandled);
    if ((id == kExit || id == kOriginal) && block && window) {
        block->SelErase();
        if (id == kOriginal && window->PasteClipboard(nullptr)) {
            CGeRect extents;
            if (GetView()->State().GetSelectedExtents(extents))
                window->ZoomRect(extents.x1, extents.y1, extents.x2, extents.y2);
        }
        Cancel();
    } else if (id == kInput && window) {
        CGePoint point = window->Cursor();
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
