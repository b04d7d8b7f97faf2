// Zooming and panning a view: the world window it asks for, the history of the windows it showed and
// the scroll-bar steps. Each change asks for a window; the transform then fits it to the pixels.
#include "database/extents_fit.h"
#include "database/layout_settings.h"
#include "database/view_state.h"
#include "foundation/engine_context.h"
#include "foundation/engine_options.h"

#include <algorithm>

namespace kx {

namespace view_zoom_detail {

// A zoom that would leave the window's larger side outside these bounds is refused.
constexpr double kSmallestWindow = 0.001;
constexpr double kLargestWindow = 1e9;
// Margins round what a zoom shows: the extents, the selection.
constexpr double kExtentsMargin = 1.01;
constexpr double kSelectionMargin = 1.5;
// Scroll-bar steps, in pixels.
constexpr double kScrollLinePixels = 16;
constexpr double kScrollPagePixels = 64;

// The token of the last continuous operation that pushed a window (a run of wheel or scroll steps);
// one for the whole engine.
struct ZoomHistoryToken {
    int last = 0;
};

} // namespace view_zoom_detail

void KxViewState::TakeWindow(const CGeRect& rect)
{
    requestedWindow = rect;
    UpdateTransform();
}

void KxViewState::SetWindow(const CGeRect& rect)
{
    // A rectangle without extent (a click taken for a zoom window) would leave nothing to show.
    const bool hasExtent = std::max(rect.Width(), rect.Height()) > 0;
    if (pixelWidth > 0 && pixelHeight > 0 && hasExtent)
        requestedWindow = rect;
    UpdateTransform();
}

void KxViewState::ZoomRect(double x1, double y1, double x2, double y2)
{
    CGeRect rect;
    rect.Set(x1, y1, x2, y2);
    SetWindow(rect);
}

void KxViewState::ZoomScale(double factor, bool aboutPoint, double x, double y)
{
    using namespace view_zoom_detail;
    if (!(factor > 0))
        return;
    if (!aboutPoint) {
        const CGePoint centre = requestedWindow.GetCenter();
        x = centre.x;
        y = centre.y;
    }
    // The visible window shrunk toward (x, y) keeps that point on its pixel.
    const CGeRect& v = visibleWindow;
    const double centreX = (x - (x - v.x1) / factor + x + (v.x2 - x) / factor) / 2;
    const double centreY = (y - (y - v.y1) / factor + y + (v.y2 - y) / factor) / 2;
    const double halfWidth = requestedWindow.Width() / factor / 2;
    const double halfHeight = requestedWindow.Height() / factor / 2;
    const double larger = 2 * std::max(halfWidth, halfHeight);
    if (!(larger > kSmallestWindow && larger < kLargestWindow))
        return;
    CGeRect window;
    window.Set(centreX - halfWidth, centreY - halfHeight, centreX + halfWidth, centreY + halfHeight);
    TakeWindow(window);
}

void KxViewState::ZoomIn(bool aboutPoint, double x, double y)
{
    ZoomScale(CurrentOptions().zoomStep, aboutPoint, x, y);
}

void KxViewState::ZoomOut(bool aboutPoint, double x, double y)
{
    ZoomScale(1 / CurrentOptions().zoomStep, aboutPoint, x, y);
}

void KxViewState::ZoomExtents(bool includeBasePoint)
{
    CGeRect window = ShownExtents();
    if (!window.IsNonZero())
        window.Set(0, 0, 100, 100);
    else
        window = FitExtentsWithReach(window, Display(), pixelWidth, pixelHeight);
    if (includeBasePoint && showBlockBasePoint)
        window.AddPoint(blockBasePoint);
    if (IsPaperLayout())
        window.Unite(Layout()->GetPaperRect());
    ScaleRect(window, view_zoom_detail::kExtentsMargin, true);
    TakeWindow(window);
}

void KxViewState::ZoomLimits()
{
    TakeWindow(limits);
}

bool KxViewState::ZoomSelection()
{
    CGeRect extents;
    if (!GetSelectedExtents(extents))
        return false;
    ScaleRect(extents, view_zoom_detail::kSelectionMargin, true);
    SetWindow(extents);
    return true;
}

void KxViewState::ZoomPrevious()
{
    if (history_.empty())
        return;
    const CGeRect window = history_.back();
    history_.pop_back();
    // Going back ends any continuous operation: the next drag or wheel run saves its own window.
    EngineArea<view_zoom_detail::ZoomHistoryToken>().last = 0;
    TakeWindow(window);
}

void KxViewState::PushZoomHistory(int token)
{
    int& last = EngineArea<view_zoom_detail::ZoomHistoryToken>().last;
    // A continuous operation saves only the window it started from, from its first push on (also
    // when the history was empty then).
    if (token != 0 && token == last && !history_.empty())
        return;
    last = token;
    if (!history_.empty() && history_.back() == visibleWindow)
        return;
    if (int(history_.size()) == kHistoryDepth)
        history_.erase(history_.begin());
    history_.push_back(visibleWindow);
}

void KxViewState::ZoomFactor(double factor)
{
    requestedWindow.x1 *= factor;
    requestedWindow.y1 *= factor;
    requestedWindow.x2 *= factor;
    requestedWindow.y2 *= factor;
    visibleWindow = requestedWindow;
}

void KxViewState::Pan(double dx, double dy)
{
    CGeRect window = requestedWindow;
    window.x1 += dx;
    window.x2 += dx;
    window.y1 += dy;
    window.y2 += dy;
    TakeWindow(window);
}

void KxViewState::PanStep(int direction)
{
    const EngineOptions& options = CurrentOptions();
    const double across = visibleWindow.Width() * options.panHorizontalStep;
    const double up = visibleWindow.Height() * options.panVerticalStep;
    switch (direction) {
    case 0:
        Pan(-across, 0);
        break;
    case 1:
        Pan(0, up);
        break;
    case 2:
        Pan(across, 0);
        break;
    case 3:
        Pan(0, -up);
        break;
    default:
        break;
    }
}

void KxViewState::ScrollPan(bool vertical, int code, int position, bool tracking)
{
    using namespace view_zoom_detail;
    // The step toward the start of the bar: up, or left.
    double back = 0;
    switch (code) {
    case kScrollLineBack:
        back = kScrollLinePixels;
        break;
    case kScrollLineForward:
        back = -kScrollLinePixels;
        break;
    case kScrollPageBack:
        back = kScrollPagePixels;
        break;
    case kScrollPageForward:
        back = -kScrollPagePixels;
        break;
    case kScrollThumbTrack:
        if (!tracking)
            return;
        [[fallthrough]];
    case kScrollThumbPosition:
        back = -position;
        break;
    default:
        return;
    }
    const double step = back * unitsPerPixel;
    if (vertical)
        Pan(0, step);
    else
        Pan(-step, 0);
}

} // namespace kx
