/*
 * Shows a glyph by its size in pixels as a plain box, as contour lines or as a filled path. The
 * constructor fixes the room for points and paths, SetOutline copies into it, and TakeExtents
 * derives the extents from the box and the contours. When corners are set one by one, the outline
 * has to be in place before corner 3, because SetOutline without corners does not renew the
 * extents. Drawing, extents and the rectangle test share AnyPath to walk the contours.
 */
#include "display/disp_char.h"

#include "display/display_builders.h"
#include "display/draw_settings.h"
#include "foundation/ge_line.h"
#include "foundation/ge_polygon.h"
#include "platform/gfx/canvas.h"

#include <algorithm>

namespace kx {

CDispChar::CDispChar(CDispDbEnt* entity, int vertexCount, int pathCount, double glyphSize, bool filledGlyph)
    : CDispObj(kDispChar, entity),
      filled(filledGlyph),
      size(glyphSize)
{
    // If either count is missing both arrays stay empty and the glyph has only its box.
    if (vertexCount > 0 && pathCount > 0) {
        vertices.resize(vertexCount);
        pathSizes.resize(pathCount);
    }
}

void CDispChar::SetCorner(const CGePoint& point, int index)
{
    if (index < 0 || index > 3)
        return;
    box[index] = point;
    if (index == 3)
        TakeExtents();
}

void CDispChar::SetOutline(const CGePoint* corners, std::span<const CGePoint> points, std::span<const int> sizes)
{
    // Input beyond the room is dropped. Path sizes that are not supplied stay 0, which ends the
    // walk in AnyPath.
    std::copy_n(points.begin(), std::min(points.size(), vertices.size()), vertices.begin());
    std::copy_n(sizes.begin(), std::min(sizes.size(), pathSizes.size()), pathSizes.begin());
    if (corners) {
        std::copy(corners, corners + 4, box);
        TakeExtents();
    }
}

template <class Test>
bool CDispChar::AnyPath(Test test) const
{
    size_t first = 0;
    for (const int count : pathSizes) {
        // A bad count ends the walk, since later paths could no longer be located: sizes 4 and 3
        // over 6 vertices give the first path only. As first never passes the vertex count, the
        // unsigned subtraction cannot wrap, and a path handed to the test has at least one point.
        if (count <= 0 || static_cast<size_t>(count) > vertices.size() - first)
            return false;
        if (test(std::span<const CGePoint>(vertices.data() + first, count)))
            return true;
        first += count;
    }
    return false;
}

void CDispChar::TakeExtents()
{
    // The outline reaches past the cell: accents above the capitals, descenders below the baseline.
    CGeRect extents;
    // Starting from a corner keeps the origin out of the extents.
    extents.Set(box[0].x, box[0].y, box[0].x, box[0].y);
    for (const CGePoint& corner : box)
        extents.AddPoint(corner);
    AnyPath([&](std::span<const CGePoint> path) {
        for (const CGePoint& vertex : path)
            extents.AddPoint(vertex);
        return false;
    });
    // The size stays the glyph size.
    x1 = extents.x1;
    y1 = extents.y1;
    x2 = extents.x2;
    y2 = extents.y2;
}

void CDispChar::Draw(platform::Canvas& dc, CDispList& list)
{
    const KxDrawSettings& settings = DrawSettings();
    const double pixels = size / list.unitsPerPixel;
    const bool pan = list.state.pan;
    if (pixels < settings.charBoxSize || (pan && pixels < settings.panRectChar)) {
        platform::Point outline[5];
        for (int i = 0; i < 4; ++i)
            outline[i] = list.PointToPixel(box[i]);
        outline[4] = outline[0];
        dc.Polyline(outline);
        return;
    }
    const int pass = list.state.pass;
    const bool fill = filled && pixels >= settings.charFillSize && (pass == kPassNormal || pass == kPassHighlight) &&
        (!pan || settings.panFillChar);
    // The contours are gathered in one path and filled together, so that an inner contour can act
    // as a hole instead of being filled on its own.
    if (fill)
        dc.BeginPath();
    std::vector<platform::Point> points;
    AnyPath([&](std::span<const CGePoint> path) {
        points.clear();
        for (const CGePoint& vertex : path)
            points.push_back(list.PointToPixel(vertex));
        if (filled)
            points.push_back(points.front());
        dc.Polyline(points);
        // Returning false keeps AnyPath going through the remaining contours.
        return false;
    });
    if (!fill)
        return;
    dc.EndPath();
    if (pass == kPassNormal)
        dc.FillPath();
    else
        dc.StrokeAndFillPath();
}

bool CDispChar::CrossesRect(const CGeRect& rect, const CDispList& /*list*/) const
{
    return AnyPath([&](std::span<const CGePoint> path) {
        for (size_t i = 1; i < path.size(); ++i) {
            if (SegmentCrossesRect(CGeLine(path[i - 1], path[i]), rect))
                return true;
        }
        // A filled glyph's contours are closed as they are drawn.
        return filled && SegmentCrossesRect(CGeLine(path.back(), path.front()), rect);
    });
}

bool CDispChar::IsInsidePolygon(const CGeVertexList& polygon) const
{
    // Only the cell counts, so an accent or descender reaching outside the polygon does not
    // matter.
    return std::all_of(box, box + 4,
                       [&](const CGePoint& corner) { return PointInPolygon(corner, polygon) != kGeOutside; });
}

CDispChar* DispAddChar(CDispList& list, CDispDbEnt* entity, int vertexCount, int pathCount, double size, bool filled)
{
    if (!list.CurrentGroup())
        return nullptr;
    auto glyph = std::make_unique<CDispChar>(entity, vertexCount, pathCount, size, filled);
    TakeEntityColors(*glyph, list, KxObjectColors::Entity, true);
    return JoinCurrentGroup(list, std::move(glyph));
}

} // namespace kx
