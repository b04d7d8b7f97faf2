/*
 * Turns a point's mode bits and size into a marker of pixel size. Draw settles the mode and size,
 * converts the size for the current view, and has the frames painted before the figure. The
 * extents cover the bare point, however large the symbol is.
 */
#include "display/disp_point.h"

#include "display/display_builders.h"
#include "display/draw_settings.h"
#include "display/pixel_markers.h"
#include "foundation/ge_polygon.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace disp_point_detail {

constexpr double kDefaultViewShare = 2; // per cent of the view's height

int Round(double value)
{
    return static_cast<int>(std::trunc(value + 0.5));
}

} // namespace disp_point_detail

PointSymbolSize PointSymbolPixels(double size, double unitsPerPixel, double viewHeight)
{
    using disp_point_detail::Round;
    if (size > 0) {
        const int full = Round(size / unitsPerPixel);
        // At 4 units per pixel a size of 10 gives 2.5, rounded to 3, and half 1. Zoomed far out,
        // both can fall to 0.
        return {full, full / 2};
    }
    const double share = size < 0 ? -size : disp_point_detail::kDefaultViewShare;
    // In a view 600 pixels high, size 0 gives 12 and half 6, and size -5 gives 30 and half 15.
    const int full = Round(share / 100 * viewHeight);
    return {full, std::max(full / 2, 1)};
}

void DrawPointSymbol(platform::Canvas& dc, platform::Point p, int mode, PointSymbolSize size)
{
    const bool filledFrames = (mode & kPointFilled) != 0;
    if (mode & kPointSquare)
        DrawSquareMark(dc, p, size.half, filledFrames);
    if (mode & kPointCircle)
        DrawCircleMark(dc, p, size.half, filledFrames);
    if (mode & kPointRhombus)
        DrawRhombusMark(dc, p, size.half, filledFrames);
    // Mode 0x23 has drawn its circle above and now draws a cross, as 0x23 & 0x1F is 3. A figure
    // value without a case, such as 1, leaves just the frames.
    switch (mode & kPointFigureMask) {
    case kPointFigureDot: {
        const platform::Point dot[2] = {p, {p.x + 1, p.y + 1}};
        dc.Polyline(dot);
        break;
    }
    case kPointFigurePlus:
        DrawPlusMark(dc, p, size.full);
        break;
    case kPointFigureCross:
        // Scales by about 1/√2, the ratio of a square's side to its diagonal: a full size of 20
        // gives 14.
        DrawXMark(dc, p, size.full * 1000 / 1414);
        break;
    case kPointFigureTick: {
        const platform::Point tick[2] = {p, {p.x, p.y - size.half}};
        dc.Polyline(tick);
        break;
    }
    default:
        break;
    }
}

CDispPoint::CDispPoint(CDispDbEnt* entity) : CDispObj(kDispPoint, entity) {}

void CDispPoint::UpdateExtents()
{
    CGeRect box;
    box.Set(x, y, x, y);
    SetExtents(box);
}

void CDispPoint::Draw(platform::Canvas& dc, CDispList& list)
{
    const KxDrawSettings& settings = DrawSettings();
    // The sign of the mode decides for both values: with a negative mode the object's own size is
    // ignored too.
    const int mode = pointMode < 0 ? settings.pointMode : pointMode;
    const double sizeValue = pointMode < 0 ? settings.pointSize : pointSize;
    DrawPointSymbol(dc, list.PointToPixel(*this), mode,
                    PointSymbolPixels(sizeValue, list.unitsPerPixel, list.pixelHeight));
}

bool CDispPoint::IsInsidePolygon(const CGeVertexList& polygon) const
{
    // Stricter than lines and shapes: a point on the boundary does not count as inside.
    return PointInPolygon(*this, polygon) == kGeInside;
}

CDispPoint* DispAddPoint(CDispList& list, CDispDbEnt* entity, const CGePoint& point, int mode, double size)
{
    if (!list.CurrentGroup())
        return nullptr;
    auto marker = std::make_unique<CDispPoint>(entity);
    marker->Set(point.x, point.y);
    marker->pointMode = mode;
    marker->pointSize = size;
    // The settings' mode is looked up here just to choose the colours. The marker keeps its
    // negative mode, so Draw reads the settings again each time.
    const int shownMode = mode < 0 ? DrawSettings().pointMode : mode;
    TakeEntityColors(*marker, list, shownMode & kPointFilled ? KxObjectColors::BorderPenFill : KxObjectColors::Entity,
                     false);
    return JoinCurrentGroup(list, std::move(marker));
}

} // namespace kx
