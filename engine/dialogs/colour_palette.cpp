/*
 * Lays the palette indices out as cells for two panels, then hit-tests or paints the cell list it
 * is given. The layout depends on the panel's size alone, so cells built anew for a press and for
 * a paint have the same rectangles.
 */
#include "dialogs/colour_palette.h"

#include "foundation/color_value.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/pen.h"

namespace kx {

namespace colour_palette_detail {

constexpr int kColumns = 24;
constexpr int kRows = 10;
constexpr int kEdgeColumns = 9;
constexpr int kMargin = 2;
// The index offset of each row of a main-panel column, from the top row down.
constexpr int kRowOffsets[kRows] = {18, 16, 14, 12, 10, 11, 13, 15, 17, 19};

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0;

// Leaves its pen selected for the caller to undo, and relies on the empty brush the caller
// selected; another brush would fill the cell.
void Outline(platform::Canvas& canvas, const platform::Rect& box, int outset, uint32_t colour)
{
    canvas.SelectPen(platform::Pen{platform::PenStyle::Solid, 1, colour});
    canvas.Rectangle({box.left - outset, box.top - outset, box.right + outset, box.bottom + outset});
}

} // namespace colour_palette_detail

std::vector<PaletteCell> MainPaletteCells(platform::Size panel)
{
    using namespace colour_palette_detail;
    // Whole-pixel steps; the remainder stays blank at the right and bottom. A panel 243 wide gives
    // a step of 10: column 0 spans 2 to 11, column 23 spans 232 to 241.
    const int width = (panel.width - 3) / kColumns;
    const int height = (panel.height - 3) / kRows;
    std::vector<PaletteCell> cells;
    cells.reserve(kColumns * kRows);
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row) {
            const int left = kMargin + column * width;
            const int top = kMargin + row * height;
            // Column 0 holds 18 down to 10, then 11 up to 19; the last cell is 10 * 23 + 19 = 249.
            cells.push_back({10 * column + kRowOffsets[row], {left, top, left + width - 1, top + height - 1}});
        }
    return cells;
}

std::vector<PaletteCell> EdgePaletteCells(platform::Size panel)
{
    using namespace colour_palette_detail;
    const int step = (panel.width - 3) / kEdgeColumns;
    // Divides before multiplying: a height of 73 gives 70 / 7 * 3 = 30, so the rows span 2 to 32
    // and 41 to 71.
    const int height = (panel.height - 3) / 7 * 3;
    std::vector<PaletteCell> cells;
    for (int i = 0; i < 9; ++i) {
        const int left = kMargin + i * step;
        cells.push_back({1 + i, {left, kMargin, left + step - 1, kMargin + height}});
    }
    const int bottom = panel.height - kMargin;
    for (int i = 0; i < 6; ++i) {
        const int left = kMargin + i * step;
        cells.push_back({250 + i, {left, bottom - height, left + step - 1, bottom}});
    }
    return cells;
}

int PaletteIndexAt(const std::vector<PaletteCell>& cells, platform::Point point)
{
    for (const PaletteCell& cell : cells)
        if (cell.rect.Contains(point))
            return cell.index;
    return -1;
}

void PaintPaletteCells(platform::Canvas& canvas, const std::vector<PaletteCell>& cells, uint32_t foregroundRgb,
                       int markedIndex)
{
    using namespace colour_palette_detail;
    // The frame reaches three pixels past its cell, where neighbours painted later would cover it,
    // so it is drawn after the loop.
    const PaletteCell* marked = nullptr;
    for (const PaletteCell& cell : cells) {
        const uint32_t fill = cell.index == kForegroundIndex ? foregroundRgb : GetPaletteColor(cell.index);
        canvas.FillRect(cell.rect, platform::Brush::SolidColor(fill & 0xFFFFFF));
        if (cell.index == markedIndex)
            marked = &cell;
    }
    if (!marked)
        return;
    // The default pen is selected just to obtain the old one for restoring; Outline sets its own.
    const platform::Pen oldPen = canvas.SelectPen(platform::Pen{});
    const platform::Brush oldBrush = canvas.SelectBrush(platform::Brush::None());
    Outline(canvas, marked->rect, 0, kWhite);
    Outline(canvas, marked->rect, 1, kBlack);
    Outline(canvas, marked->rect, 2, kBlack);
    Outline(canvas, marked->rect, 3, kWhite);
    canvas.SelectBrush(oldBrush);
    canvas.SelectPen(oldPen);
}

} // namespace kx
