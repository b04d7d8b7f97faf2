/*
 * Keeps what one view shows and maps between world and pixel coordinates. A requested window and a
 * pixel rectangle go into SetPixelRect, which derives the scale and the visible window that the
 * conversions, the pick tolerance and the grid snap then use. SetWindowRect only stores the
 * window, so UpdateTransform has to follow before the conversions agree with it. Limits, when on,
 * push the result through ClampToLimits. Picking, selection and extents are passed on to the
 * display, and the grid, snap and ortho setters notify the host.
 */
#include "database/view_state.h"

#include "database/drawing.h"
#include "database/entity.h"
#include "database/layout_settings.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "foundation/property_ids.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace view_state_detail {

// The margin kept round the limits, in pixels.
constexpr double kLimitMarginPixels = 4;

// x snapped to the nearest node of origin + k * step, halves away from the origin.
double SnapAxis(double x, double origin, double step)
{
    // With origin 1 and step 5, x = 3.5 gives 0.5 steps, 1 after the half is added, and so 6; x =
    // -1.5 gives -0.5, then -1, and so -4. The step must not be 0, which SnapToGrid checks first.
    const double steps = (x - origin) / step;
    return origin + step * std::trunc(x > origin ? steps + 0.5 : steps - 0.5);
}

// Pixel offsets of points far off the view (deep zooms over long entities) are held to a range an
// int keeps, with room for the pixel origin: an overflowing conversion has no defined result.
int PixelOffset(double offset)
{
    constexpr double kLimit = 1 << 30;
    // Written as a negated comparison so that a NaN, for which the comparison is false, is caught
    // here too and never reaches the conversion.
    if (!(offset > -kLimit))
        return -(1 << 30);
    return offset < kLimit ? int(offset) : 1 << 30;
}

} // namespace view_state_detail

// The drawing also serves as the colour source for GetColor. The layout is kept by pointer, so it
// must outlive the state.
KxViewState::KxViewState(KxDbDrawing* drawing, const KxLayoutSettings* layout)
    : drawing_(drawing),
      colorSource_(drawing),
      layout_(layout),
      display_(MakeViewDisplay())
{
    snap.Init();
    snap.view = this;
    polar.view = this;
    UpdateDisplayPaperMode();
}

// Copies the settings and the transform but makes a display of its own, so the other's display
// list is not carried over.
KxViewState::KxViewState(const KxViewState& other)
    : contentExtents(other.contentExtents),
      requestedWindow(other.requestedWindow),
      visibleWindow(other.visibleWindow),
      limits(other.limits),
      useLimits(other.useLimits),
      unitsPerPixel(other.unitsPerPixel),
      visibleLeft(other.visibleLeft),
      visibleTop(other.visibleTop),
      pixelLeft(other.pixelLeft),
      pixelTop(other.pixelTop),
      pixelWidth(other.pixelWidth),
      pixelHeight(other.pixelHeight),
      gridOn(other.gridOn),
      snapOn(other.snapOn),
      orthoOn(other.orthoOn),
      gridOrigin(other.gridOrigin),
      gridStep(other.gridStep),
      boldX(other.boldX),
      boldY(other.boldY),
      polar(other.polar),
      showBlockBasePoint(other.showBlockBasePoint),
      blockBasePoint(other.blockBasePoint),
      lastSegmentDirection(other.lastSegmentDirection),
      lastSegmentEnd(other.lastSegmentEnd),
      showLineweights(other.showLineweights),
      drawing_(nullptr),
      colorSource_(other.colorSource_),
      layout_(other.layout_),
      display_(MakeViewDisplay()),
      history_(other.history_)
{
    // The copy snaps as the other view does, with no last result of its own yet.
    snap.Init();
    snap.CopyFrom(other.snap);
    snap.view = this;
    // polar was copied whole, so its back pointer would still lead to the other state.
    polar.view = this;
}

// What PushState keeps of the transform.
struct KxViewState::SavedTransform {
    CGeRect requestedWindow;
    double unitsPerPixel;
    double visibleLeft;
    double visibleTop;
    CGeRect visibleWindow;
    int pixelLeft;
    int pixelTop;
    double pixelWidth;
    double pixelHeight;
    bool pixelOriginGiven;
    std::vector<CGeRect> history;
};

KxViewState::~KxViewState() = default;

