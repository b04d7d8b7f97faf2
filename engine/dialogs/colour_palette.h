#pragma once
// The palette panels of the colour dialog: where each palette index's cell lies on its panel, and
// the painting of the cells with the chosen index framed.
#include "platform/gfx/geometry.h"

#include <cstdint>
#include <vector>

namespace platform {
class Canvas;
}

namespace kx {

struct PaletteCell {
    int index;
    platform::Rect rect; // the filled part, client coordinates of the panel
};

// Indices 10 to 249 in 24 columns of 10 rows: even indices descend in the upper half of a column,
// odd ones ascend in the lower half; cells one pixel short of their step on each side.
std::vector<PaletteCell> MainPaletteCells(platform::Size panel);
// Indices 1 to 9 along the top and 250 to 255 along the bottom, one pixel narrower than their step.
std::vector<PaletteCell> EdgePaletteCells(platform::Size panel);

// The palette index of the cell under the point; none (-1) on a gap or outside every cell.
int PaletteIndexAt(const std::vector<PaletteCell>& cells, platform::Point point);

// Fills each cell with its palette entry (index 7 with foregroundRgb) and frames the cell of the
// marked index: white on its edge, black one and two pixels outside, white three pixels outside.
void PaintPaletteCells(platform::Canvas& canvas, const std::vector<PaletteCell>& cells, uint32_t foregroundRgb,
                       int markedIndex);

} // namespace kx
