#pragma once
// Painting a view's display list outside its window (raster output, previews, printing): the view
// shown at a pixel size of its own for the paint, and put back afterwards.
#include "foundation/ge_rect.h"

namespace platform {
class Canvas;
}

namespace kx {

class KxViewState;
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

// Draws the view's display list over its pixel rectangle in the context, in the view's colours:
// on its background colour, or with print settings as printed (paper foreground, no background,
// the print's lineweight scale and monochrome switch). False without a display list or pixels.
bool PaintViewList(KxViewState& view, platform::Canvas& dc, const KxPrintSettings* print);

} // namespace kx
