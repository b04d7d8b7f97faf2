/*
 * Derives a paint request's view from a world window and keeps the context's pen and brush in step
 * with the pass and the object being drawn. Begin selects a starting pen and brush and keeps the
 * ones they replace, which End selects back. In between, SelectPen and SelectBrush compare each
 * object with the last selection to avoid needless changes. The highlight and drag passes select
 * theirs directly and leave the remembered pen and brush alone. The list pointer must be set
 * before any object's pen or brush is selected.
 */
#include "display/draw_state.h"

#include "display/display_list.h"
#include "display/display_object.h"
#include "display/draw_settings.h"
#include "platform/gfx/canvas.h"

#include <cmath>

namespace kx {

namespace draw_state_detail {

platform::Pen MakePen(int style, int width, uint32_t color)
{
    return platform::Pen{static_cast<platform::PenStyle>(style), width, color};
}

} // namespace draw_state_detail

void CDispDrawArgs::Set(double x1, double y1, double x2, double y2, int pixelLeft, int pixelTop, int pixelRight,
                        int pixelBottom, platform::Canvas* context, platform::Window* target, bool nestedPaint)
{
    dc = context;
    window = target;
    left = pixelLeft;
    top = pixelTop;
    right = pixelRight;
    bottom = pixelBottom;
    centerX = (x1 + x2) / 2;
    centerY = (y1 + y2) / 2;
    // Both end pixels count: a window 1600 units wide on pixels 0 to 799 gives 1600 / 800 = 2. The
    // height plays no part, so with another aspect ratio the view shows more or less than y1 to
    // y2.
    unitsPerPixel = (x2 - x1) / (pixelRight - pixelLeft + 1);
    rotation = 0;
    nested = nestedPaint;
}

void CDispDrawState::Begin(platform::Canvas& context, bool withPens)
{
    dc = &context;
    pass = kPassNormal;
    pan = false;
    active = true;
    if (!withPens)
        return;
    const uint32_t foreground = DrawSettings().foreground;
    pen = platform::Pen{platform::PenStyle::Solid, 1, foreground};
    brush = platform::Brush::SolidColor(foreground);
    replacedPen = dc->SelectPen(pen);
    replacedBrush = dc->SelectBrush(brush);
    penWidth = 1;
    penColor = foreground;
    brushColor = foreground;
    brushAlpha = 255;
}

void CDispDrawState::End()
{
    // Width -1 means Begin selected nothing, so there is nothing to put back. It also makes a
    // second End harmless to the context.
    if (dc && penWidth != -1) {
        dc->SelectPen(replacedPen);
        dc->SelectBrush(replacedBrush);
    }
    penWidth = -1;
    active = false;
}

void CDispDrawState::SetHighlight(bool on)
{
    const KxDrawSettings& settings = DrawSettings();
    if (on) {
        pass = kPassHighlight;
        // The pen and brush members are left untouched so that switching off can select them
        // again. On and off must alternate: a second on would save the highlight's own text colour
        // as the one to restore.
        dc->SelectPen(draw_state_detail::MakePen(settings.highlightPenStyle, settings.highlightPenWidth,
                                                 settings.highlightColor));
        dc->SelectBrush(platform::Brush::Hatch(platform::HatchStyle::DiagonalCross, settings.highlightColor));
        replacedBackgroundMode = static_cast<int>(dc->SetBackgroundMode(platform::BackgroundMode::Transparent));
        replacedTextColor = dc->SetTextColor(settings.highlightColor);
        return;
    }
    pass = kPassNormal;
    dc->SetBackgroundMode(static_cast<platform::BackgroundMode>(replacedBackgroundMode));
    dc->SetTextColor(replacedTextColor);
    dc->SelectPen(pen);
    dc->SelectBrush(brush);
}

void CDispDrawState::SetDragPen()
{
    const KxDrawSettings& settings = DrawSettings();
    pass = kPassDrag;
    dc->SelectPen(draw_state_detail::MakePen(settings.dragPenStyle, settings.dragPenWidth, settings.dragColor));
    // This brush was saved by Begin, which must therefore have run with pens.
    dc->SelectBrush(replacedBrush);
}

void CDispDrawState::SelectPen(const CDispObj& object)
{
    const KxDrawSettings& settings = DrawSettings();
    const bool monochromeColor = list->monochrome || object.penColor == kForegroundMarker;
    uint32_t color = monochromeColor ? settings.foreground : object.penColor;
    int width = 1;
    // True-scale lineweights: hundredths of a millimetre on paper, divided by the print scale only while
    // printing (a later screen paint of the layout must not keep the last print's scale).
    auto trueScaleWidth = [&] {
        const double raw = object.owner ? object.owner->GetLineweight(static_cast<int>(object.colorSelector), true) : 0;
        double pixels = raw / 100.0 / list->lineweightUnitsPerPixel;
        if (list->printing && !list->unscaled)
            pixels /= list->printScale;
        // Rounds to the nearest pixel: a raw 30 at 0.125 units per pixel gives 0.3 / 0.125 = 2.4,
        // so 2; printed at scale 0.5 it is 4.8, so 5.
        return static_cast<int>(std::trunc(pixels + 0.5));
    };
    if (list->printing) {
        width = trueScaleWidth();
    } else {
        if (!list->paperMode) {
            width = settings.displayLineweights ? object.lineweight : 1;
            color = object.penColor;
        } else if (settings.displayLineweights) {
            width = trueScaleWidth();
        }
        if (pan) {
            if (!settings.panLineweight)
                width = 1;
            // An object with only a fill lends its fill colour to the pen. A fill in the
            // background colour would vanish, so it becomes the foreground marker.
            if (!object.NeedsPen())
                color = object.fillColor == settings.background ? kForegroundMarker : object.fillColor;
        }
        if (color == penColor && width == penWidth)
            return;
    }
    // The marker itself is remembered, and only the pen gets the resolved colour, so later objects
    // compare equal by their own colour value.
    penColor = color;
    penWidth = width;
    pen = platform::Pen{platform::PenStyle::Solid, width, PaintColor(color)};
    dc->SelectPen(pen);
}

void CDispDrawState::SelectBrush(const CDispObj& object)
{
    uint32_t color = object.fillColor;
    if (list->printing && list->monochrome)
        color = DrawSettings().foreground;
    // The alpha isn't part of the brush, but FillEndedPath reads brushAlpha, so a change of alpha
    // alone must still get through.
    if (color == brushColor && object.alpha == brushAlpha)
        return;
    brushColor = color;
    brushAlpha = object.alpha;
    brush = platform::Brush::SolidColor(PaintColor(color));
    dc->SelectBrush(brush);
}

} // namespace kx
