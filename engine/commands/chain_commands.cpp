/*
 * Runs a command that grows one entity a vertex at a time. Start takes up an existing entity or
 * makes an empty one, VertexAdded moves the view and the prompt on after a vertex, and Finish
 * settles what stays in the drawing. Finish decides from entity_, cancelled_, continued_ and
 * firstCount_, so these must be right before the run ends. The work on the vertices themselves is
 * left to the derived command's virtual methods.
 */
#include "commands/chain_commands.h"

#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/view.h"
#include "platform/ui/menu.h"

namespace kx {

namespace chain_commands_detail {

constexpr int kContinue = 1;

} // namespace chain_commands_detail

KxCmdGrowingChain::KxCmdGrowingChain(std::u16string_view name, int commandId, KxWindow& window, const MenuIds& menu,
                                     std::u16string_view startPrompt, std::u16string_view nextPrompt)
    : KxCmdPointInput(name, commandId, window),
      menu_(menu),
      startPrompt_(startPrompt),
      nextPrompt_(nextPrompt)
{
}

bool KxCmdGrowingChain::Start(int param)
{
    cancelled_ = false;
    continued_ = false;
    entity_ = nullptr;
    KxDbBlock* block = GetBlock();
    if (!block)
        return false;
    if (param == chain_commands_detail::kContinue) {
        const KxDbDrawing* drawing = GetDrawing();
        KxDbEntity* entity = drawing ? FindContinued(*block, *drawing) : nullptr;
        if (!entity)
            return false;
        // entity_ is set before the count is asked, because VertexCount counts the entity the run
        // grows. One without vertices has no end to go on from, so the run is refused and entity_
        // cleared again.
        entity_ = entity;
        if (VertexCount() == 0) {
            entity_ = nullptr;
            return false;
        }
        continued_ = true;
        // This count divides old vertices from new. With 5 here and 8 at the end, Finish hands 5
        // to KeepAdded or TakeBackAdded, and CanTakeBackVertex turns false once undo is back at 5.
        firstCount_ = VertexCount();
        ContinueFromEnd();
        SetStep(kNextVertex, nextPrompt_);
        return true;
    }
    // Not yet part of the drawing: a run that makes nothing leaves the drawing unmodified.
    startMark_.Note(GetDrawing());
    {
        TrialChange trial(GetDrawing());
        entity_ = MakeEntity(*block);
    }
    if (!entity_)
        return false;
    SetStep(kFirstVertex, startPrompt_);
    return true;
}

void KxCmdGrowingChain::VertexAdded(const CGePoint& point, std::optional<double> direction)
{
    if (direction)
        SetLastSegment(point, *direction);
    else if (KxDbView* view = GetView())
        view->State().lastSegmentEnd = point;
    if (KxWindow* window = Window()) {
        window->Redraw();
        window->SetRubberBase(&point);
    }
    SetStep(kNextVertex, nextPrompt_);
}

void KxCmdGrowingChain::CancelRun()
{
    PromptLine(u"CANCEL_COMMAND");
    // Set before Cancel, since Finish reads it to tell this end from Enter, whose default also
    // calls Cancel but keeps the entity.
    cancelled_ = true;
    Cancel();
}

void KxCmdGrowingChain::OnRButtonDown(const CGePoint&)
{
    if (!entity_)
        return;
    const bool closes = menu_.close != 0;
    const bool endEntries = EndEntriesShown();
    platform::Menu* menu = platform::CreatePopupMenu();
    if (endEntries) {
        AppendEntry(menu, menu_.enter, u"PLINE_MENU_ENTER");
        if (closes) {
            AppendEntry(menu, menu_.close, u"PLINE_MENU_CLOSE");
            AppendEntry(menu, menu_.polygon, u"PLINE_MENU_POLYGON");
        }
    }
    AppendEntry(menu, menu_.cancel, u"ENT_MENU_CANCEL");
    if (endEntries) {
        platform::AppendMenuSeparator(menu);
        if (closes) {
            AppendModeEntries(menu);
            platform::AppendMenuSeparator(menu);
        }
        AppendEntry(menu, menu_.undo, u"PLINE_MENU_UNDO");
    }
    AppendInputEntries(menu, menu_.input);
    const int choice = TrackMenu(menu);
    // Zero is no choice and has to leave here, or it would fall through to OnMenuChoice.
    if (choice == 0)
        return;
    if (choice == menu_.enter)
        OnEnter();
    else if (closes && (choice == menu_.close || choice == menu_.polygon))
        OnClose(choice == menu_.polygon);
    else if (choice == menu_.undo)
        UndoVertex();
    else if (choice == menu_.cancel)
        CancelRun();
    else if (choice == menu_.input)
        InputCoordinateAsClick();
    else
        OnMenuChoice(choice);
}

void KxCmdGrowingChain::Finish()
{
    // The block the run began in, whatever layout the window shows now.
    KxDbBlock* block = entity_ ? entity_->Block() : nullptr;
    KxDbDrawing* drawing = block ? block->Drawing() : nullptr;
    if (block) {
        if (continued_) {
            // The entity is not the run's to remove: only what the run added goes or stays.
            if (cancelled_)
                TakeBackAdded(firstCount_);
            else
                KeepAdded(firstCount_);
            if (drawing)
                drawing->RegenViews(entity_);
        } else if (cancelled_ || VertexCount() < 2) {
            // A new entity with one vertex goes the same way as a cancelled one. PutBack follows
            // the delete so that the mark noted in Start is the one left standing.
            block->DeleteEntity(*entity_);
            startMark_.PutBack(drawing);
            if (drawing)
                drawing->RegenViews(nullptr);
        } else {
            CommitEntity(*entity_);
        }
    }
    entity_ = nullptr;
    continued_ = false;
    FinishRedraw();
}

} // namespace kx
