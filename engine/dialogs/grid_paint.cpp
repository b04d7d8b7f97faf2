// How the grid paints: its lines off screen in one block each, with the current cell framed, the
// owner's painted cells and entries (on the item's canvas, which the list clips to the entry), and the sort arrows of the header.
#include "dialogs/grid_control.h"

#include "platform/ui/control_drawing.h"
#include "platform/ui/paint.h"

namespace kx {

namespace grid_paint_detail {

constexpr platform::Color kCurrentBackground = platform::Rgb(10, 36, 106);
constexpr platform::Color kMarkedBackground = platform::Rgb(20, 46, 116);
constexpr platform::Color kSeparator = platform::Rgb(191, 192, 193);
constexpr platform::Color kArrowEdge = platform::Rgb(128, 128, 128);
constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);
constexpr platform::Color kBlack = platform::Rgb(0, 0, 0);

// Here -1 is the mark for no colour of its own; every other value is taken as the colour's bits.
platform::Color RowColour(int32_t colour, platform::Color fallback)
{
    return colour == -1 ? fallback : platform::Color(uint32_t(colour));
}

} // namespace grid_paint_detail

// An 8 x 8 triangle on the button face, black with grey edge pixels: upward for ascending.
std::shared_ptr<platform::Bitmap> MakeGridSortArrow(bool ascending)
{
    using namespace grid_paint_detail;
    auto bitmap = platform::Bitmap::CreateCompatible(8, 8);
    if (!bitmap)
        return nullptr;
    platform::Canvas dc(platform::CanvasKind::Memory, bitmap);
    // The button face colour lets the arrow blend into the header.
    dc.FillRect({0, 0, 8, 8}, platform::Brush::SolidColor(platform::kWindowFace));
    // Each row of the upward triangle: its first and last black column (none when first > last).
    constexpr int kBlackRuns[8][2] = {{1, 0}, {3, 3}, {3, 3}, {2, 4}, {2, 4}, {1, 5}, {1, 5}, {0, 6}};
    // Each pair is row, then column, the reverse of the order SetPixel takes: {4, 1} is the pixel
    // left of the black run 2 to 4 in row 4.
    constexpr int kEdges[7][2] = {{0, 3}, {2, 2}, {2, 4}, {4, 1}, {4, 5}, {6, 0}, {6, 6}};
    // Descending mirrors the rows, so the base in row 7 lands in row 0 and the tip points down.
    const auto row = [ascending](int r) { return ascending ? r : 7 - r; };
    for (int r = 0; r < 8; ++r)
        for (int c = kBlackRuns[r][0]; c <= kBlackRuns[r][1]; ++c)
            dc.SetPixel({c, row(r)}, kBlack);
    for (const auto& edge : kEdges)
        dc.SetPixel({edge[1], row(edge[0])}, kArrowEdge);
    return bitmap;
}