// Sets the members directly instead of through the setters, so no switch event goes out. The
// display list is not emptied here, which is the work of ClearDisplay; only its paper mode is
// renewed.
void KxViewState::Reset(const KxLayoutSettings* layout)
{
    contentExtents.Clear();
    requestedWindow.Clear();
    visibleWindow.Clear();
    limits.Clear();
    useLimits = false;
    limitCorner1 = limitCorner2 = CGePoint();
    unitsPerPixel = 1;
    visibleLeft = visibleTop = 0;
    pixelLeft = pixelTop = 0;
    pixelWidth = pixelHeight = 0;
    pixelOriginGiven = false;
    history_.clear();
    saved_.reset();
    gridOn = true;
    snapOn = orthoOn = false;
    gridOrigin = CGePoint();
    gridStep = CGePoint(1, 1);
    boldX = boldY = 10;
    snap.Init();
    polar = KxPolarSnap();
    snap.view = this;
    polar.view = this;
    showBlockBasePoint = false;
    blockBasePoint = CGePoint();
    hasBasePoint = hasPreviousBase = false;
    basePoint = previousBasePoint = CGePoint();
    lastSegmentDirection = 0;
    lastSegmentEnd = CGePoint();
    showLineweights = true;
    commandDC = nullptr;
    layout_ = layout;
    UpdateDisplayPaperMode();
}

void KxViewState::UpdateDisplayPaperMode()
{
    if (display_)
        display_->SetPaperMode(IsPaperLayout());
}

void KxViewState::ClearDisplay()
{
    if (display_)
        display_->Clear();
    contentExtents.Clear();
    extentsStale_ = false;
}

void KxViewState::UpdateExtents()
{
    if (!display_)
        return;
    display_->ComputeExtents(false);
    contentExtents = display_->Extents();
    extentsStale_ = false;
}

// Recomputes only when the extents are marked stale; code that reads contentExtents directly gets
// the last rectangle computed.
const CGeRect& KxViewState::ShownExtents()
{
    if (extentsStale_)
        UpdateExtents();
    return contentExtents;
}

bool KxViewState::GetEntityExtents(const CDispDbEnt& entity, CGeRect& extents) const
{
    if (display_)
        return display_->GetEntityExtents(entity, extents);
    extents.Clear();
    return false;
}

KxDbEntity* KxViewState::PickEntity(const CGeRect& rect, bool inside) const
{
    if (!display_)
        return nullptr;
    // Every display group of a view belongs to an entity of the drawing.
    return static_cast<KxDbEntity*>(display_->PickEntity(rect, CurrentOptions().selectByLayer, inside));
}

int KxViewState::SelectInRect(const CGeRect& rect, bool crossing, bool inside)
{
    return display_ ? display_->SelectInRect(rect, crossing, CurrentOptions().selectByLayer, inside) : 0;
}

int KxViewState::SelectInPolygon(const CGeVertexList& polygon, bool crossing)
{
    return display_ ? display_->SelectInPolygon(polygon, crossing, CurrentOptions().selectByLayer) : 0;
}

bool KxViewState::GetSelectedExtents(CGeRect& extents) const
{
    if (display_)
        return display_->GetSelectedExtents(extents);
    extents.Clear();
    return false;
}

void KxViewState::SetWindowRect(const CGeRect& rect)
{
    requestedWindow = rect;
    visibleWindow = rect;
}

// Recomputes the whole transform from requestedWindow. A right or bottom of 0 or less keeps the
// pixel rectangle already known, which is how UpdateTransform uses it.
void KxViewState::SetPixelRect(int left, int top, int right, int bottom)
{
    if (right > 0 && bottom > 0) {
        // Left and top both negative mean that only a size is given: -1, -1, 400, 300 is 400 by
        // 300 pixels at origin 0, 0. Otherwise the corners are inclusive, so 10 to 109 is 100
        // pixels.
        pixelOriginGiven = !(left < 0 && top < 0);
        if (!pixelOriginGiven) {
            pixelLeft = pixelTop = 0;
            pixelWidth = right;
            pixelHeight = bottom;
        } else {
            pixelLeft = left;
            pixelTop = top;
            pixelWidth = right - left + 1;
            pixelHeight = bottom - top + 1;
        }
    }
    // Without pixels (a view not shown yet) the window cannot be fitted to them: it is shown as asked.
    if (!(pixelWidth > 0 && pixelHeight > 0)) {
        unitsPerPixel = 1;
        visibleWindow = requestedWindow;
        visibleLeft = visibleWindow.x1;
        visibleTop = visibleWindow.y2;
        return;
    }
    const CGePoint centre = requestedWindow.GetCenter();
    // The larger ratio wins, so the whole requested window stays in view and the other direction
    // shows more. A window 200 wide and 100 high on 400 by 400 pixels gives max(0.5, 0.25) = 0.5,
    // so 200 by 200 units are visible.
    unitsPerPixel = std::max(requestedWindow.Height() / pixelHeight, requestedWindow.Width() / pixelWidth);
    // A window without extent would map every point onto one pixel and divide by zero on the way.
    if (!(unitsPerPixel > 0) || !std::isfinite(unitsPerPixel))
        unitsPerPixel = 1;
    const double halfWidth = pixelWidth * unitsPerPixel / 2;
    const double halfHeight = pixelHeight * unitsPerPixel / 2;
    visibleLeft = centre.x - halfWidth;
    visibleTop = centre.y + halfHeight;
    visibleWindow.Set(visibleLeft, centre.y - halfHeight, centre.x + halfWidth, visibleTop);
    if (useLimits && limits.IsNonZero())
        ClampToLimits();
}

