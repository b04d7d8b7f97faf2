/*
 * Draws a line of connected segments in a repeating linetype pattern, sending each dash, dot or
 * outline to the canvas in pixels. Start sets the first point and the first element; WalkTo then
 * takes each further point in order, with last set on the final one. The position, the current
 * element and what is left of it persist between calls, so the pattern continues round corners.
 * PatternFitsScreen judges beforehand whether one repetition has a suitable size on screen. The
 * pattern must have at least one element.
 */
#include "display/dash_pattern.h"

#include "database/linetype.h"
#include "display/display_list.h"
#include "foundation/ge_circle.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kx {

namespace dash_pattern_detail {

// Segments shorter than this, in drawing units, are not walked.
constexpr double kMinStep = 1e-6;
constexpr int kDotSides = 12;

// The stretch [enter, exit] of the segment from p along the unit direction u, of the given length,
// that lies in the box; false when it misses the box.
bool RangeInBox(const CGePoint& p, const CGePoint& u, double length, const CGeRect& box, double& enter, double& exit)
{
    // Each axis narrows the range in turn. From (0, 0) along (1, 0) for 10, a box with x from 3 to
    // 7 and y from -1 to 1 gives enter 3 and exit 7.
    enter = 0;
    exit = length;
    const double origin[2] = {p.x, p.y};
    const double step[2] = {u.x, u.y};
    const double low[2] = {box.x1, box.y1};
    const double high[2] = {box.x2, box.y2};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this axis's edges: there is no crossing to divide for, only a test whether
        // the line lies between them.
        if (step[axis] == 0) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis])
                return false;
            continue;
        }
        double t1 = (low[axis] - origin[axis]) / step[axis];
        double t2 = (high[axis] - origin[axis]) / step[axis];
        // A negative step meets the high edge first.
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    return enter <= exit;
}

} // namespace dash_pattern_detail

bool PatternFitsScreen(const KxLinetypePattern& pattern, double linetypeScale, double unitsPerPixel)
{
    // Summed here rather than read from the stored total: the walker relies on the elements
    // themselves advancing it.
    double total = 0;
    for (const KxLinetypePattern::Item& item : pattern.items)
        total += item.length;
    // Lengths summing to 0.75 at scale 20 and 0.5 units per pixel make 30 pixels. Both limits are
    // inclusive.
    const double pixels = total * linetypeScale / unitsPerPixel;
    return pixels >= kDashMinPixels && pixels <= kDashMaxPixels;
}

KxDashPattern::KxDashPattern(const KxLinetypePattern& pattern, platform::Canvas& dc, const CDispList& list)
    : pattern_(pattern),
      dc_(dc),
      list_(list)
{
}

// Restarts the pattern for a new line. With lengths 2 and 1 at scale 3, remaining_ becomes 6 and
// repetition_ 9.
void KxDashPattern::Start(const CGePoint& first, double linetypeScale, double width)
{
    current_ = first;
    scale_ = linetypeScale;
    halfWidth_ = width / 2;
    element_ = 0;
    remaining_ = ElementLength(0);
    repetition_ = 0;
    for (size_t k = 0; k < pattern_.items.size(); ++k)
        repetition_ += ElementLength(k);
}

double KxDashPattern::ElementLength(size_t index) const
{
    return pattern_.items[index].length * scale_;
}

