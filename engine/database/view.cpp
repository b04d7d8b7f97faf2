/*
 * Binds a view to the block it shows and keeps its display state in step with that block and the
 * paper. SetBlock checks the kind of block, then refreshes the base point and the transform before
 * any regeneration. SetPaper changes the sheet and regenerates only when a viewport had to move.
 */
#include "database/view.h"

#include "database/block.h"
#include "database/viewport_base.h"
#include "foundation/engine_options.h"
#include "foundation/error_state.h"

namespace kx {

namespace view_detail {

bool IsPaperSpace(const KxDbBlock* block)
{
    return block && block->Type() == kBlockPaperSpace;
}

} // namespace view_detail

// The state is given the address of the layout, which is declared before it in the class and so is
// already constructed; keep that order.
KxDbView::KxDbView(KxDbDrawing* drawing, bool paperLayout, bool modelView)
    : KxDbTableRecord(drawing, KxObjectType::View),
      layout_(paperLayout),
      state_(drawing, &layout_),
      modelView_(modelView)
{
    if (paperLayout) {
        state_.SetWindowRect(layout_.GetPaperRect());
    } else {
        CGeRect window;
        window.Set(-10, -10, 110, 110);
        state_.SetWindowRect(window);
    }
}

bool KxDbView::SetBlock(KxDbBlock* block, bool regenerate)
{
    if (!block) {
        block_ = nullptr;
        return true;
    }
    // Only a bound view is checked: the first block, or one given after null, may be of either
    // kind. A refusal leaves the old binding untouched.
    if (block_) {
        const bool showsPaper = view_detail::IsPaperSpace(block_);
        const bool givenPaper = view_detail::IsPaperSpace(block);
        if (givenPaper && !showsPaper) {
            SetErrorCode(kErrorPaperBlockForModelView);
            return false;
        }
        if (!givenPaper && showsPaper) {
            SetErrorCode(kErrorModelBlockForPaperView);
            return false;
        }
    }
    block_ = block;
    state_.showBlockBasePoint = block->Type() == kBlockOrdinary && CurrentOptions().showBlockBasePoint;
    TakeBlockBasePoint();
    state_.UpdateTransform();
    if (regenerate)
        Regen(nullptr);
    return true;
}

void KxDbView::SetPaper(const KxPaperSize& paper)
{
    const CGeRect before = GetPaperRect();
    layout_.paper = paper;
    const CGeRect after = GetPaperRect();
    // The paper is already stored here; without a block or a changed rectangle no viewport needs
    // moving.
    if (!block_ || before == after)
        return;
    // Moved, a viewport stays where a print reaches it, inside the printer's margins.
    const CGeRect printable = PrintableSheet(layout_);
    bool moved = false;
    for (KxDbEntity* entity = block_->FirstEntity(); entity; entity = entity->NextEntity()) {
        if (entity->TypeCode() != kEntViewport || entity->IsErased())
            continue;
        auto* viewport = static_cast<KxDbViewportBase*>(entity);
        const CGeRect frame = viewport->SheetRect();
        viewport->MoveOntoSheet(printable);
        moved = moved || viewport->SheetRect() != frame;
    }
    if (moved)
        Regen(nullptr);
}

void KxDbView::TakeBlockBasePoint()
{
    if (block_)
        state_.blockBasePoint = CGePoint(block_->BaseX(), block_->BaseY());
}

bool KxDbView::IsModelView() const
{
    // The block decides, not the layout settings, so an unbound view can qualify. The empty test
    // must precede front(), which is undefined on an empty name.
    return !view_detail::IsPaperSpace(block_) && !modelView_ && !Name().empty() && Name().front() == u'*';
}

} // namespace kx
