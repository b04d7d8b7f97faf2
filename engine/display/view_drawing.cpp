/*
 * Draws lines, rectangles, arcs and markers given in world coordinates by converting their points
 * to pixels through the view. Functions that take the canvas as a pointer fall back on the view's
 * command context, and draw nothing when that is null too. Arcs become point chains and go on to
 * DrawViewPolyline; track lines are lengthened and go on to DrawViewDottedLine. The chains use two
 * buffers held in the engine's area, whose contents last only until the next drawing.
 */
#include "display/view_drawing.h"

#include "database/view_state.h"
#include "display/pixel_markers.h"
#include "foundation/engine_context.h"
#include "foundation/ge_arc.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kx {

namespace view_drawing_detail {

constexpr int kMarkerHalfSize = 2;
constexpr double kDotSpacing = 7;

// The device points of the last drawing; they only grow.
struct DrawingBuffers {
    std::vector<platform::Point> pixels;
    std::vector<CGePoint> arcPoints;
};

// The vector is sized to exactly count, since the caller passes it to the canvas whole; a shorter
// chain after a longer one must not drag old points along. The reference is to the shared buffer,
// so the next call overwrites what it shows.
std::vector<platform::Point>& Pixels(size_t count)
{
    auto& pixels = EngineArea<DrawingBuffers>().pixels;
    pixels.resize(count);
    return pixels;
}

platform::Canvas* ContextOr(platform::Canvas* dc, const KxViewState& view)
{
    return dc ? dc : view.commandDC;
}

double LargerSide(const KxViewState& view)
{
    return std::max(view.visibleWindow.Width(), view.visibleWindow.Height());
}

// The point moved by length along the direction from `from` to it; unmoved when the two coincide.
CGePoint Beyond(const CGePoint& from, const CGePoint& to, double length)
{
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double distance = std::hypot(dx, dy);
    // Keeps the division below from a zero distance. Otherwise, from (0, 0) to (3, 4) with length
    // 10, the distance is 5 and the result (9, 12).
    if (!(distance > 0))
        return to;
    return {to.x + dx / distance * length, to.y + dy / distance * length};
}

void DrawSegment(const KxViewState& view, platform::Canvas& dc, const CGePoint& from, const CGePoint& to)
{
    const platform::Point line[2] = {view.WorldToPixel(from), view.WorldToPixel(to)};
    dc.Polyline(line);
}

} // namespace view_drawing_detail

void DrawViewMarker(KxViewState& view, platform::Canvas* dc, double x, double y)
{
    if (platform::Canvas* target = view_drawing_detail::ContextOr(dc, view))
        DrawPlusMark(*target, view.WorldXYToPixel(x, y), view_drawing_detail::kMarkerHalfSize);
}

void DrawViewPolyline(KxViewState& view, platform::Canvas& dc, std::span<const CGePoint> points, bool closed)
{
    if (points.empty())
        return;
    // The second point lies one pixel down and right and is itself not painted, so just the pixel
    // of the lone point appears. The closed flag has no effect here.
    if (points.size() == 1) {
        const platform::Point at = view.WorldToPixel(points[0]);
        const platform::Point pixel[2] = {at, {at.x + 1, at.y + 1}};
        dc.Polyline(pixel);
        return;
    }
    // Points past the limit are dropped. The closing point is added on top of the limit, so a
    // closed chain that was cut runs from its last kept point back to the first.
    const size_t count = std::min(points.size(), size_t(kMaxDrawnPolylinePoints));
    auto& pixels = view_drawing_detail::Pixels(count + (closed ? 1 : 0));
    for (size_t i = 0; i < count; ++i)
        pixels[i] = view.WorldToPixel(points[i]);
    if (closed)
        pixels[count] = pixels[0];
    dc.Polyline(pixels);
}

void DrawViewRect(KxViewState& view, platform::Canvas* dc, double x1, double y1, double x2, double y2)
{
    platform::Canvas* target = view_drawing_detail::ContextOr(dc, view);
    if (!target)
        return;
    // The four corners are converted one by one instead of being derived from two opposite pixels,
    // so the outline stays right in a turned view.
    const platform::Point outline[5] = {view.WorldXYToPixel(x1, y1), view.WorldXYToPixel(x2, y1),
                                        view.WorldXYToPixel(x2, y2), view.WorldXYToPixel(x1, y2),
                                        view.WorldXYToPixel(x1, y1)};
    target->Polyline(outline);
}

