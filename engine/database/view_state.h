#pragma once
// The display state of one view: the world window it shows and how it maps onto the view's pixels,
// the limits, the grid with its snap, ortho, and the object-snap and polar-tracking settings. Every
// view record holds one; a view's switches tell the host when they are set (view properties 1381,
// 1382, 1386 here, 1383 and 1385 in the snap settings).
#include "database/snap_settings.h"
#include "database/view_display.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"
#include "platform/gfx/geometry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {
class Canvas;
}

namespace kx {

class CGeVertexList;
class KxDbDrawing;
class KxDbEntity;
struct KxLayoutSettings;

// View colours by kind.
enum KxViewColorKind : int {
    kViewBackground = 1,
    kViewCursor = 2,
    kViewForeground = 3,
};

// Scroll-bar codes of ScrollPan.
enum KxScrollCode : int {
    kScrollLineBack = 0,
    kScrollLineForward = 1,
    kScrollPageBack = 2,
    kScrollPageForward = 3,
    kScrollThumbPosition = 4,
    kScrollThumbTrack = 5,
};

class KxViewState {
public:
    static constexpr int kMinBold = 2;
    static constexpr int kMaxBold = 100;
    static constexpr int kHistoryDepth = 100;

    // With an empty display list when the display is there.
    KxViewState(KxDbDrawing* drawing, const KxLayoutSettings* layout);
    ~KxViewState();
    // A working copy for a command's or a grip's preview: the window, transform, history, grid and
    // snap settings of the other view, the same layout and colours, but an empty display list, no
    // saved transform and no owner drawing (its switches tell the host of no drawing).
    KxViewState(const KxViewState& other);
    KxViewState& operator=(const KxViewState&) = delete;

    // Back to the state of a new view of the same drawing, for the given layout settings.
    void Reset(const KxLayoutSettings* layout);

    // The requested and the visible window both become the rectangle; no transform update.
    void SetWindowRect(const CGeRect& rect);
    // A rectangle with right and bottom above 0: negative left and top make it a bare size,
    // otherwise an inclusive pixel rectangle. Then the transform is recomputed.
    void SetPixelRect(int left, int top, int right, int bottom);
    // A bare size at (0, 0), then the transform.
    void SetPixelSize(int width, int height) { SetPixelRect(-1, -1, width, height); }
    // Right and bottom one past the last pixel.
    platform::Rect GetPixelRect() const;
    // The visible window keeps the requested window's centre and covers the pixels; with limits in
    // use it is kept inside them. A window without extent is shown at one unit a pixel.
    void UpdateTransform();

    // World to device: pixels are rounded half up, truncated toward zero.
    platform::Point WorldXYToPixel(double x, double y) const;
    platform::Point WorldToPixel(const CGePoint& point) const { return WorldXYToPixel(point.x, point.y); }
    CGePoint PixelToWorld(double px, double py) const;
    // The pick box half-size in world units.
    double GetPickTolerance() const;

    // ---- Zoom and pan; each leaves the transform updated unless it says otherwise ----
    // Taken only once the view has pixels, and only a rectangle with some extent.
    void SetWindow(const CGeRect& rect);
    void ZoomRect(double x1, double y1, double x2, double y2);
    // By the factor about the point (the window's centre without it), which stays on its pixel.
    // Refused for a factor not above 0 and for a window whose larger side would leave (0.001, 1e9).
    void ZoomScale(double factor, bool aboutPoint, double x, double y);
    void ZoomIn(bool aboutPoint, double x, double y);
    void ZoomOut(bool aboutPoint, double x, double y);
    // The content with room for what it draws past its extents at a size on the screen (with the
    // block base point when asked and shown, with the sheet of a paper layout) and a margin of 1%.
    void ZoomExtents(bool includeBasePoint);
    void ZoomLimits();
    // The selection's extents grown by half; false, and no change, with nothing selected on display.
    bool ZoomSelection();
    // Back to the last saved window, when there is one.
    void ZoomPrevious();
    // Saves the visible window; a run of pushes with the same non-zero token saves only its first,
    // a window equal to the last saved is not saved again, a full history drops its oldest.
    void PushZoomHistory(int token);
    void ClearZoomHistory() { history_.clear(); }
    std::span<const CGeRect> ZoomHistory() const { return history_; }
    // Scales the requested window's coordinates (a change of drawing units); no transform update.
    void ZoomFactor(double factor);
    void Pan(double dx, double dy);
    // 0 left, 1 up, 2 right, 3 down by the options' share of the visible window.
    void PanStep(int direction);
    // A scroll-bar step of KxScrollCode; thumb tracking only when tracking is asked.
    void ScrollPan(bool vertical, int code, int position, bool tracking);

    // Saves the transform and the zoom history (raster output and printing change them); a second
    // push before the pop does nothing.
    void PushState();
    // Restores what PushState saved, if anything.
    void PopState();