// Draws one line into a bitmap of its size and copies it over in one step, which avoids flicker. A
// change of focus alone draws nothing, because the current cell has its own frame.
void CVyCtrlGrid::PaintRow(const platform::DrawItemInfo& item)
{
    using namespace grid_paint_detail;
    if (item.action == platform::item_action::Focus || !item.canvas)
        return;
    // If the edit box has gone without CloseEditor, the old cell would otherwise stay without
    // text.
    if (!platform::IsWindow(edit))
        editRow = editColumn = -1;
    CVyTRow* row = reinterpret_cast<CVyTRow*>(item.itemData);
    const int width = item.rect.Width(), height = item.rect.Height();
    auto buffer = platform::Bitmap::CreateCompatible(width, height);
    if (!row || !buffer)
        return;
    row->shownMarked = row->marked;
    platform::Color background = RowColour(row->background, kWhite);
    platform::Color text = RowColour(row->textColour, kBlack);
    // The list's selection wins over the marking, and both win over the row's own colours. A
    // marked row that is also selected looks like any selected one, yet shownMarked is true for
    // it.
    if (item.state & platform::item_state::Selected) {
        background = kCurrentBackground;
        text = kWhite;
    } else if (row->marked) {
        background = kMarkedBackground;
        text = kWhite;
    }
    platform::Canvas dc(platform::CanvasKind::Memory, buffer);
    dc.FillRect({0, 0, width, height}, platform::Brush::SolidColor(background));
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.SelectFont(platform::Font::DefaultGui());
    dc.SetTextColor(text);
    const platform::Pen framePen{platform::PenStyle::Solid, 1, text};
    const platform::Pen separatorPen{platform::PenStyle::Solid, 1, kSeparator};
    int left = 0;
    for (int c = 0; c < columnCount; ++c) {
        CVyGridColumn& column = columns[size_t(c)];
        column.width = platform::ListViewGetColumnWidth(list, c);
        const platform::Rect cell{left, 0, left + column.width, height};
        left = cell.right;
        const platform::Rect inner{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
        if (item.itemId == currentRowIndex && c == currentColumn) {
            dc.SelectPen(framePen);
            const platform::Point frame[] = {{cell.left + 1, 1},
                                             {cell.right - 2, 1},
                                             {cell.right - 2, height - 2},
                                             {cell.left + 1, height - 2},
                                             {cell.left + 1, 1}};
            dc.Polyline(frame);
        } else {
            dc.SelectPen(separatorPen);
            dc.MoveTo({cell.right - 1, 0});
            dc.LineTo({cell.right - 1, height});
        }
        // The edit box covers this cell. Leaving here is harmless to the clipping, which is
        // narrowed only below.
        if (item.itemId == editRow && c == editColumn)
            continue;
        dc.IntersectClipRect(inner);
        // The mask drops the Action flag: a kind of 257, Action with Right, is still painted
        // right-aligned.
        switch (column.kind & 0xFF) {
        case grid_kind::Right: {
            std::u16string cellText = row->GetCellText(*this, column.id).substr(0, kMaxCellText);
            // With this alignment the x given to TextOut is the text's right edge. It is set back
            // at once, since the other cells count on left alignment.
            dc.SetTextAlign(platform::text_align::kRight);
            dc.TextOut({inner.right - 3, inner.top + 1}, cellText);
            dc.SetTextAlign(platform::text_align::kLeft);
            break;
        }
        case grid_kind::OwnerPainted:
            if (OnCellPaint)
                OnCellPaint(dc, inner, *this, row, column.id);
            break;
        // Left and DropDown cells look the same; the list appears only when the cell is edited.
        default:
            dc.TextOut({inner.left + 1, inner.top + 1}, row->GetCellText(*this, column.id).substr(0, kMaxCellText));
            break;
        }
        // Clipping only ever narrows, so without this reset the next cell would be cut against
        // this one and show nothing.
        dc.SelectClipRegion(std::nullopt);
    }
    item.canvas->Blit({item.rect.left, item.rect.top}, *buffer, {0, 0, width, height});
    // The copied line may have covered the edit box, so the box is asked to paint itself again.
    if (platform::IsWindow(edit))
        platform::InvalidateRect(edit, nullptr, false);
}

void CVyCtrlGrid::PaintDropDownItem(const platform::DrawItemInfo& item)
{
    using namespace grid_paint_detail;
    // A negative item is the closed field of a list with no selection, which has no value to
    // paint.
    if (!(item.action & (platform::item_action::DrawEntire | platform::item_action::Select)) || !item.canvas ||
        item.itemId < 0)
        return;
    platform::Canvas& dc = *item.canvas;
    const bool selected = item.state & platform::item_state::Selected;
    // The canvas belongs to the item, not to this method, so mode, alignment and text colour are
    // kept and put back at the end.
    const platform::BackgroundMode mode = dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    const unsigned align = dc.SetTextAlign(platform::text_align::kLeft);
    const platform::Color text = dc.SetTextColor(selected ? kWhite : kBlack);
    dc.FillRect(item.rect, platform::Brush::SolidColor(selected ? kCurrentBackground : kWhite));
    OnDropDownPaint(*this, currentRow,
                    currentColumn >= 0 && currentColumn < columnCount ? columns[size_t(currentColumn)].id : 0,
                    item.itemData, dc, item.rect, selected);
    dc.SetTextColor(text);
    dc.SetTextAlign(align);
    dc.SetBackgroundMode(mode);
}

} // namespace kx
