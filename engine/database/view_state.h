#pragma once
// The display state of one view: the world window it shows and how it maps onto the view's pixels,
// the limits, the grid with its snap, ortho, and the object-snap and polar-tracking settings. Every
// view record holds one; a view's switches tell the host when they are set (view properties 1381,
// 1382, 1386 here, 1383 and 1385 in the snap settings).
#include "database/snap_settings.h"
#include "database/view_display.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"

#include <cstdint>
#include <memory>

namespace kx {

class KxDbDrawing;
struct KxLayoutSettings;

// View colours by kind.
enum KxViewColorKind : int {
    kViewBackground = 1,
    kViewCursor = 2,
    kViewForeground = 3,
};

class KxViewState {
public:
    static constexpr int kMinBold = 2;
    static constexpr int kMaxBold = 100;

    // With an empty display list when the display is there.
    KxViewState(KxDbDrawing* drawing, const KxLayoutSettings* layout);
    ~KxViewState();
    KxViewState(const KxViewState&) = delete;
    KxViewState& operator=(const KxViewState&) = delete;

    // Back to the state of a new view of the same drawing, for the given layout settings.
    void Reset(const KxLayoutSettings* layout);

    // The requested and the visible window both become the rectangle; no transform update.
    void SetWindowRect(const CGeRect& rect);
    // A rectangle with right and bottom above 0: negative left and top make it a bare size,
    // otherwise an inclusive pixel rectangle. Then the transform is recomputed.
    void SetPixelRect(int left, int top, int right, int bottom);
    // The visible window keeps the requested window's centre and covers the pixels; with limits in
    // use it is kept inside them.
    void UpdateTransform();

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

    bool IsPaperLayout() const;
    // The view colour of the kind (the paper colours for a paper layout, or when asked); 0 for an
    // unknown kind.
    uint32_t GetColor(int kind, bool paper) const;
    // PropChanged(drawing, number, view state) when the host's events are on.
    void FireSwitchEvent(int number) const;

    KxDbDrawing* Drawing() const { return drawing_; }
    // The view's display list, or null without a display.
    KxViewDisplay* Display() const { return display_.get(); }
    // The display list takes true-scale lineweights exactly when the view is a paper layout.
    void UpdateDisplayPaperMode();
    // Empties the display list; no content extents.
    void ClearDisplay();
    // The content extents become the display list's, over the groups of visible entities.
    void UpdateExtents();
    // The display extents of one entity; false, and a zero rectangle, when it has none.
    bool GetEntityExtents(const CDispDbEnt& entity, CGeRect& extents) const;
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

private:
    void ClampToLimits();

    KxDbDrawing* drawing_;
    const KxLayoutSettings* layout_;
    std::unique_ptr<KxViewDisplay> display_;
};

} // namespace kx
