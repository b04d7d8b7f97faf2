#pragma once
// Brushes: how interiors are filled. Stands in for the Windows brush (CreateSolidBrush,
// CreateHatchBrush, the null brush / LOGBRUSH); style and hatch numbers are the Windows ones.
#include "platform/gfx/color.h"

namespace platform {

enum class BrushStyle : int { Solid = 0, Null = 1, Hatched = 2 };

// 8 by 8 pixel patterns aligned on the device origin. The lines take the brush colour; between them
// the background colour shows while the background mode is opaque.
enum class HatchStyle : int {
    Horizontal = 0,
    Vertical = 1,
    ForwardDiagonal = 2,  // "\" lines
    BackwardDiagonal = 3, // "/" lines
    Cross = 4,
    DiagonalCross = 5,
};

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Color color = 0;
    HatchStyle hatch = HatchStyle::Horizontal;

    static Brush SolidColor(Color c) { return Brush{BrushStyle::Solid, c, HatchStyle::Horizontal}; }
    static Brush Hatch(HatchStyle h, Color c) { return Brush{BrushStyle::Hatched, c, h}; }
    static Brush None() { return Brush{BrushStyle::Null, 0, HatchStyle::Horizontal}; }
    friend bool operator==(const Brush&, const Brush&) = default;
};

} // namespace platform