    // The corners bound the grid origin; a paper layout's limits are its sheet.
    void SetLimits(const CGePoint& corner1, const CGePoint& corner2);
    void SetUseLimits(bool on);
    // Each stores the switch and tells the host, changed or not.
    void SetGridOn(bool on);
    void SetSnapOn(bool on);
    void SetOrthoOn(bool on);
    void SetGridStep(const CGePoint& step) { gridStep = step; }
    // Kept between the two limit corners.
    void SetGridOrigin(const CGePoint& origin);
    // 2 to 100 grid steps; other counts are ignored.
    void SetGridBoldX(int count);
    void SetGridBoldY(int count);
    // Moves the point onto the nearest grid node, on each axis whose step is above 0 and below a
    // quarter of the window's larger side; halves round away from the origin. False when no axis
    // snapped.
    bool SnapToGrid(CGePoint& point) const;

    // ---- Object snap and polar tracking ----
    // The snap point of the entities near the cursor, within the square of half-side tolerance:
    // with intersection among the modes the first crossing of two of them, else the nearest point
    // any of them offers. kind is its mode bit; within tells that it lies within the tolerance.
    bool ObjectSnap(CGePoint& point, double tolerance, uint32_t& kind, bool& within);
    // Tracks the point from the rubber-band base point along the first tracking angle it lies
    // within the tolerance of; asked, a crossing with a drawn entity on the track line wins and
    // sets intersect. False when tracking is off or no angle applies.
    bool PolarSnap(CGePoint& point, double tolerance, bool& intersect);

    bool IsPaperLayout() const;
    // The view colour of the kind (the paper colours for a paper layout, or when asked); 0 for an
    // unknown kind.
    uint32_t GetColor(int kind, bool paper) const;
    // PropChanged(drawing, number, view state) when the host's events are on.
    void FireSwitchEvent(int number) const;

    KxDbDrawing* Drawing() const { return drawing_; }
    // Whose view colours, point display and paper colours the view is painted with (also in a copy);
    // null: the engine options'.
    const KxDbDrawing* DisplaySettings() const { return colorSource_; }
    // The view's display list, or null without a display.
    KxViewDisplay* Display() const { return display_.get(); }
    // The display list takes true-scale lineweights exactly when the view is a paper layout.
    void UpdateDisplayPaperMode();
    // Empties the display list; no content extents.
    void ClearDisplay();
    // The content extents become the display list's, over the groups of visible entities.
    void UpdateExtents();
    // A layer was switched on or off: the content extents are measured again when next asked for.
    void MarkExtentsStale() { extentsStale_ = true; }
    // The content extents, measured again first when a layer was switched on or off since.
    const CGeRect& ShownExtents();
    // The display extents of one entity; false, and a zero rectangle, when it has none.
    bool GetEntityExtents(const CDispDbEnt& entity, CGeRect& extents) const;
    // The union of the display extents of the visible selected entities; false when it is empty.
    bool GetSelectedExtents(CGeRect& extents) const;
    // The topmost entity under the pick rectangle (by the SELBYLAYER option); with inside, a closed
    // figure also counts when the rectangle's centre lies in it.
    KxDbEntity* PickEntity(const CGeRect& rect, bool inside) const;
    // Marks the entities inside the rectangle, with crossing also those crossing it; how many.
    int SelectInRect(const CGeRect& rect, bool crossing, bool inside);
    int SelectInPolygon(const CGeVertexList& polygon, bool crossing);
    const KxLayoutSettings* Layout() const { return layout_; }

    CGeRect contentExtents; // of the display list, as UpdateExtents last computed them
    CGeRect requestedWindow;
    CGeRect visibleWindow;
    CGeRect limits;
    bool useLimits = false;
    CGePoint limitCorner1;
    CGePoint limitCorner2;
    double unitsPerPixel = 1;
    double visibleLeft = 0;
    double visibleTop = 0;
    int pixelLeft = 0;
    int pixelTop = 0;
    double pixelWidth = 0;
    double pixelHeight = 0;
    bool pixelOriginGiven = false; // the pixel rectangle was given with its position
    bool gridOn = true;
    bool snapOn = false;
    bool orthoOn = false;
    CGePoint gridOrigin;
    CGePoint gridStep{1, 1};
    int boldX = 10;
    int boldY = 10;
    KxSnap snap;
    KxPolarSnap polar;
    bool showBlockBasePoint = false;
    CGePoint blockBasePoint;
    // The running command's rubber band, and its base before the last (relative polar angles).
    bool hasBasePoint = false;
    CGePoint basePoint;
    bool hasPreviousBase = false;
    CGePoint previousBasePoint;
    // The end and direction of the last line or curve segment a command drew, where arcs continue.
    double lastSegmentDirection = 0; // radians
    CGePoint lastSegmentEnd;
    bool showLineweights = true;
    // Lent to commands and host callbacks to draw over the view while they run; not owned.
    platform::Canvas* commandDC = nullptr;

private:
    bool extentsStale_ = false;
    struct SavedTransform;

    void ClampToLimits();
    // The requested window becomes the rectangle and the transform is updated.
    void TakeWindow(const CGeRect& rect);

    KxDbDrawing* drawing_;
    const KxDbDrawing* colorSource_; // whose view colours apply (the drawing's, also in a copy)
    const KxLayoutSettings* layout_;
    std::unique_ptr<KxViewDisplay> display_;
    std::vector<CGeRect> history_;
    std::unique_ptr<SavedTransform> saved_;
};

} // namespace kx
