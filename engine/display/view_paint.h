#pragma once
// Painting a view into a device context: the whole view as its window, raster output and printing
// show it (background, paper sheet, display list, grid, block base point, the host's paint events),
// and the display list alone for command and drag previews.
#include "foundation/ge_rect.h"

namespace platform {
class Canvas;
class Window;
} // namespace platform

namespace kx {

class KxDbView;
class KxViewState;
class KxWindow;
struct KxPrintSettings;

// Shows the world window on width × height pixels for the life of the object, limits off; the
// view's transform (PushState) and limits switch come back when it goes.
class KxViewWindowScope {
public:
    KxViewWindowScope(KxViewState& view, const CGeRect& window, int width, int height);
    ~KxViewWindowScope();
    KxViewWindowScope(const KxViewWindowScope&) = delete;
    KxViewWindowScope& operator=(const KxViewWindowScope&) = delete;

private:
    KxViewState& view_;
    bool useLimits_;
};

// What a paint of a view is asked for.
struct KxPaintArgs {
    platform::Canvas* dc = nullptr;
    KxWindow* window = nullptr; // the drawing window painting, as the host's paint events name it
    KxDbView* view = nullptr;   // without one the host hears nothing of the paint
    // Newer input queued for this window abandons a long paint.
    platform::Window* systemWindow = nullptr;
    // Printing: no background, the paper foreground, the print's lineweight scale and monochrome switch.
    const KxPrintSettings* print = nullptr;
    bool pan = false; // the view is being panned: the painter's fast drawing

    // Everything but the pan switch.
    void Set(platform::Canvas* context, KxWindow* drawingWindow, KxDbView* paintedView, platform::Window* system,
             const KxPrintSettings* printSettings);
};

// Paints the view over its pixel rectangle: its background (around the sheet of a paper layout),
// the display list, then the grid and the block base point marks. With a view named, the host's
// paint event comes before (phase 0) and after (phase 1). False, with nothing drawn after the
// display list, when the paint was abandoned for newer input or there was nothing to paint on.
bool Paint(KxViewState& view, const KxPaintArgs& args);
// The display list alone, in the caller's pen and brush (the view's colours for what draws in the
// foreground or as single pixels, the paper ones on a layout), without lineweights; clipped to the
// pixel rectangle when that was given with its position.
bool PaintPreview(KxViewState& view, platform::Canvas& dc);
// The selected part of the display list in the drag pen, and nothing else.
bool PaintDisplayList(KxViewState& view, platform::Canvas& dc);
// The paper layout's sheet with its shadow below right, a 125th of its larger side away.
void DrawPaperSheet(const KxViewState& view, platform::Canvas& dc);

} // namespace kx