void DrawViewRubberBand(KxViewState& view, platform::Canvas& dc, const CGePoint& from, const CGePoint& to)
{
    view_drawing_detail::DrawSegment(view, dc, from, to);
}

void DrawViewLine(KxViewState& view, platform::Canvas* dc, double x1, double y1, double x2, double y2)
{
    if (platform::Canvas* target = view_drawing_detail::ContextOr(dc, view))
        view_drawing_detail::DrawSegment(view, *target, {x1, y1}, {x2, y2});
}

void DrawViewXline(KxViewState& view, platform::Canvas* dc, double x1, double y1, double x2, double y2, bool ray)
{
    using namespace view_drawing_detail;
    platform::Canvas* target = ContextOr(dc, view);
    if (!target)
        return;
    const double length = LargerSide(view);
    const CGePoint first(x1, y1), second(x2, y2);
    // With points (0, 0) and (10, 0) and a larger side of 100, the line runs from (−100, 0) to
    // (110, 0), and as a ray from (0, 0). Coinciding points are not moved, which leaves a line
    // without length.
    const CGePoint end = Beyond(first, second, length);
    const CGePoint start = ray ? first : Beyond(second, first, length);
    const platform::Pen pen = target->SelectPen({platform::PenStyle::Dot, 1, view.GetColor(kViewForeground, false)});
    // Keeps the gaps between the pen's dots from being painted over in the background colour. Mode
    // and pen are both put back afterwards, as the canvas belongs to the caller.
    const platform::BackgroundMode mode = target->SetBackgroundMode(platform::BackgroundMode::Transparent);
    DrawSegment(view, *target, start, end);
    target->SetBackgroundMode(mode);
    target->SelectPen(pen);
}

void DrawViewArc(KxViewState& view, platform::Canvas& dc, const CGeArc& arc, int count)
{
    // At least three points, so that even a tiny arc keeps one between its ends.
    const int n = std::clamp(CGeArc::PointCount(count), 3, kMaxDrawnArcPoints);
    auto& points = EngineArea<view_drawing_detail::DrawingBuffers>().arcPoints;
    // ToPoints gets a bare pointer and the count n, so the buffer has to have its size before the
    // call.
    points.resize(size_t(n));
    arc.ToPoints(n, points.data());
    DrawViewPolyline(view, dc, points, false);
}

void DrawViewTrackLine(KxViewState& view, platform::Canvas& dc, double x1, double y1, double x2, double y2,
                       platform::Color color)
{
    using namespace view_drawing_detail;
    // The line starts at the first point and runs past the second by the larger side of the
    // visible window; dots that fall outside the view are dropped later.
    const CGePoint end = Beyond({x1, y1}, {x2, y2}, LargerSide(view));
    DrawViewDottedLine(view, dc, x1, y1, end.x, end.y, color);
}

void DrawViewDottedLine(KxViewState& view, platform::Canvas& dc, double x1, double y1, double x2, double y2,
                        platform::Color color)
{
    const platform::Point from = view.WorldXYToPixel(x1, y1);
    const platform::Point to = view.WorldXYToPixel(x2, y2);
    // Measured in pixels after the conversion, so the dots keep their spacing on screen at every
    // zoom.
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    const platform::Rect inside = view.GetPixelRect();
    // Starts one step in and stops short of the end, so neither end point gets a dot: a length of
    // 20 has dots at 7 and 14. With a length of 0 the loop is not entered, and the division by
    // length does not happen.
    for (double walked = view_drawing_detail::kDotSpacing; walked < length;
         walked += view_drawing_detail::kDotSpacing) {
        // Worked out from the start point each time, so rounding errors do not add up along the
        // line.
        const platform::Point dot{from.x + int(std::lround(dx * walked / length)),
                                  from.y + int(std::lround(dy * walked / length))};
        if (dot.x >= inside.left && dot.x <= inside.right && dot.y >= inside.top && dot.y <= inside.bottom)
            dc.SetPixel(dot, color);
    }
}

} // namespace kx
