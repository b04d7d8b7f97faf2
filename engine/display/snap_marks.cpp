/*
 * Draws a snap mark by selecting a pen, tracing the mode's figure and giving the caller its pen
 * back. DrawFigure takes the figure from the pixel markers or from tables of offsets that are
 * scaled by n, and reports whether the mode has one. That answer and MarksCentre decide whether
 * the centre cross is added. The aperture box is separate and leaves the pen alone.
 */
#include "display/snap_marks.h"

#include "database/snap_query.h"
#include "display/pixel_markers.h"
#include "platform/gfx/canvas.h"

#include <array>
#include <cmath>

namespace kx {

namespace snap_marks_detail {

// The unit circle every 22.5 degrees from (0, 1), to five decimals.
constexpr double kCircle[17][2] = {{0, 1},  {0.38268, 0.92388},   {0.70711, 0.70711},   {0.92388, 0.38268},
                                   {1, 0},  {0.92388, -0.38268},  {0.70711, -0.70711},  {0.38268, -0.92388},
                                   {0, -1}, {-0.38268, -0.92388}, {-0.70711, -0.70711}, {-0.92388, -0.38268},
                                   {-1, 0}, {-0.92388, 0.38268},  {-0.70711, 0.70711},  {-0.38268, 0.92388},
                                   {0, 1}};

// Draws sixteen chords; the seventeenth point repeats the first to close them. The cast to int
// cuts towards zero, which keeps the figure symmetric: with radius 5 the offsets ±3.54 become 3
// and −3.
void DrawCircle(platform::Canvas& dc, platform::Point at, double radius)
{
    std::array<platform::Point, 17> points;
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = {at.x + int(kCircle[i][0] * radius), at.y + int(kCircle[i][1] * radius)};
    dc.Polyline(points);
}

// A polyline through offsets from the point, each times n.
template <size_t N>
void DrawOutline(platform::Canvas& dc, platform::Point at, int n, const double (&offsets)[N][2])
{
    std::array<platform::Point, N> points;
    for (size_t i = 0; i < N; ++i)
        points[i] = {at.x + int(offsets[i][0] * n), at.y + int(offsets[i][1] * n)};
    dc.Polyline(points);
}

// Device y grows downwards, so (0, −1) is the apex on top and the base lies at y = 1.
constexpr double kTriangle[4][2] = {{0, -1}, {-1, 1}, {1, 1}, {0, -1}};
constexpr double kHourglass[5][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}};
constexpr double kPerpendicular[3][2] = {{-1, -1}, {-1, 1}, {1, 1}};
// Together with the left and bottom sides of kPerpendicular this closes a small square in the
// lower left corner, the sign of a right angle.
constexpr double kPerpendicularFoot[3][2] = {{-1, 0}, {0, 0}, {0, 1}};
// The steps at 0.2 are cut to whole pixels: with n = 5 they lie one pixel off the centre lines,
// with n = 4 they fall onto them.
constexpr double kInsertion[9][2] = {{-1, -1},  {0.2, -1},   {0.2, -0.2}, {1, -0.2}, {1, 1},
                                     {-0.2, 1}, {-0.2, 0.2}, {-1, 0.2},   {-1, -1}};

// The figure of the mode; false for a mode without one.
bool DrawFigure(platform::Canvas& dc, platform::Point at, uint32_t mode, int n)
{
    switch (mode) {
    case kSnapNode:
        DrawXMark(dc, at, n);
        // The smaller radius keeps the circle within the cross: with n = 10 it reaches 9 pixels
        // from the centre.
        DrawCircle(dc, at, 0.9 * n);
        return true;
    case kSnapEndpoint:
        DrawSquareMark(dc, at, n, false);
        return true;
    case kSnapMidpoint:
        DrawOutline(dc, at, n, kTriangle);
        return true;
    case kSnapCenter:
        DrawCircle(dc, at, n);
        return true;
    case kSnapNearest:
        DrawOutline(dc, at, n, kHourglass);
        return true;
    case kSnapIntersection:
        DrawXMark(dc, at, n);
        return true;
    case kSnapPerpendicular:
        DrawOutline(dc, at, n, kPerpendicular);
        DrawOutline(dc, at, n, kPerpendicularFoot);
        return true;
    case kSnapTangent: {
        DrawCircle(dc, at, n);
        // Touches the circle at its topmost point, (x, y − n).
        const platform::Point top[2] = {{at.x - n, at.y - n}, {at.x + n + 1, at.y - n}};
        dc.Polyline(top);
        return true;
    }
    case kSnapQuadrant:
        DrawRhombusMark(dc, at, n, false);
        return true;
    case kSnapInsertion:
        DrawOutline(dc, at, n, kInsertion);
        return true;
    default:
        return false;
    }
}

// The figures of these modes leave the centre pixel bare. The X, the hourglass and the
// perpendicular's foot already run through it.
bool MarksCentre(uint32_t mode)
{
    return mode == kSnapEndpoint || mode == kSnapMidpoint || mode == kSnapCenter || mode == kSnapTangent ||
        mode == kSnapQuadrant;
}

} // namespace snap_marks_detail

void DrawSnapMark(platform::Canvas& dc, platform::Point at, uint32_t mode, int n, platform::Color color, bool plain)
{
    using namespace snap_marks_detail;
    const platform::Pen replaced =
        dc.SelectPen({platform::PenStyle::Solid, plain ? 1 : 2, plain ? platform::Rgb(0, 0, 0) : color});
    // DrawFigure has to stand first in the condition, because the call does the drawing: with
    // !plain ahead of it, plain marks would not appear at all.
    if (DrawFigure(dc, at, mode, n) && !plain && MarksCentre(mode)) {
        for (const platform::Point p : {platform::Point{at.x - 1, at.y}, at, platform::Point{at.x + 1, at.y},
                                        platform::Point{at.x, at.y - 1}, platform::Point{at.x, at.y + 1}})
            dc.SetPixel(p, color);
    }
    dc.SelectPen(replaced);
}

void DrawApertureBox(platform::Canvas& dc, platform::Point at, int n)
{
    const int x = at.x, y = at.y;
    // Both arms of a tick point outwards and paint three pixels, the corner included. The second
    // arm is given one pixel longer because a polyline leaves out its last point.
    const platform::Point corners[4][3] = {{{x + n + 2, y + n}, {x + n, y + n}, {x + n, y + n + 3}},
                                           {{x + n + 2, y - n}, {x + n, y - n}, {x + n, y - n - 3}},
                                           {{x - n - 2, y - n}, {x - n, y - n}, {x - n, y - n - 3}},
                                           {{x - n - 2, y + n}, {x - n, y + n}, {x - n, y + n + 3}}};
    for (const auto& corner : corners)
        dc.Polyline(corner);
}

} // namespace kx
