// A view's regeneration: the display list of the block shown rebuilt for one entity or wholly.
#include "database/view.h"

#include "database/block.h"

namespace kx {

bool KxDbView::Regen(KxDbEntity* entity)
{
    if (!block_)
        return false;
    if (entity) {
        block_->RegenEntityDisplay(*entity, state_, 0);
    } else {
        state_.ClearDisplay();
        block_->RegenDisplay(state_, nullptr, 0);
    }
    state_.UpdateExtents();
    // A window never set is fitted to what the view shows: the sheet of a layout, else the content.
    if (state_.requestedWindow.Height() == 0) {
        CGeRect window = block_->Type() == kBlockPaperSpace ? GetPaperRect() : state_.contentExtents;
        if (!(window.Width() > 0 && window.Height() > 0))
            window.Set(0, 0, 100, 100);
        state_.SetWindowRect(window);
    }
    return true;
}

} // namespace kx