void KxViewState::UpdateTransform()
{
    SetPixelRect(-1, -1, 0, 0);
}

platform::Rect KxViewState::GetPixelRect() const
{
    return {pixelLeft, pixelTop, pixelLeft + int(std::lround(pixelWidth)), pixelTop + int(std::lround(pixelHeight))};
}

platform::Point KxViewState::WorldXYToPixel(double x, double y) const
{
    using view_state_detail::PixelOffset;
    // World y grows upwards and pixel y downwards, hence the reversed difference. At 0.5 units per
    // pixel, a point 1.2 to the right of visibleLeft gives 2.4 + 0.5, cut to pixel 2.
    return {PixelOffset((x - visibleLeft) / unitsPerPixel + 0.5) + pixelLeft,
            PixelOffset((visibleTop - y) / unitsPerPixel + 0.5) + pixelTop};
}

CGePoint KxViewState::PixelToWorld(double px, double py) const
{
    return {(px - pixelLeft) * unitsPerPixel + visibleLeft, visibleTop - (py - pixelTop) * unitsPerPixel};
}

double KxViewState::GetPickTolerance() const
{
    // pickBox is in pixels, so the tolerance in world units shrinks as the view zooms in: 4 pixels
    // at 0.5 units per pixel are 2 units.
    return CurrentOptions().pickBox * unitsPerPixel;
}

void KxViewState::PushState()
{
    // There is one saved state, not a stack: a second push before the pop keeps the first.
    if (saved_)
        return;
    saved_ = std::make_unique<SavedTransform>(SavedTransform{requestedWindow, unitsPerPixel, visibleLeft, visibleTop,
                                                             visibleWindow, pixelLeft, pixelTop, pixelWidth,
                                                             pixelHeight, pixelOriginGiven, history_});
}

// Puts the transform and the history back; limits, grid and snap settings changed since the push
// stay changed. Releasing saved_ lets the next PushState store again.
void KxViewState::PopState()
{
    if (!saved_)
        return;
    const SavedTransform& s = *saved_;
    requestedWindow = s.requestedWindow;
    unitsPerPixel = s.unitsPerPixel;
    visibleLeft = s.visibleLeft;
    visibleTop = s.visibleTop;
    visibleWindow = s.visibleWindow;
    pixelLeft = s.pixelLeft;
    pixelTop = s.pixelTop;
    pixelWidth = s.pixelWidth;
    pixelHeight = s.pixelHeight;
    pixelOriginGiven = s.pixelOriginGiven;
    history_ = s.history;
    saved_.reset();
}

// Zooms in or moves the visible window so that it lies within the limits plus 2 pixels on each
// side, keeping its aspect.
void KxViewState::ClampToLimits()
{
    double width = visibleWindow.Width();
    double height = visibleWindow.Height();
    if (!(height > 0) || !(unitsPerPixel > 0))
        return;
    const double pixels = height / unitsPerPixel;
    CGePoint centre = requestedWindow.GetCenter();
    const double margin = view_state_detail::kLimitMarginPixels * unitsPerPixel;
    const double boxWidth = limits.Width() + margin;
    const double boxHeight = limits.Height() + margin;
    CGeRect box;
    box.Set(limits.x1 - margin / 2, limits.y1 - margin / 2, limits.x2 + margin / 2, limits.y2 + margin / 2);
    // Too large in either direction: take the largest window of the same aspect that fits the box,
    // centred on the limits. A 200 by 100 window at 1 unit per pixel with limits 96 by 96 has a
    // 100 by 100 box; its aspect 2 exceeds 1, so it becomes 100 by 50 and the scale 0.5.
    if (boxWidth < width || boxHeight < height) {
        const double aspect = width / height;
        if (boxWidth / boxHeight < aspect) {
            width = boxWidth;
            height = boxWidth / aspect;
        } else {
            height = boxHeight;
            width = boxHeight * aspect;
        }
        centre = limits.GetCenter();
    } else {
        // The window fits, so it only moves. With the box starting at -2, a centre of 40 and a
        // width of 100, the left edge is at -10 and the centre moves by 8 to 48.
        if (centre.x - width / 2 < box.x1)
            centre.x += box.x1 - (centre.x - width / 2);
        else if (centre.x + width / 2 > box.x2)
            centre.x -= centre.x + width / 2 - box.x2;
        if (centre.y - height / 2 < box.y1)
            centre.y += box.y1 - (centre.y - height / 2);
        else if (centre.y + height / 2 > box.y2)
            centre.y -= centre.y + height / 2 - box.y2;
    }
    visibleWindow.Set(centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2);
    visibleLeft = visibleWindow.x1;
    visibleTop = visibleWindow.y2;
    unitsPerPixel = height / pixels;
    // The request becomes the clamped window, so the next SetPixelRect starts from it and does not
    // bring the old one back.
    requestedWindow = visibleWindow;
}

