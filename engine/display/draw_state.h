#pragma once
// The painter's request and its running state: the pass, the pen and brush it has selected for the
// objects, and what they replaced. Pens are always solid; dash patterns are drawn by the objects.
#include "platform/gfx/brush.h"
#include "platform/gfx/pen.h"

#include <cstdint>

namespace platform {
class Canvas;
class Window;
} // namespace platform

namespace kx {

class CDispList;
class CDispObj;

// Painting passes.
enum KxDrawPass : int {
    kPassNormal = 0,
    kPassHighlight = 1, // selected groups, highlight pen
    kPassDrag = 2,      // drag pen
    kPassPlain = 3,     // the caller's pen and brush
};

// A paint request.
struct CDispDrawArgs {
    platform::Canvas* dc = nullptr;
    // With a window the paint gives way to newer input; without one it is not interruptible.
    platform::Window* window = nullptr;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    double centerX = 0;
    double centerY = 0;
    double unitsPerPixel = 1.0;
    double rotation = 0; // radians
    bool nested = false;
    bool clip = true;
    bool drag = false;
    bool plain = false;
    bool pan = false;
    double lineweightUnitsPerPixel = 1.0; // with nested

    // The world window (x1, y1)-(x2, y2) onto the pixel rectangle: centre in the middle, units per
    // pixel from the widths, rotation 0; the other switches keep their values.
    void Set(double x1, double y1, double x2, double y2, int pixelLeft, int pixelTop, int pixelRight, int pixelBottom,
             platform::Canvas* context, platform::Window* target, bool nestedPaint);
};

class CDispDrawState {
public:
    // Pass 0, no pan; with pens a one-pixel solid pen and a solid brush in the foreground colour are
    // selected and the replaced ones remembered.
    void Begin(platform::Canvas& context, bool withPens);
    // The remembered pen and brush are selected back; pen width -1.
    void End();
    // Pass 1 with the highlight pen and a diagonal-cross hatch brush, transparent background and
    // the highlight text colour; off restores what they replaced.
    void SetHighlight(bool on);
    // Pass 2 with the drag pen and the previous brush.
    void SetDragPen();
    // The object's pen and brush (only made when colour, width or alpha change).
    void SelectPen(const CDispObj& object);
    void SelectBrush(const CDispObj& object);

    bool active = false;
    int pass = kPassNormal;
    bool pan = false;
    CDispList* list = nullptr;
    platform::Canvas* dc = nullptr;
    platform::Pen pen;
    platform::Pen replacedPen;
    platform::Brush brush;
    platform::Brush replacedBrush;
    int penWidth = -1; // -1: no pen of our own
    uint32_t penColor = 0;
    uint32_t brushColor = 0;
    int brushAlpha = 255;
    int replacedBackgroundMode = 0;
    uint32_t replacedTextColor = 0;
};

} // namespace kx
