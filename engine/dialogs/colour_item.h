#pragma once
// Owner-drawn colour items of the dialogs' lists: a colour sample and the colour's text.
#include "platform/gfx/geometry.h"

#include <cstdint>

namespace platform {
class Canvas;
}

namespace kx {

// The RGB a colour sample shows: an RGB value as it is; by block, by layer, by colour and the
// foreground code in the model-space foreground colour; index 7 in foregroundIndexColor; other
// indices their palette entry.
uint32_t ColorItemRgb(uint32_t color, uint32_t foregroundIndexColor);

// Fills the item's left 16 pixels white, draws a 10 x 10 sample with a black outline 2 pixels from
// the left, vertically centred, and writes the colour's text 18 pixels from the left. By block, by
// layer, by colour and index 7 are sampled in the model-space foreground colour.
void DrawColorItem(uint32_t color, platform::Canvas& canvas, const platform::Rect& item);
// The same with index 7 sampled in the given RGB colour.
void DrawColorItemEx(uint32_t color, uint32_t foregroundIndexColor, platform::Canvas& canvas,
                     const platform::Rect& item);

} // namespace kx