// Keeps the corners as given for SetGridOrigin even where a paper layout replaces the limits by
// its sheet. The window is not clamped here; that waits for SetUseLimits or the next SetPixelRect.
void KxViewState::SetLimits(const CGePoint& corner1, const CGePoint& corner2)
{
    limitCorner1 = corner1;
    limitCorner2 = corner2;
    if (IsPaperLayout())
        limits = layout_->GetPaperRect();
    else
        limits.SetFromPoints(corner1, corner2);
}

void KxViewState::SetUseLimits(bool on)
{
    useLimits = on;
    if (on && limits.IsNonZero())
        ClampToLimits();
}

void KxViewState::SetGridOn(bool on)
{
    // Stored first, so a host that reads the property during the event gets the new value.
    gridOn = on;
    FireSwitchEvent(kxPropViewGrid);
}

void KxViewState::SetSnapOn(bool on)
{
    snapOn = on;
    FireSwitchEvent(kxPropViewGridSnap);
}

void KxViewState::SetOrthoOn(bool on)
{
    orthoOn = on;
    FireSwitchEvent(kxPropViewOrtho);
}

void KxViewState::SetGridOrigin(const CGePoint& origin)
{
    // Without limits there is nothing to keep the origin inside.
    if (limitCorner1.x == 0 && limitCorner1.y == 0 && limitCorner2.x == 0 && limitCorner2.y == 0) {
        gridOrigin = origin;
        return;
    }
    // The corners may come in any order.
    gridOrigin.x =
        std::clamp(origin.x, std::min(limitCorner1.x, limitCorner2.x), std::max(limitCorner1.x, limitCorner2.x));
    gridOrigin.y =
        std::clamp(origin.y, std::min(limitCorner1.y, limitCorner2.y), std::max(limitCorner1.y, limitCorner2.y));
}

bool KxViewState::SnapToGrid(CGePoint& point) const
{
    using view_state_detail::SnapAxis;
    // An axis snaps only while its step is below a quarter of the longer window side: in a window
    // of 100 by 40 a step of 10 works and one of 30 leaves that coordinate alone. The snapOn
    // switch is not looked at here, so that is for the caller.
    const double quarter = std::max(visibleWindow.Width(), visibleWindow.Height()) / 4;
    const bool snapX = gridStep.x > 0 && gridStep.x < quarter;
    const bool snapY = gridStep.y > 0 && gridStep.y < quarter;
    if (snapX)
        point.x = SnapAxis(point.x, gridOrigin.x, gridStep.x);
    if (snapY)
        point.y = SnapAxis(point.y, gridOrigin.y, gridStep.y);
    return snapX || snapY;
}

void KxViewState::SetGridBoldX(int count)
{
    // A count outside the range is ignored and the old one stays.
    if (count >= kMinBold && count <= kMaxBold)
        boldX = count;
}

void KxViewState::SetGridBoldY(int count)
{
    if (count >= kMinBold && count <= kMaxBold)
        boldY = count;
}

bool KxViewState::IsPaperLayout() const
{
    return layout_ && layout_->paperLayout;
}

// The drawing's own colours come first; the engine options serve only a state without a colour
// source. An unknown kind gives 0 in both.
uint32_t KxViewState::GetColor(int kind, bool paper) const
{
    const bool onPaper = paper || IsPaperLayout();
    if (colorSource_) {
        const auto& colors = colorSource_->viewColors;
        switch (kind) {
        case kViewBackground:
            return colors[onPaper ? kColorPaper : kColorBackModel];
        case kViewCursor:
            return colors[onPaper ? kColorCursorPaper : kColorCursorModel];
        case kViewForeground:
            return colors[onPaper ? kColorForePaper : kColorForeModel];
        default:
            return 0;
        }
    }
    const EngineOptions& options = CurrentOptions();
    switch (kind) {
    case kViewBackground:
        return onPaper ? options.colorPaper : options.colorBackModel;
    case kViewCursor:
        return onPaper ? options.colorCursorPaper : options.colorCursorModel;
    case kViewForeground:
        return onPaper ? options.colorForePaper : options.colorForeModel;
    default:
        return 0;
    }
}

void KxViewState::FireSwitchEvent(int number) const
{
    FireHostEvent<HostEvent::PropChanged>(static_cast<void*>(drawing_), number,
                                          static_cast<void*>(const_cast<KxViewState*>(this)));
}

} // namespace kx
