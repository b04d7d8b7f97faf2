/*
 * Lets an ordinary block be edited in place by showing it in the drawing's first view, and puts
 * the model space back there afterwards. EditBlock notes the view the window was on, the first
 * view's rectangle and the block's undo serial. ExitBlockEdit uses the first two to restore the
 * display, and KeepBlockEditStep uses the serial to record the whole session as one undo step on
 * another block's stack. A set editReturnView_ marks an open session, and without it ExitBlockEdit
 * does nothing.
 */
#include "commands/window.h"

#include "database/block.h"
#include "database/drawing.h"
#include "database/undo_steps.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/app_name.h"
#include "foundation/lang_tables.h"
#include "platform/core/message_box.h"
#include "platform/ui/input.h"

#include <memory>

namespace kx {

namespace window_block_edit_detail {

// The view is still one of the drawing's.
bool IsViewOf(const KxDbDrawing& drawing, const KxDbView* view)
{
    // Compares addresses without following the pointer, so a view already removed from the drawing
    // can still be asked about.
    for (KxDbView* each = drawing.Views().FirstView(); each; each = each->NextView())
        if (each == view)
            return true;
    return false;
}

} // namespace window_block_edit_detail

bool KxWindow::EditBlock(KxDbBlock* block)
{
    KxDbDrawing* drawing = GetDrawing();
    if (!block || block->Type() != kBlockOrdinary || !drawing || block->Drawing() != drawing)
        return false;
    KxDbView* model = drawing->Views().FirstView();
    if (!model)
        return false;
    // Saved on first entry alone: going from one block straight to another keeps the original view
    // and rectangle, so leaving returns to where the first edit began.
    if (!editReturnView_) {
        editSavedWindow_ = model->State().visibleWindow;
        editReturnView_ = view_;
        if (view_ != model)
            SelectView(model, true);
    }
    // The earlier block's session is recorded here, before its id and start serial are overwritten
    // below. If the model space itself was shown, KeepBlockEditStep pushes nothing, since edited
    // and space are then the same block.
    if (KxDbBlock* shown = model->Block()) {
        shown->Unselect();
        if (shown != block)
            KeepBlockEditStep(*shown, drawing->ModelSpace());
    }
    editedBlockId_ = block->id;
    editStartSerial_ = block->UndoStack().DoneSerial();
    model->SetBlock(block, true);
    ZoomExtents();
    model->State().ClearZoomHistory();
    UpdatePropWindow(true);
    return true;
}

bool KxWindow::ExitBlockEdit()
{
    using namespace window_block_edit_detail;
    KxDbDrawing* drawing = GetDrawing();
    if (!editReturnView_ || !drawing)
        return false;
    KxDbView* model = drawing->Views().FirstView();
    // The view may have been removed during the edit; the first view then takes its place.
    KxDbView* back = IsViewOf(*drawing, editReturnView_) ? editReturnView_ : model;
    editReturnView_ = nullptr;
    if (!model)
        return true;
    KxDbBlock* edited = model->Block();
    if (edited) {
        edited->Unselect();
        if (edited->Flags() & kBlockFlagHasAttDefs)
            drawing->UpdateBlockRefs(edited, false);
    }
    model->SetBlock(drawing->ModelSpace(), false);
    model->State().SetWindowRect(editSavedWindow_);
    model->State().UpdateTransform();
    if (back != view_)
        SelectView(back, true);
    // GetBlock is asked after the view switch, so the step goes to the block now on screen, where
    // the next undo looks for it.
    if (edited)
        KeepBlockEditStep(*edited, GetBlock());
    drawing->RegenViews(nullptr);
    model->State().ClearZoomHistory();
    UpdateScrollBars();
    UpdatePropWindow(true);
    Redraw();
    return true;
}

// Unlike ExitBlockEdit, this works on the current view, stays there and zooms to extents instead
// of restoring the saved rectangle.
void KxWindow::PutEditedBlockBack()
{
    KxDbBlock* shown = view_ ? view_->Block() : nullptr;
    KxDbDrawing* drawing = view_ ? view_->Drawing() : nullptr;
    if (!shown || !drawing || shown->Type() != kBlockOrdinary)
        return;
    shown->Unselect();
    drawing->UpdateBlockRefs(shown, true);
    view_->SetBlock(drawing->ModelSpace(), true);
    KeepBlockEditStep(*shown, drawing->ModelSpace());
    ZoomExtents();
    view_->State().ClearZoomHistory();
    editReturnView_ = nullptr;
}

void KxWindow::KeepBlockEditStep(KxDbBlock& edited, KxDbBlock* space)
{
    // With serial 12 at the start and 15 now, a step holding 12 and 15 is pushed; with 12 still
    // the last, nothing changed and nothing is pushed.
    const uint64_t last = edited.UndoStack().DoneSerial();
    if (space && space != &edited && edited.id == editedBlockId_ && last > editStartSerial_)
        space->UndoStack().Push(std::make_unique<KxUndoBlockEdit>(edited.id, editStartSerial_, last));
    editedBlockId_ = 0;
}

bool KxWindow::AskCloseBlockEditor()
{
    KxDbBlock* block = GetBlock();
    // False means no question was asked. Once the box has been shown the result is true, even if
    // the user answers No and stays in the block.
    if (!EditsBlock() || running_ || (block && block->Selection().Count() > 0))
        return false;
    platform::MessageBoxRequest request;
    request.owner = hwnd_;
    request.text = std::u16string(GetLangText(u"EDITBLOCK_EXIT"));
    request.caption = GetAppNames().appName;
    request.icon = platform::MessageIcon::Question;
    request.buttons = platform::MessageButtons::YesNo;
    if (platform::ShowMessageBox(request) == platform::MessageAnswer::Yes) {
        platform::SetFocus(hwnd_);
        Escape();
        ExitBlockEdit();
    }
    return true;
}

} // namespace kx
