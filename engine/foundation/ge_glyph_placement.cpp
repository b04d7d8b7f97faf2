/*
 * Maps glyph contours from cell units into drawing coordinates and collects them in vertex lists.
 * PlaceGlyphContour picks the cell box or one contour. Flagged contours go on to PlacePenContour,
 * which cuts them into runs between outline points and has EmitRun flatten each one. Curve points
 * pass through the shared glyph work buffer, so they are copied out before the next run is
 * flattened. Each point is finally placed by PlacePoint.
 */
#include "foundation/ge_glyph_placement.h"

#include "foundation/ge_bezier.h"
#include "foundation/ge_glyph_buffer.h"
#include "foundation/ge_transform.h"

#include <cmath>
#include <cstdlib>

namespace kx {

namespace ge_glyph_placement_detail {

// A line across the character's advance at `offset` heights from the baseline.
void AdvanceLine(const KxGlyph& glyph, const KxGlyphPlacement& placement, double offset, CGePoint& start, CGePoint& end)
{
    const double e = (placement.upsideDown ? -offset : offset) * placement.height;
    const double length = placement.height * placement.widthFactor * glyph.advance;
    const CGePoint& at = placement.insertion;
    start = {at.x, at.y + e};
    end = {at.x + (placement.backward ? -length : length), at.y + e};
    RotatePoint(start, at, placement.rotation);
    RotatePoint(end, at, placement.rotation);
}

// Appends the placed points of one run of a flagged contour: its start and the points of its curve,
// not its end (which starts the next run).
void EmitRun(const KxGlyphPlacement& placement, const CGePoint* run, int runCount, int steps, CGeVertexList& list)
{
    const CGePoint& start = run[0];
    const CGePoint& end = run[runCount - 1];
    if (runCount == 2) { // no control point
        list.AddPoint(placement.PlacePoint(start));
        return;
    }
    if (steps > 1) {
        int written = 0;
        QuadSplinePoints(run, written, runCount, steps);
        const CGePoint* work = GetGlyphWorkBuffer().points;
        // A curve that reaches the run's end exactly loses that point here, since the next run, or
        // the closing step of the contour, accounts for it.
        if (written > 0 && work[written - 1].x == end.x && work[written - 1].y == end.y)
            --written;
        for (int i = 0; i < written; ++i)
            list.AddPoint(placement.PlacePoint(work[i]));
        return;
    }
    // With no subdivision, only the start and the midpoints between neighbouring controls are
    // kept. TrueType treats those midpoints as implied outline points. A run with a single control
    // becomes a straight chord.
    list.AddPoint(placement.PlacePoint(start));
    for (int c = 1; c + 1 < runCount - 1; ++c)
        list.AddPoint(placement.PlacePoint({(run[c].x + run[c + 1].x) / 2, (run[c].y + run[c + 1].y) / 2}));
}

} // namespace ge_glyph_placement_detail

void KxGlyphPlacement::Set(const CGePoint& point, double h, double factor, double angle, double slant, bool flipped,
                           bool mirrored, double extraSpacing)
{
    insertion = point;
    height = h;
    widthFactor = factor;
    rotation = angle;
    oblique = slant;
    upsideDown = flipped;
    backward = mirrored;
    spacing = extraSpacing;
}

// Scaling, slant and flips are applied relative to the insertion point, and rotation comes last so
// that it turns the finished shape. At height 10, factor 0.8 and no slant, (0.5, 1) lands 4 along
// and 10 up, or 4 back when backward.
CGePoint KxGlyphPlacement::PlacePoint(const CGePoint& glyphPoint) const
{
    const double w = widthFactor * height;
    // The slant shifts x in proportion to the height above the baseline: at 45° a point 5 up moves
    // 5 sideways, and the baseline stays put.
    const double k = std::tan(oblique);
    const double f = glyphPoint.y * height;
    CGePoint placed(backward ? insertion.x - w * glyphPoint.x - k * f : insertion.x + w * glyphPoint.x + k * f,
                    upsideDown ? insertion.y - f : insertion.y + f);
    RotatePoint(placed, insertion, rotation);
    return placed;
}

bool KxGlyphPlacement::TransformPoint(const KxGlyph& glyph, int index, CGePoint& out, uint8_t* flag) const
{
    if (index < 0 || size_t(index) >= glyph.points.size())
        return false;
    out = PlacePoint(glyph.points[index]);
    // A glyph without flags reports its points as outline points.
    if (flag)
        *flag = glyph.HasFlags() ? glyph.flags[index] : 1;
    return true;
}

void KxGlyphPlacement::Advance(const KxGlyph& glyph, CGePoint* cellEnd, CGePoint* next) const
{
    const double s = widthFactor * height;
    const double sense = backward ? -1 : 1;
    // Spacing is in the same cell units as the advance and scales with it: height 10, factor 1,
    // advance 0.9 and spacing 0.1 step 10 units. The cell end leaves the spacing out.
    if (next)
        GetPolarPoint(insertion, rotation, sense * (s * glyph.advance + s * spacing), *next);
    if (cellEnd)
        GetPolarPoint(insertion, rotation, sense * s * glyph.width, *cellEnd);
}

// Mode 0 asks for the cell box, which exists only as index 0. Other modes select a contour, and
// for flagged glyphs the mode is also the number of curve steps. A false answer leaves the list
// untouched.
bool PlaceGlyphContour(CGeVertexList& list, const KxGlyph& glyph, const KxGlyphPlacement& placement, int index,
                       int mode)
{
    if (mode == 0) {
        if (index != 0)
            return false;
        list.Clear();
        const CGePoint cell[4] = {{0, 0}, {0, 1}, {glyph.width, 1}, {glyph.width, 0}};
        for (const CGePoint& corner : cell)
            list.AddPoint(placement.PlacePoint(corner));
        list.SetClosed(true);
        return true;
    }
    if (index < 0 || index >= glyph.ContourCount())
        return false;
    // The contour starts after the points of all earlier ones: sizes 4 and 3 put contour 1 at
    // point 4.
    size_t first = 0;
    for (int c = 0; c < index; ++c)
        first += size_t(glyph.contourSizes[c]);
    const size_t size = size_t(glyph.contourSizes[index]);
    if (first + size > glyph.points.size())
        return false;
    if (glyph.HasFlags()) {
        PlacePenContour(placement, glyph.points.data() + first, glyph.flags.data() + first, int(size), mode, list);
        return true;
    }
    list.Clear();
    for (size_t i = first; i < first + size; ++i)
        list.AddPoint(placement.PlacePoint(glyph.points[i]));
    return true;
}

CGeVertexList& PlacePenContour(const KxGlyphPlacement& placement, const CGePoint* points, const uint8_t* flags,
                               int count, int steps, CGeVertexList& list)
{
    list.Clear();
    if (count < 2)
        return list;
    // Without flags no point is a control, so each run is a plain two-point segment.
    auto isControl = [&](int i) { return flags != nullptr && flags[i] == 0; };
    // Each run starts where the previous ended and ends at the next outline point, or at the
    // contour's last point; the first point opens the first run whatever its flag.
    int runStart = 0;
    while (runStart < count - 1) {
        int end = runStart + 1;
        // Flags 1, 0, 0, 1, 1 give the runs 0 to 3 and 3 to 4.
        while (end < count - 1 && isControl(end))
            ++end;
        ge_glyph_placement_detail::EmitRun(placement, points + runStart, end - runStart + 1, steps, list);
        runStart = end;
    }
    // EmitRun leaves out run ends, so the last point is added here unless it repeats the first.
    // The comparison uses cell units, which keeps the tolerance independent of the text height.
    const CGePoint& last = points[count - 1];
    if (std::fabs(last.x - points[0].x) > 0.0001 || std::fabs(last.y - points[0].y) > 0.0001)
        list.AddPoint(placement.PlacePoint(last));
    // Fewer than three points enclose no area, so such a list stays open.
    list.SetClosed(list.Count() >= 3);
    return list;
}

void GetOverlineSegment(const KxGlyph& glyph, const KxGlyphPlacement& placement, CGePoint& start, CGePoint& end)
{
    // The cell is 1 high, so this line runs 0.2 of the text height above its top.
    ge_glyph_placement_detail::AdvanceLine(glyph, placement, 1.2, start, end);
}

void GetUnderlineSegment(const KxGlyph& glyph, const KxGlyphPlacement& placement, CGePoint& start, CGePoint& end)
{
    ge_glyph_placement_detail::AdvanceLine(glyph, placement, -0.2, start, end);
}

} // namespace kx
