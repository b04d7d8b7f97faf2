#pragma once
// The glyph work buffer: placed curve points of TrueType contours are written here instead of
// being allocated for every character of every redraw.
#include "foundation/ge_point.h"

namespace kx {

constexpr int kGlyphWorkPoints = 2048;

struct GlyphWorkBuffer {
    CGePoint points[kGlyphWorkPoints] = {};
};

GlyphWorkBuffer& GetGlyphWorkBuffer();

} // namespace kx
