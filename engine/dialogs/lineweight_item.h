#pragma once
// Owner-drawn lineweight items of the dialogs' lists: a sample line as thick as the lineweight on
// the left half, the lineweight's text on the right half.
#include "platform/gfx/geometry.h"

#include <cstdint>

namespace platform {
class Canvas;
}

namespace kx {

class KxDbDrawing;

// The sample is 7 pixels per millimetre (at least one): Default takes the drawing's default
// lineweight, ByBlock 0 and ByLayer the given width.
void DrawLineweightItem(const platform::Rect& item, platform::Canvas& canvas, const KxDbDrawing& drawing,
                        int32_t lineweight, int32_t byLayerWidth);

} // namespace kx