void KxDashPattern::WalkTo(const CGePoint& target, bool last)
{
    using Kind = KxLinetypePattern::Kind;
    const double length = current_.DistanceTo(target);
    // current_ stays put here, so the next call measures from the old point and tiny steps add up
    // instead of being lost. It also keeps the division below away from zero.
    if (length < dash_pattern_detail::kMinStep)
        return;
    const CGePoint direction((target.x - current_.x) / length, (target.y - current_.y) / length);
    auto pointAt = [&](double along) {
        return CGePoint(current_.x + direction.x * along, current_.y + direction.y * along);
    };
    // What lies outside the view (widened by the dashes' half width) draws nothing: whole repetitions
    // there are stepped over, or a zoomed-in view of a long dashed line would walk millions of them.
    CGeRect seen = list_.visibleBox;
    const double margin = halfWidth_ + list_.unitsPerPixel;
    seen.Set(seen.x1 - margin, seen.y1 - margin, seen.x2 + margin, seen.y2 + margin);
    double enter = length;
    double exit = length;
    // A miss can leave the range half narrowed, so it is reset to make the whole segment count as
    // unseen.
    if (!dash_pattern_detail::RangeInBox(current_, direction, length, seen, enter, exit))
        enter = exit = length;
    double pieceStart = 0;
    for (;;) {
        // Before the box the unseen stretch runs up to enter, beyond it to the segment's end;
        // inside there is none.
        const double unseenUpTo = pieceStart < enter ? enter : pieceStart > exit ? length : pieceStart;
        // Skipping only whole repetitions leaves element_ and remaining_ valid: with enter at 1000
        // and a repetition of 3, the walk resumes at 999 in the same phase.
        if (repetition_ > 0 && unseenUpTo - pieceStart > repetition_)
            pieceStart += std::floor((unseenUpTo - pieceStart) / repetition_) * repetition_;
        double pieceEnd = pieceStart + remaining_;
        // An element running past the target is cut there; what is left of it goes on along the next
        // segment.
        const bool cut = pieceEnd > length;
        if (cut) {
            // With 5 left at position 8 of a segment of 10, the piece ends at 10 and 3 carries
            // over.
            remaining_ = pieceEnd - length;
            pieceEnd = length;
        }
        const CGePoint from = pointAt(pieceStart);
        const CGePoint to = cut ? target : pointAt(pieceEnd);
        switch (pattern_.items[element_].kind) {
        case Kind::Dot:
            DrawDot(from);
            break;
        case Kind::Outline:
            DrawOutline(from, direction, pattern_.items[element_]);
            break;
        case Kind::Dash:
            // A dash due to begin exactly at the target has no length here and carries over whole.
            if (pieceEnd > pieceStart)
                DrawDash(from, to, direction);
            break;
        case Kind::Space:
            // A gap that would swallow the line's end is replaced by a dot or a dash, so that the
            // end point stays visible.
            if (cut && last) {
                if (pattern_.items[0].kind == Kind::Dot)
                    DrawDot(to);
                else
                    DrawDash(from, to, direction);
            }
            break;
        }
        if (cut)
            break;
        element_ = (element_ + 1) % pattern_.items.size();
        remaining_ = ElementLength(element_);
        pieceStart = pieceEnd;
    }
    // Moved only now, since pointAt measures from the segment's start throughout the loop.
    current_ = target;
}

void KxDashPattern::DrawDot(const CGePoint& at)
{
    // Without a width the dot is a stroke to the next pixel on the right.
    if (halfWidth_ <= 0) {
        const platform::Point p = list_.PointToPixel(at);
        const platform::Point pixel[2] = {p, {p.x + 1, p.y}};
        dc_.Polyline(pixel);
        return;
    }
    CGePoint outline[dash_pattern_detail::kDotSides];
    CGeCircle(halfWidth_, at).ToPolygon(outline, dash_pattern_detail::kDotSides);
    platform::Point disc[dash_pattern_detail::kDotSides];
    for (int k = 0; k < dash_pattern_detail::kDotSides; ++k)
        disc[k] = list_.PointToPixel(outline[k]);
    dc_.Polygon(disc);
}

void KxDashPattern::DrawOutline(const CGePoint& at, const CGePoint& direction, const KxLinetypePattern::Item& item)
{
    // Turned with the line unless the element keeps its own direction.
    const CGePoint along = item.absoluteRotation ? CGePoint(1, 0) : direction;
    std::vector<platform::Point> pixels;
    pixels.reserve(item.points.size());
    // Scales and rotates the point: at scale 3 along (0, 1), the point (2, 0) lands 6 units above
    // at.
    for (const CGePoint& p : item.points)
        pixels.push_back(list_.WorldToPixel(at.x + scale_ * (p.x * along.x - p.y * along.y),
                                            at.y + scale_ * (p.x * along.y + p.y * along.x)));
    if (pixels.size() == 1)
        pixels.push_back({pixels[0].x + 1, pixels[0].y});
    if (!pixels.empty())
        dc_.Polyline(pixels);
}

void KxDashPattern::DrawDash(const CGePoint& from, const CGePoint& to, const CGePoint& direction)
{
    if (halfWidth_ <= 0) {
        const platform::Point dash[2] = {list_.PointToPixel(from), list_.PointToPixel(to)};
        dc_.Polyline(dash);
        return;
    }
    // The normal scaled to half the width. A dash from (0, 0) to (5, 0) with half width 2 has
    // corners (0, 2), (5, 2), (5, -2), (0, -2); listed in any crossing order, the band would fold
    // over itself.
    const double nx = -direction.y * halfWidth_;
    const double ny = direction.x * halfWidth_;
    const platform::Point band[4] = {list_.WorldToPixel(from.x + nx, from.y + ny),
                                     list_.WorldToPixel(to.x + nx, to.y + ny), list_.WorldToPixel(to.x - nx, to.y - ny),
                                     list_.WorldToPixel(from.x - nx, from.y - ny)};
    dc_.Polygon(band);
}

} // namespace kx
