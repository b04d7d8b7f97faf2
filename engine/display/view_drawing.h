#pragma once
// What commands draw over a view while they run (rubber bands, markers, construction lines, track
// lines), in world coordinates through the view's transform and, unless said otherwise, with the pen
// selected in the context. Where the context may be null the view's command context is taken, and
// without one nothing is drawn. They run on every mouse move: points go into buffers that only grow.
#include "platform/gfx/color.h"

#include <span>

namespace platform {
class Canvas;
}

namespace kx {

class CGeArc;
class CGePoint;
class KxViewState;

// At most this many points of a polyline are drawn.
constexpr int kMaxDrawnPolylinePoints = 16380;
// At most this many points along an arc.
constexpr int kMaxDrawnArcPoints = 190;

// A plus of half-size 2 pixels.
void DrawViewMarker(KxViewState& view, platform::Canvas* dc, double x, double y);
// Closed repeats the first point at the end; a single point draws its pixel.
void DrawViewPolyline(KxViewState& view, platform::Canvas& dc, std::span<const CGePoint> points, bool closed);
void DrawViewRect(KxViewState& view, platform::Canvas* dc, double x1, double y1, double x2, double y2);
void DrawViewRubberBand(KxViewState& view, platform::Canvas& dc, const CGePoint& from, const CGePoint& to);
void DrawViewLine(KxViewState& view, platform::Canvas* dc, double x1, double y1, double x2, double y2);
// The construction line through the points, in a dotted pen of the foreground colour, running past
// the second point (and, unless it is a ray, before the first) by the larger side of the window.
void DrawViewXline(KxViewState& view, platform::Canvas* dc, double x1, double y1, double x2, double y2, bool ray);
// count points along the arc, 3 to kMaxDrawnArcPoints.
void DrawViewArc(KxViewState& view, platform::Canvas& dc, const CGeArc& arc, int count);
// The polar track line: from the first point past the second by the larger side of the window, dotted.
void DrawViewTrackLine(KxViewState& view, platform::Canvas& dc, double x1, double y1, double x2, double y2,
                       platform::Color color);
// One pixel of the colour every 7 pixels from the first point toward the second, inside the view.
void DrawViewDottedLine(KxViewState& view, platform::Canvas& dc, double x1, double y1, double x2, double y2,
                        platform::Color color);

} // namespace kx
