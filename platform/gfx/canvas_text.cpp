// Text output and measurement in the selected font: alignment on the reference point, escapement,
// opaque background cells, underline and strike-out, and single-line drawn text in a rectangle.
#include <cairo.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/core/utf.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/scaled_font.h"

namespace platform {

// The height is the font's line height whatever the text holds, so an empty string still measures
// one line high. With no resolved font both sides are 0.
Size Canvas::TextExtent(std::u16string_view text) const
{
    const ScaledFont* font = font_.Scaled();
    if (!font)
        return {};
    return {font->Advance(text), font->Metrics().height};
}

TextMetrics Canvas::GetTextMetrics() const
{
    const ScaledFont* font = font_.Scaled();
    return font ? font->Metrics() : TextMetrics{};
}

void Canvas::TextOut(Point p, std::u16string_view text)
{
    const ScaledFont* font = font_.Scaled();
    if (!font || !HasTarget() || text.empty())
        return;
    const bool updatePosition = (textAlign_ & text_align::kUpdateCurrentPosition) != 0;
    const Point origin = updatePosition ? position_ : p;
    const int advance = font->Advance(text);
    const TextMetrics& m = font->Metrics();

    // Where the text starts along its baseline and where the baseline lies below the reference
    // point, in the text's own direction.
    double startX = 0;
    // kCenter doubles as the mask for the horizontal bits. An advance of 50 starts the text at 0
    // when left-aligned, -50 when right-aligned and -25 when centred.
    switch (textAlign_ & text_align::kCenter) {
    case text_align::kRight:
        startX = -advance;
        break;
    case text_align::kCenter:
        startX = -advance / 2.0;
        break;
    default:
        break;
    }
    // v grows downwards, so top alignment puts the baseline one ascent below the reference point.
    // With ascent 12 and descent 3, the top, bottom and baseline cases give 12, -3 and 0.
    double baseline = m.ascent;
    switch (textAlign_ & text_align::kBaseline) {
    case text_align::kBottom:
        baseline = -m.descent;
        break;
    case text_align::kBaseline:
        baseline = 0;
        break;
    default:
        break;
    }
    const double angle = font_.Spec().escapement / 10.0 * std::numbers::pi / 180.0;
    // With y downwards, the signs used in device turn counter-clockwise. An escapement of 900
    // gives c = 0 and s = 1, so u = 10 lands 10 pixels above the origin and the text runs upwards.
    const double c = std::cos(angle), s = std::sin(angle);
    // Text-frame point (u along the baseline, v down from the reference) to device coordinates.
    auto device = [&](double u, double v) { return PointF{origin.x + u * c + v * s, origin.y - u * s + v * c}; };

    // Text is not combined by the mix mode, as on Windows.
    const MixMode mode = std::exchange(mixMode_, MixMode::CopyPen);
    if (backgroundMode_ == BackgroundMode::Opaque) {
        const double top = baseline - m.ascent, bottom = baseline + m.descent;
        FillFigures({{device(startX, top), device(startX + advance, top), device(startX + advance, bottom),
                      device(startX, bottom)}},
                    PolyFillMode::Alternate, Brush::SolidColor(backgroundColor_));
    }
    const PointF corner = device(startX, baseline);
    // A square reaching this far on each side of the baseline's start holds the text cell at any
    // escapement, since no corner of the cell is further away than advance plus height.
    const double reach = advance + m.height + 2;
    const Rect bounds{static_cast<int>(std::floor(corner.x - reach)), static_cast<int>(std::floor(corner.y - reach)),
                      static_cast<int>(std::ceil(corner.x + reach)), static_cast<int>(std::ceil(corner.y + reach))};
    const std::string utf8 = Utf16ToUtf8(text);
    PaintWithCairo(bounds, [&](cairo_t* cr) {
        cairo_translate(cr, origin.x, origin.y);
        // Cairo's positive angles turn clockwise when y points down, hence the minus. After this
        // the context uses the same frame as device, so startX and baseline serve unchanged.
        cairo_rotate(cr, -angle);
        font->Apply(cr);
        cairo_set_source_rgb(cr, RedOf(textColor_) / 255.0, GreenOf(textColor_) / 255.0, BlueOf(textColor_) / 255.0);
        cairo_move_to(cr, startX, baseline);
        cairo_show_text(cr, utf8.c_str());
        const int thickness = font->LineThickness();
        if (m.underlined)
            cairo_rectangle(cr, startX, baseline + font->UnderlineOffset(), advance, thickness);
        if (m.struckOut)
            cairo_rectangle(cr, startX, baseline + font->StrikeOutOffset(), advance, thickness);
        cairo_fill(cr);
    });
    mixMode_ = mode;
    // The current position moves past left-aligned text and to the start of right-aligned text.
    const unsigned horizontal = textAlign_ & text_align::kCenter;
    // v = 0 keeps the position on the reference line, so the next call with the same alignment
    // joins on. From x = 10 with an advance of 50, level text leaves 60 when left-aligned and -40
    // when right-aligned; centred text leaves 10.
    if (updatePosition && horizontal != text_align::kCenter) {
        const PointF next = device(horizontal == text_align::kRight ? startX : startX + advance, 0);
        position_ = {static_cast<int>(std::lround(next.x)), static_cast<int>(std::lround(next.y))};
    }
}

int Canvas::DrawText(std::u16string_view text, Rect& rect, unsigned format)
{
    const Size size = TextExtent(text);
    if ((format & draw_text::kCalcRect) != 0) {
        rect.right = rect.left + size.width;
        rect.bottom = rect.top + size.height;
        return size.height;
    }
    int x = rect.left;
    // kCenter wins when kRight is set as well. Text wider than the rectangle gets a negative
    // offset and sticks out on both sides.
    if (format & draw_text::kCenter)
        x = rect.left + (rect.Width() - size.width) / 2;
    else if (format & draw_text::kRight)
        x = rect.right - size.width;
    int y = rect.top;
    if (format & draw_text::kSingleLine) {
        if (format & draw_text::kVCenter)
            y = rect.top + (rect.Height() - size.height) / 2;
        else if (format & draw_text::kBottom)
            y = rect.bottom - size.height;
    }
    const std::optional<Region> savedClip = clip_;
    if (!(format & draw_text::kNoClip))
        IntersectClipRect(rect);
    // x and y are the text's top left corner, whatever alignment the caller has set. Replacing the
    // flags also switches off kUpdateCurrentPosition, so TextOut starts from this point and leaves
    // position_ alone.
    const unsigned savedAlign = std::exchange(textAlign_, text_align::kLeft | text_align::kTop);
    TextOut({x, y}, text);
    textAlign_ = savedAlign;
    if (!(format & draw_text::kNoClip))
        SelectClipRegion(savedClip);
    return size.height;
}

} // namespace platform
