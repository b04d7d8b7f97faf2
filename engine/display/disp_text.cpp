/*
 * Measures, places, draws and picks a piece of text. The constructor measures with the style's
 * font and then lays out the anchor and four corners, which drawing and picking read afterwards.
 * With a fixedPixel style those fields are pixel offsets from the insertion point, y upward;
 * otherwise they are world coordinates, so code that reads them has to check the style first.
 */
#include "display/disp_text.h"

#include "display/display_builders.h"
#include "display/draw_settings.h"
#include "display/text_style.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_transform.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/scaled_font.h"

#include <algorithm>
#include <cmath>

namespace kx {

// The style is held by pointer and must outlive the text. Empty content is replaced by a question
// mark, which leaves something to show and pick.
CDispText::CDispText(CDispDbEnt* entity, CDispTStyle& textStyle, std::u16string_view content,
                     const CGePoint& insertionPoint, int textAlignment, platform::Point offset)
    : CDispObj(kDispText, entity),
      style(&textStyle),
      text(content.empty() ? u"?" : content),
      insertion(insertionPoint),
      pixelOffset(offset),
      alignment(textAlignment),
      textAlign(platform::text_align::kBaseline | platform::text_align::kLeft)
{
    // LayOut works from the width and height that Measure sets, so the order matters.
    if (Measure()) {
        LayOut();
        return;
    }
    // Without a font the text keeps a square of its height and no box.
    width = height = style->height;
    anchor = style->fixedPixel ? CGePoint(pixelOffset.x, pixelOffset.y) : insertion;
}

bool CDispText::Measure()
{
    const platform::ScaledFont* font = style->measuringFont.Scaled();
    if (!font)
        return false;
    const double advance = font->Advance(text);
    height = style->height;
    if (style->fixedPixel) {
        // The advance is already in pixels. Ascent and descent are left alone, as UpdateExtents
        // returns before reading them for such a style.
        width = advance;
        return true;
    }
    // The style's height is that of the capitals; divided by capFactor it becomes the font's full
    // height. For height 7, capFactor 0.7 and a font of 100 pixels, one pixel is 0.1 units, and an
    // advance of 250 makes the text 25 wide.
    const double worldPerPixel = style->height / style->capFactor / style->measuringFont.Spec().height;
    width = advance * worldPerPixel;
    descent = font->Metrics().descent * worldPerPixel;
    ascent = font->Metrics().ascent * worldPerPixel;
    return true;
}

void CDispText::LayOut()
{
    // Alignments 0 to 8 form a grid of three columns (left, centre, right) and three rows (bottom,
    // middle, top): 5 is column 2, row 1, so right and middle. Other values act as 0, left on the
    // baseline.
    const bool known = alignment >= 0 && alignment <= 8;
    const int column = known ? alignment % 3 : 0;
    const int row = known ? alignment / 3 : 0;
    constexpr unsigned kColumnAlign[3] = {platform::text_align::kLeft, platform::text_align::kCenter,
                                          platform::text_align::kRight};
    textAlign = platform::text_align::kBaseline | kColumnAlign[column];

    // Column and row put none, half or all of the size before the origin. With width 25, height 7
    // and alignment 5, left is 25, right 0, and below and above are 3.5 each.
    const double left = width * column / 2;
    const double right = width - left;
    const double below = height * row / 2;
    const double above = height - below;
    const CGePoint origin = style->fixedPixel ? CGePoint(pixelOffset.x, pixelOffset.y) : insertion;
    // Just y is shifted: textAlign makes the canvas place the text horizontally around this point.
    anchor = {origin.x, origin.y - below};
    corners[0] = {origin.x - left, origin.y - below};
    corners[1] = {origin.x + right, origin.y - below};
    corners[2] = {origin.x + right, origin.y + above};
    corners[3] = {origin.x - left, origin.y + above};

    // Pixel corners are measured from the insertion point, so they turn about zero, and the pixel
    // offset swings round with the text.
    const CGePoint pivot = style->fixedPixel ? CGePoint() : insertion;
    const double turn = style->angle * kRadiansPerDegree;
    RotatePoint(anchor, pivot, turn);
    for (CGePoint& corner : corners)
        RotatePoint(corner, pivot, turn);
}

void CDispText::UpdateExtents()
{
    CGeRect box;
    // A size in pixels has no constant extent in world units, so the box shrinks to the insertion
    // point.
    if (style->fixedPixel) {
        box.Set(insertion.x, insertion.y, insertion.x, insertion.y);
        SetExtents(box);
        size = 0;
        return;
    }
    box.Set(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const CGePoint& corner : corners)
        box.AddPoint(corner);
    // The box stands on the baseline as high as the capitals: descenders hang below it, accents and
    // tall letters stand above it.
    const double turn = style->angle * kRadiansPerDegree;
    // The unit vector pointing up from the baseline: (0, 1) at 0 degrees, (-1, 0) at 90.
    const CGePoint up(-std::sin(turn), std::cos(turn));
    const double over = std::max(0.0, ascent - height);
    for (int i = 0; i < 4; ++i) {
        // Corners 0 and 1 lie on the baseline and reach down by the descent; 2 and 3 reach up by
        // what the ascent has over the height, 2 for an ascent of 9 and a height of 7. The stored
        // corners do not change, so picking keeps to the smaller box.
        const double reach = i < 2 ? -descent : over;
        box.AddPoint({corners[i].x + up.x * reach, corners[i].y + up.y * reach});
    }
    SetExtents(box);
    size = height;
}

bool CDispText::IsInfinite() const
{
    return style->fixedPixel;
}

void CDispText::PixelCorners(const CDispList& list, platform::Point out[4]) const
{
    const platform::Point base = list.PointToPixel(insertion);
    for (int i = 0; i < 4; ++i) {
        // The corner's y is subtracted because pixel rows count downward.
        if (style->fixedPixel)
            out[i] = {base.x + static_cast<int>(corners[i].x), base.y - static_cast<int>(corners[i].y)};
        else
            out[i] = list.PointToPixel(corners[i]);
    }
}

void CDispText::Draw(platform::Canvas& dc, CDispList& list)
{
    platform::Point box[5];
    PixelCorners(list, box);
    box[4] = box[0];
    platform::Point start;
    if (style->fixedPixel) {
        const platform::Point base = list.PointToPixel(insertion);
        start = {base.x + static_cast<int>(anchor.x), base.y - static_cast<int>(anchor.y)};
    } else {
        start = list.PointToPixel(anchor);
        // Small texts show as their boxes while the view moves.
        if (list.state.pan && height / list.unitsPerPixel < DrawSettings().panRectChar) {
            dc.Polyline(box);
            return;
        }
    }
    const int pass = list.state.pass;
    // The normal pass shows the text alone, the highlight pass the text and its box, and other
    // passes just the box.
    if (pass == kPassNormal || pass == kPassHighlight) {
        dc.SetTextAlign(textAlign);
        dc.TextOut(start, text);
    }
    if (pass != kPassNormal)
        dc.Polyline(box);
}

bool CDispText::CrossesRect(const CGeRect& rect, const CDispList& list) const
{
    CGePoint world[4];
    if (style->fixedPixel) {
        platform::Point pixels[4];
        PixelCorners(list, pixels);
        // Takes the pixel corners back to world units, so the pick follows the size the text has
        // in the current view.
        for (int i = 0; i < 4; ++i)
            world[i] = list.RotatedPixelToWorld(pixels[i].x, pixels[i].y);
    } else {
        std::copy(corners, corners + 4, world);
    }
    CGeVertexList outline;
    outline.SetPoints(world, 4, true);
    // A rectangle lying wholly within the text crosses none of its edges; the test of its centre
    // catches that case.
    return outline.CrossesRect(rect) || PointInPolygon(rect.GetCenter(), outline) != kGeOutside;
}

bool CDispText::IsInsidePolygon(const CGeVertexList& polygon) const
{
    // Just the insertion point is tested, as the corners here are pixel offsets and cannot be
    // compared with a world polygon.
    if (style->fixedPixel)
        return PointInPolygon(insertion, polygon) != kGeOutside;
    return std::all_of(corners, corners + 4,
                       [&](const CGePoint& corner) { return PointInPolygon(corner, polygon) != kGeOutside; });
}

CDispText* DispAddText(CDispList& list, CDispDbEnt* entity, CDispTStyle* style, std::u16string_view text,
                       const CGePoint& insertion, int alignment, const platform::Point* pixelOffset)
{
    if (!style)
        style = list.defaultTextStyle;
    // Tested after the fallback, since the list may have no default style either and the
    // constructor needs a real one.
    if (!list.CurrentGroup() || !style)
        return nullptr;
    auto object = std::make_unique<CDispText>(entity, *style, text, insertion, alignment,
                                              pixelOffset ? *pixelOffset : platform::Point{});
    TakeEntityColors(*object, list, KxObjectColors::PenOnly, false);
    return JoinCurrentGroup(list, std::move(object));
}

} // namespace kx
