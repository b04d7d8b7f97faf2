// The drawing window's scroll bars: set from what the view shows within the drawing's extents, and
// their clicks and thumb drags turned into pans.
#include "commands/window.h"
#include "database/drawing.h"
#include "database/view.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "platform/ui/scroll_bar.h"

#include <algorithm>

namespace kx {

namespace window_scroll_detail {

constexpr int kLargestRange = 65535;
// The two tokens tell PushZoomHistory which bar moves the view, so they must differ from each
// other.
constexpr int kHorizontalScrollToken = 2;
constexpr int kVerticalScrollToken = 3;

int Pixels(double length, double unitsPerPixel)
{
    // Adding a half before the cut rounds a length to the nearest pixel: 10.4 units at 0.5 per
    // pixel are 20.8, hence 21.
    return int(length / unitsPerPixel + 0.5);
}

} // namespace window_scroll_detail

void KxWindow::UpdateScrollBars()
{
    using namespace window_scroll_detail;
    if (!view_)
        return;
    const KxViewState& state = view_->State();
    const CGeRect& shown = state.visibleWindow;
    if (view_->IsPaperLayout())
        GetDrawing()->SyncLayoutsZoom(shown);
    // A window that is gone counts as having no bars; the property window and the host event below
    // are still served.
    const uint32_t style = platform::IsWindow(hwnd_) ? platform::GetStyle(hwnd_) : 0;
    if (style & (platform::style::HScroll | platform::style::VScroll)) {
        CGeRect extent = state.contentExtents;
        // The shown part may lie outside the drawing, so the range covers both and the position
        // cannot be negative.
        extent.Unite(shown);
        const double u = state.unitsPerPixel;
        auto setBar = [&](platform::ScrollBarKind bar, double length, double page, double position, size_t axis) {
            int range = Pixels(length, u);
            int pageSize = Pixels(page, u);
            int at = std::max(0, std::min(Pixels(position, u), range - pageSize));
            // When the page fills the whole range there is nothing to scroll, and the position is
            // put in the middle.
            if (pageSize >= range)
                at = range / 2;
            int scale = 1;
            // Range, page and position are halved together to keep their proportions: a range of
            // 200000 becomes 50000 with scale 4.
            while (range > kLargestRange) {
                range /= 2;
                pageSize /= 2;
                at /= 2;
                scale *= 2;
            }
            platform::SetScrollInfo(hwnd_, bar, {0, range, pageSize, at, at});
            // OnScroll measures from this position and multiplies by this scale, so both must
            // match what the bar was given.
            scrollPos_[axis] = at;
            scrollScale_[axis] = scale;
        };
        setBar(platform::ScrollBarKind::Horizontal, extent.Width(), shown.Width(), shown.x1 - extent.x1, 0);
        // The vertical position counts down from the top of the extent, because the bar grows
        // downwards and world y upwards.
        setBar(platform::ScrollBarKind::Vertical, extent.Height(), shown.Height(), extent.y2 - shown.y2, 1);
    }
    UpdatePropWindow(false);
    FireHostEvent<HostEvent::Zoom>(static_cast<void*>(this), shown.x1, shown.y1, shown.x2, shown.y2,
                                   state.unitsPerPixel);
}

void KxWindow::OnHScroll(int code, int position)
{
    OnScroll(false, code, position);
}

void KxWindow::OnVScroll(int code, int position)
{
    OnScroll(true, code, position);
}

void KxWindow::OnScroll(bool vertical, int code, int position)
{
    using namespace window_scroll_detail;
    if (!view_)
        return;
    KxViewState& state = view_->State();
    // Must come before the pan, while the state still holds the view to return to.
    state.PushZoomHistory(vertical ? kVerticalScrollToken : kHorizontalScrollToken);
    const size_t axis = vertical ? 1 : 0;
    // A bar whose range was halved to fit moves the view by the pixels its steps stand for.
    const int step = (position - scrollPos_[axis]) * scrollScale_[axis];
    state.ScrollPan(vertical, code, step, CurrentOptions().realTimeScrollBars);
    // Sets the stored positions anew after the pan, since the next step is measured from them.
    UpdateScrollBars();
    Redraw();
}

} // namespace kx
