// A view's regeneration: the display list of the block shown rebuilt for one entity or wholly, or
// following a motion of its selection.
#include "database/view.h"

#include "database/block.h"
#include "database/view_display.h"

namespace kx {

bool KxDbView::Regen(KxDbEntity* entity)
{
    if (!block_)
        return false;
    if (entity) {
        block_->RegenEntityDisplay(*entity, state_, 0);
        state_.UpdateExtents();
    } else {
        state_.ClearDisplay();
        block_->RegenDisplay(state_, nullptr, 0);
        // Built from empty, the list took in each group's extents as it closed it: no second walk.
        if (const KxViewDisplay* display = state_.Display())
            state_.contentExtents = display->Extents();
    }
    FitWindowNeverSet();
    return true;
}

bool KxDbView::FollowMotion(const KxEntityMotion& motion)
{
    if (!block_)
        return false;
    block_->FollowMotionDisplay(state_, motion);
    if (const KxViewDisplay* display = state_.Display())
        state_.contentExtents = display->Extents();
    FitWindowNeverSet();
    return true;
}

void KxDbView::FitWindowNeverSet()
{
    if (state_.requestedWindow.Height() != 0)
        return;
    CGeRect window = block_->Type() == kBlockPaperSpace ? GetPaperRect() : state_.contentExtents;
    if (!(window.Width() > 0 && window.Height() > 0))
        window.Set(0, 0, 100, 100);
    state_.SetWindowRect(window);
}

} // namespace kx
