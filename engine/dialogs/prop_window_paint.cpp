// The property window's paint: rows, group headers with their collapse glyph, the description box
// and the three buttons, drawn off screen so that the list never flickers.
#include "dialogs/prop_window.h"

#include "database/prop_desc.h"
#include "dialogs/prop_button_pictures.h"
#include "foundation/engine_options.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/paint.h"

#include <array>
#include <string_view>

namespace kx {

namespace prop_window_paint_detail {

// The collapse glyph of an expanded group, top to bottom; a collapsed group shows it upside down.
constexpr std::array<std::string_view, 9> kGlyph = {
    "...XX...", "..XXXX..", ".XX..XX.", "XX....XX", "X......X", "...XX...", "..XXXX..", ".XX..XX.", "XX....XX",
};

// A collapsed group reads the rows of kGlyph from the last to the first, which flips the picture
// without a second table. Only the X cells are set, so the band behind shows through the dots.
void DrawGlyph(platform::Canvas& dc, int x, int top, bool collapsed, platform::Color color)
{
    for (size_t r = 0; r < kGlyph.size(); ++r) {
        const std::string_view line = kGlyph[collapsed ? kGlyph.size() - 1 - r : r];
        for (size_t c = 0; c < line.size(); ++c)
            if (line[c] == 'X')
                dc.SetPixel({x + int(c), top + int(r)}, color);
    }
}

void Line(platform::Canvas& dc, platform::Point from, platform::Point to)
{
    dc.MoveTo(from);
    dc.LineTo(to);
}

// The words of the text in lines no wider than the width; a word wider than that stands alone.
std::vector<std::u16string> WrapWords(const platform::Canvas& dc, std::u16string_view text, int width)
{
    // Breaks come only at spaces. Leading spaces vanish, because an empty word leaves an empty
    // line empty, while a double space inside a line is kept.
    std::vector<std::u16string> lines;
    std::u16string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(u' ', at);
        if (end == std::u16string_view::npos)
            end = text.size();
        const std::u16string_view word = text.substr(at, end - at);
        std::u16string longer = line.empty() ? std::u16string(word) : line + u" " + std::u16string(word);
        // If "one two" fits and "one two three" does not, "one two" is stored and the next line
        // begins with "three". An empty line takes its word unmeasured, so the loop always moves
        // on.
        if (!line.empty() && dc.TextExtent(longer).width > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = std::move(longer);
        }
        // Steps over the space. After the last word this passes text.size() and ends the loop.
        at = end + 1;
    }
    // The loop stores a line only when the next word overflows it, so the last one is still
    // pending here.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace prop_window_paint_detail

// Everything is drawn into a memory bitmap of the client size and copied to the window in one blit
// at the end. If the bitmap cannot be made, nothing is drawn; if Drawing() is false, only the
// background appears.
void KxPropWindow::Paint()
{
    platform::PaintSession session(hwnd_);
    const platform::Rect client = platform::GetClientRect(hwnd_);
    if (client.IsEmpty())
        return;
    auto buffer = platform::Bitmap::CreateCompatible(client.Width(), client.Height());
    if (!buffer)
        return;
    platform::Canvas dc(platform::CanvasKind::Memory, buffer);
    dc.FillRect(client, platform::Brush::SolidColor(colors_.background));
    if (Drawing()) {
        // Scrolled rows can start above rowsTop_ or run past the bottom of the list, so they are
        // clipped to its band. The clip is lifted before the description and the buttons are
        // painted, as both lie outside that band.
        dc.IntersectClipRect({0, rowsTop_, width_, rowsTop_ + rowsHeight_});
        PaintRows(dc);
        dc.SelectClipRegion(std::nullopt);
        PaintDescription(dc);
        PaintButtons(dc);
    }
    session.Canvas().Blit({0, 0}, *buffer, client);
}

void KxPropWindow::PaintRows(platform::Canvas& dc)
{
    using namespace prop_window_paint_detail;
    const platform::Pen gridPen{platform::PenStyle::Solid, 1, colors_.grid};
    const platform::Pen currentPen{platform::PenStyle::Solid, 1, colors_.currentNameCell};
    const platform::Pen groupPen{platform::PenStyle::Solid, 1, colors_.group};
    platform::FontSpec boldSpec;
    boldSpec.face = u"MS Sans Serif";
    // Takes off the 4 pixels that Layout added to the text height, so the bold header text is
    // asked for at the height measured for font_.
    boldSpec.height = rowHeight_ - 4;
    boldSpec.weight = 700;
    const platform::Font bold(boldSpec);
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.SetTextAlign(platform::text_align::kLeft);
    const int left = leftMargin_;
    const int splitX = SplitX();
    // Recorded as a side effect of painting; it equals the left edge of the value cells filled
    // below.
    valueColumnLeft_ = splitX + 1;
    const int right = RightBorder();
    // With rowsTop_ 36 and a scroll offset of 34 the first row starts at y 2, and the clip set by
    // Paint hides the part above 36.
    int y = rowsTop_ - scrollOffset_;
    bool collapsed = false;
    for (int i = 0; i < rowCount_; ++i) {
        const KxPropRow& row = rows_[size_t(i)];
        if (row.IsHeader()) {
            collapsed = row.collapsed;
            // A band with its two upper corners cut by 4 pixels; the first point is repeated at
            // the end to close the outline.
            const platform::Point band[] = {{left, y + 4},  {left + 4, y},           {right - 4, y},
                                            {right, y + 4}, {right, y + rowHeight_}, {left, y + rowHeight_},
                                            {left, y + 4}};
            dc.SelectPen(groupPen);
            dc.SelectBrush(platform::Brush::SolidColor(colors_.group));
            dc.Polygon(band);
            // The glyph is 9 pixels high, so a row height of 17 leaves 4 above and 4 below it.
            DrawGlyph(dc, right - 15, y + (rowHeight_ - 9) / 2, row.collapsed, colors_.groupText);
            dc.SelectFont(bold);
            dc.SetTextColor(colors_.groupText);
            dc.TextOut({left + 9, y + 2}, row.name);
            y += rowHeight_;
            continue;
        }
        if (collapsed)
            continue;
        const bool current = i == currentRow_;
        if (current) {
            dc.SelectPen(currentPen);
            // The top edge of the current row falls on the bottom border of the row above and
            // recolours it.
            Line(dc, {left, y}, {left + rowsWidth_, y});
        }
        dc.SelectPen(gridPen);
        // Left, bottom and right sides only. The top is left open because the bottom line of the
        // row or header directly above already lies at this y.
        const platform::Point border[] = {{left, y + 1}, {left, y + rowHeight_}, {right, y + rowHeight_}, {right, y}};
        dc.Polyline(border);
        Line(dc, {splitX, y + 1}, {splitX, y + rowHeight_});
        // Starts one pixel inside the border so that the grid lines just drawn stay visible.
        dc.FillRect({left + 1, y + 1, splitX, y + rowHeight_},
                    platform::Brush::SolidColor(current ? colors_.currentNameCell : colors_.nameCell));
        dc.SelectFont(font_);
        dc.SetTextColor(current ? colors_.groupText : colors_.text);
        {
            // The clip in force here is the list band from Paint. It is put back rather than
            // cleared, since otherwise the rows that follow could paint outside the list.
            const std::optional<platform::Region> saved = dc.ClipRegion();
            dc.IntersectClipRect({left + 2, y + 1, splitX - 4, y + rowHeight_});
            dc.TextOut({left + 2, y + 2}, row.name);
            dc.SelectClipRegion(saved);
        }
        const platform::Rect cell{splitX + 1, y + 1, right, y + rowHeight_};
        // List rows are drawn by their painter on white even when read-only.
        const bool grey = row.readOnly && row.kind != kPropKindChoice;
        dc.FillRect(cell, platform::Brush::SolidColor(grey ? colors_.readOnlyValueCell : colors_.valueCell));
        PaintValueCell(dc, row, cell);
        y += rowHeight_;
        if (i + 1 < rowCount_ && rows_[size_t(i + 1)].IsHeader())
            y += kGroupGap;
    }
}

// The frame is drawn even when no row is current; the text needs currentRow_ to be a valid index,
// which the range check ensures before rows_ is read.
void KxPropWindow::PaintDescription(platform::Canvas& dc)
{
    using namespace prop_window_paint_detail;
    dc.SelectPen({platform::PenStyle::Solid, 1, colors_.grid});
    // Without a brush the rectangle is only outlined and the background stays as it is.
    dc.SelectBrush(platform::Brush::None());
    const platform::Rect box{leftMargin_, descriptionTop_, width_ - 2 * leftMargin_ - 2,
                             descriptionTop_ + descriptionHeight_ - 1};
    dc.Rectangle(box);
    if (currentRow_ < 0 || currentRow_ >= rowCount_)
        return;
    dc.SelectFont(font_);
    dc.SetTextColor(colors_.text);
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    const platform::Rect inside{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
    const std::optional<platform::Region> saved = dc.ClipRegion();
    // Wrapped text may have more lines than the box can hold. With a text height of 13 the inside
    // is 33 pixels high, so two lines fit whole and a third is cut off.
    dc.IntersectClipRect(inside);
    int y = inside.top;
    // Read after font_ has been selected, because the metrics belong to the font selected in the
    // canvas.
    const int lineHeight = dc.GetTextMetrics().height;
    for (const std::u16string& line : WrapWords(dc, rows_[size_t(currentRow_)].description, inside.Width())) {
        dc.TextOut({inside.left, y}, line);
        y += lineHeight;
    }
    dc.SelectClipRegion(saved);
}

// The buttons follow the height of the filter list through buttonSize_. A size of 22 gives a side
// of 24 and a step of 26, so they start at 0, 26 and 52 from buttonsLeft_ and the last ends at 76,
// within the 85 pixels that Resize reserves.
void KxPropWindow::PaintButtons(platform::Canvas& dc)
{
    using namespace prop_window_paint_detail;
    const int side = buttonSize_ + 2;
    constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);
    constexpr platform::Color kGrey = platform::Rgb(128, 128, 128);
    constexpr platform::Color kBlack = platform::Rgb(0, 0, 0);
    for (int b = 0; b < 3; ++b) {
        const int x = buttonsLeft_ + b * (side + 2);
        const int top = 5;
        const int bottom = side + 4;
        const bool pressed = buttonPressed_[size_t(b)];
        // Light upper and left edges with dark lower and right ones make the button look raised;
        // pressing it puts the dark colour above and white below, so it looks sunken.
        dc.SelectPen({platform::PenStyle::Solid, 1, pressed ? kBlack : kWhite});
        const platform::Point lit[] = {{x, bottom}, {x, top}, {x + side, top}};
        dc.Polyline(lit);
        dc.SelectPen({platform::PenStyle::Solid, 1, pressed ? kWhite : kGrey});
        const platform::Point shade[] = {{x + side, top}, {x + side, bottom}, {x, bottom}};
        dc.Polyline(shade);
        // Gives picture 104 for the second button and 106 for the third. The first has two
        // pictures and shows 103 or 102 depending on the pickAdd option.
        int picture = 104 + 2 * (b - 1);
        if (b == 0)
            picture = CurrentOptions().pickAdd ? 103 : 102;
        if (const auto bitmap = PropButtonPicture(picture)) {
            // A pressed button moves its picture one pixel right and down, without scaling it:
            // source and target are both 16 by 16. Yellow pixels of the picture are left
            // transparent.
            const int shift = pressed ? 1 : 0;
            dc.TransparentBlit({x + 4 + shift, 9 + shift, x + 20 + shift, 25 + shift}, *bitmap, {0, 0, 16, 16},
                               platform::Rgb(255, 255, 0));
        }
    }
}

// The order of the cases matters: a hidden value is tested first, so neither its text nor its list
// picture is drawn. PaintRows has already filled the cell.
void KxPropWindow::PaintValueCell(platform::Canvas& dc, const KxPropRow& row, const platform::Rect& cell) const
{
    if (row.hiddenValue) {
        dc.SelectFont(font_);
        dc.SetTextColor(colors_.text);
        dc.TextOut({cell.left + 1, cell.top + 1}, u" ");
        return;
    }
    // A list row whose value varies has no single value to draw, so it falls through to the plain
    // text below.
    if (row.kind == kPropKindChoice && !row.varies) {
        DrawValue(cell, row.id, row.intValue, dc, false);
        return;
    }
    const std::u16string text = row.varies ? row.valueText : ValueCellText(row);
    const std::optional<platform::Region> saved = dc.ClipRegion();
    // Keeps a long value from running over the right border; the list band is restored afterwards
    // for the next row.
    dc.IntersectClipRect(cell);
    dc.SelectFont(font_);
    dc.SetTextColor(colors_.text);
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.TextOut({cell.left + 1, cell.top + 1}, text);
    dc.SelectClipRegion(saved);
}

} // namespace kx
