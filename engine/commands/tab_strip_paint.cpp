// Painting the tab strip: the tabs (the current one joined to the baseline and in bold), the
// scroll and close buttons with their glyphs, and the frame.
#include "commands/tab_strip.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/ui/paint.h"

#include <array>
#include <memory>

namespace kx {

namespace tab_strip_paint_detail {

// The button size has to equal the one in tab_strip.cpp, which ButtonAt uses, or the frame drawn
// and the area that reacts would differ.
constexpr int kButtonWidth = 13;
constexpr int kButtonHeight = 14;
// One more than kButtonRoom, so the background also covers the last column that tabs can reach.
constexpr int kButtonArea = 51;

using Glyph = std::array<const char*, 9>;
// 8 x 9 pixels, "#" in the text colour.
constexpr Glyph kGlyphLeftCan = {".....#..", "....##..", "...###..", "..####..", ".#####..",
                                 "..####..", "...###..", "....##..", ".....#.."};
// The hollow form of the arrow, shown when the strip cannot scroll further that way.
constexpr Glyph kGlyphLeftCannot = {".....#..", "....##..", "...#.#..", "..#..#..", ".#...#..",
                                    "..#..#..", "...#.#..", "....##..", ".....#.."};
constexpr Glyph kGlyphRightCan = {"..#.....", "..##....", "..###...", "..####..", "..#####.",
                                  "..####..", "..###...", "..##....", "..#....."};
constexpr Glyph kGlyphRightCannot = {"..#.....", "..##....", "..#.#...", "..#..#..", "..#...#.",
                                     "..#..#..", "..#.#...", "..##....", "..#....."};
constexpr Glyph kGlyphClose = {"........", "##....##", ".##..##.", "..####..", "...##...",
                               "..####..", ".##..##.", "##....##", "........"};

// Lighter for a dark fill, darker for one that is nearly white.
platform::Color HoverFill(platform::Color fill)
{
    int r = platform::RedOf(fill), g = platform::GreenOf(fill), b = platform::BlueOf(fill);
    // All three channels must be near the top for the darker form: (250, 250, 250) becomes (239,
    // 238, 237). The default tab fill (245, 241, 211) fails on green and goes to (255, 253, 224).
    if (r >= 245 && g > 243 && b > 242)
        return platform::Rgb(r - 11, g - 12, b - 13);
    // The limits keep each sum within a byte: 244 + 11, 243 + 12 and 242 + 13 all give 255.
    r = r < 245 ? r + 11 : 255;
    g = g < 244 ? g + 12 : 255;
    b = b < 243 ? b + 13 : 255;
    return platform::Rgb(r, g, b);
}

void DrawGlyph(platform::Canvas& dc, const Glyph& glyph, int x, int y, platform::Color colour)
{
    // The inner loop ends at the string's terminating zero; pixels other than "#" are left as they
    // are, so the background shows through.
    for (int row = 0; row < int(glyph.size()); ++row)
        for (int column = 0; glyph[row][column]; ++column)
            if (glyph[row][column] == '#')
                dc.SetPixel({x + column, y + row}, colour);
}

void Line(platform::Canvas& dc, platform::Point from, platform::Point to)
{
    dc.MoveTo(from);
    dc.LineTo(to);
}

} // namespace tab_strip_paint_detail

void CVyCtrlTabs::OnPaint()
{
    // Opened before the early returns, so the paint request is answered even when nothing is
    // drawn; Windows would otherwise keep sending it.
    platform::PaintSession session(hwnd_);
    const int height = topMargin_ + tabHeight_ + 2 * gap_;
    if (width_ <= 0)
        return;
    // Drawn off screen first, so the strip never flickers through its layers.
    auto buffer = platform::Bitmap::CreateCompatible(width_, height);
    if (!buffer)
        return;
    platform::Canvas memory(platform::CanvasKind::Memory, buffer);
    Paint(memory);
    session.Canvas().Blit({0, 0}, *buffer, {0, 0, width_, height});
}

void CVyCtrlTabs::Paint(platform::Canvas& dc) const
{
    using namespace tab_strip_paint_detail;
    const int height = topMargin_ + tabHeight_ + 2 * gap_;
    dc.FillRect({0, 0, width_, height}, platform::Brush::SolidColor(backgroundColour_));
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    // The current tab waits until the baseline is drawn, because it has to cover its stretch of
    // that line, and its top corners reach a pixel into its neighbours.
    for (const CVyBaseTab* tab = FirstTab(); tab; tab = tab->NextTab())
        if (tab != current_)
            PaintTab(dc, *tab, false);

    const int top = topMargin_;
    dc.SelectPen({platform::PenStyle::Solid, 1, secondPenColour_});
    Line(dc, {0, top}, {width_, top});
    if (baseline_) {
        // A closed outline over the rows top - 1 and top, making the line two pixels thick. With
        // the default top margin of 0 the upper row lies outside the strip.
        const platform::Point frame[] = {{0, top}, {width_ - 1, top}, {width_ - 1, top - 1}, {0, top - 1}, {0, top}};
        dc.Polyline(frame);
    }
    if (current_)
        PaintTab(dc, *current_, true);
    // After the tabs, since a tab cut off at the visible width is still drawn in full and runs on
    // under the buttons.
    PaintButtons(dc);
    // Last, so that neither a tab nor the button background covers the frame.
    if (frame_) {
        dc.SelectPen({platform::PenStyle::Solid, 1, outlineColour_});
        dc.SelectBrush(platform::Brush::None());
        dc.Rectangle({0, 0, width_, height});
    }
}

void CVyCtrlTabs::PaintTab(platform::Canvas& dc, const CVyBaseTab& tab, bool current) const
{
    using namespace tab_strip_paint_detail;
    // From row positions to client positions: a tab at 0 shows at 13 when the offset is -13.
    const int l = tab.left - scrollOffset_;
    const int r = tab.right - scrollOffset_;
    if (r <= 0 || l >= visibleWidth_)
        return;
    const int top = topMargin_;
    const int bottom = topMargin_ + tabHeight_ - 1;
    dc.SelectPen({platform::PenStyle::Solid, 1, outlineColour_});
    if (current) {
        // Open at the top: the tab and the baseline make one outline.
        dc.SelectBrush(platform::Brush::SolidColor(currentFillColour_));
        // The tab hangs down from the baseline: its top corners flare out by a pixel to meet the
        // line, and the bottom ones are cut by two pixels.
        const platform::Point corners[] = {{r + 1, top},    {r, top + 1},    {r, bottom - 2}, {r - 2, bottom},
                                           {l + 2, bottom}, {l, bottom - 2}, {l, top + 1},    {l - 1, top}};
        dc.Polygon(corners);
        // The polygon also drew its top edge. Painting over it in the fill colour removes it
        // together with the baseline there.
        dc.SelectPen({platform::PenStyle::Solid, 1, currentFillColour_});
        Line(dc, {l + 1, top}, {r, top});
    } else {
        dc.SelectBrush(platform::Brush::SolidColor(tab.hovered ? HoverFill(tabFillColour_) : tabFillColour_));
        const platform::Point corners[] = {{r, top},        {r, bottom - 2}, {r - 2, bottom},
                                           {l + 2, bottom}, {l, bottom - 2}, {l, top}};
        dc.Polygon(corners);
    }
    dc.SelectFont(TabFont(fontFace_, fontHeight_, current));
    dc.SetTextColor(current ? currentTextColour_ : textColour_);
    // The same star as in Measure. After modified changes, the tab needs Measure and Layout again,
    // or the text is centred in a width meant for the other form.
    const std::u16string shown = tab.modified ? tab.Text() + u"*" : tab.Text();
    const int textWidth = dc.TextExtent(shown).width;
    // Centred, then two pixels to the right: a tab from 0 to 56 with a text 40 wide starts it at
    // 28 + 2 - 20 = 10.
    dc.TextOut({(l + r) / 2 + 2 - textWidth / 2, top + (current ? selectedTextOffset_ : textOffset_)}, shown);
}

void CVyCtrlTabs::PaintButtons(platform::Canvas& dc) const
{
    using namespace tab_strip_paint_detail;
    const int height = topMargin_ + tabHeight_ + 2 * gap_;
    dc.FillRect({width_ - kButtonArea, 0, width_, height}, platform::Brush::SolidColor(backgroundColour_));
    // The arrows appear or vanish together. At the leftmost offset the 13 pixels of margin count
    // too, so with 350 visible the tabs may total at most 337 before the arrows show.
    const bool scrolls = CanScrollLeft() || CanScrollRight();
    const auto glyphAt = [&](Button button, const Glyph& glyph) {
        // A held button's glyph moves one pixel right and down, in step with the sunken frame.
        const int push = hotButton_ == button && buttonPressed_ ? 1 : 0;
        DrawGlyph(dc, glyph, buttonX_[button] + 2 + push, buttonY_ + 2 + push, textColour_);
    };
    if (scrolls) {
        glyphAt(kScrollLeft, CanScrollLeft() ? kGlyphLeftCan : kGlyphLeftCannot);
        glyphAt(kScrollRight, CanScrollRight() ? kGlyphRightCan : kGlyphRightCannot);
    }
    if (closeShown_)
        glyphAt(kClose, kGlyphClose);
    if (hotButton_ == kNoButton)
        return;
    // A raised frame round the hot button, sunken while it is held.
    const int x = buttonX_[hotButton_], y = buttonY_;
    const platform::Color light = platform::Rgb(255, 255, 255), dark = platform::Rgb(128, 128, 128);
    const platform::Point topLeft[] = {{x, y + kButtonHeight - 1}, {x, y}, {x + kButtonWidth - 1, y}};
    const platform::Point bottomRight[] = {
        {x + kButtonWidth - 1, y}, {x + kButtonWidth - 1, y + kButtonHeight - 1}, {x - 1, y + kButtonHeight - 1}};
    // Light above and dark below looks raised; swapping the two pens makes the same lines look
    // sunken.
    dc.SelectPen({platform::PenStyle::Solid, 1, buttonPressed_ ? dark : light});
    dc.Polyline(topLeft);
    dc.SelectPen({platform::PenStyle::Solid, 1, buttonPressed_ ? light : dark});
    dc.Polyline(bottomRight);
}

} // namespace kx
