// How the polyline shows itself: its drawn path as one shape (one path per run of vertices when it
// has several), or, with per-vertex widths, as one wide segment per path segment.
#include "entities/drawn_path.h"
#include "entities/polyline.h"

#include "display/disp_shape.h"
#include "display/disp_widseg.h"
#include "display/display_builders.h"
#include "foundation/engine_options.h"
#include "foundation/ge_fillet.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_vertex_list.h"

#include <vector>

namespace kx {

namespace polyline_display_detail {

// The path's points and widths through the insert chain.
struct ShownPoint {
    CGePoint point;
    double widthIn, widthOut;
};

std::vector<ShownPoint> Shown(const CVyList& path, const CGeInsertXform* chain)
{
    std::vector<ShownPoint> points;
    for (const KxGenVer* p = KxGenVer::First(path); p; p = p->NextPoint())
        points.push_back({TransformByInsertChain(p->point, chain), p->widthIn, p->widthOut});
    return points;
}

// One wide segment per pair of consecutive points; inner joints follow the corner's bisector, a
// closed path's joint takes its neighbour across the closing point, open ends stay square.
void AddWideSegments(CDispList& list, CDispDbEnt* entity, const std::vector<ShownPoint>& points, bool closedPath)
{
    const size_t n = points.size();
    const auto before = [&](size_t i) -> const CGePoint* {
        if (i > 0)
            return &points[i - 1].point;
        return closedPath ? &points[n - 2].point : nullptr;
    };
    const auto after = [&](size_t i) -> const CGePoint* {
        if (i + 1 < n)
            return &points[i + 1].point;
        return closedPath ? &points[1].point : nullptr;
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        const ShownPoint& a = points[i];
        const ShownPoint& b = points[i + 1];
        CGePoint corners[4];
        OffsetVertexBothSides(a.point, before(i), &b.point, a.widthOut / 2, &corners[0], &corners[3]);
        OffsetVertexBothSides(b.point, &a.point, after(i + 1), b.widthIn / 2, &corners[1], &corners[2]);
        DispAddWidseg(list, entity, a.point, b.point, corners, std::max(a.widthOut, b.widthIn));
    }
}

// One shape through the path's points carried through the insert chain (in place).
void AddPathShape(CDispList& list, KxDbPolyline* entity, std::vector<CGePoint>& points, const CGeInsertXform* chain,
                  bool filled, bool border, double constantWidth)
{
    CDispShape* shape = DispAddShape(list, entity, int(points.size()), 1, border, 1, nullptr, filled);
    if (!shape)
        return;
    if (chain)
        for (CGePoint& point : points)
            TransformByInsertChainInPlace(chain, point);
    shape->SetVertices(points, {});
    shape->interiorPick = filled && CurrentOptions().selectInsidePolygons;
    if (constantWidth > 0)
        shape->width = constantWidth;
}

} // namespace polyline_display_detail

void KxDbPolyline::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    using namespace polyline_display_detail;
    CDispList* list = DisplayListOf(view);
    if (!list || !FirstVertex())
        return;
    const bool filled = HasFlag(kEntFlagFilled);
    const bool border = HasFlag(kEntFlagBorder);
    const int steps = CurrentOptions().splineSegments;
    const bool widths = (plineFlags & kPlineWidths) != 0;
    const bool constantWidth = widths && (plineFlags & kPlineConstWidth) && constWidth > 0;
    if (plineFlags & kPlineMultiPath) {
        CGeVertexList all;
        int built = 0;
        KxGenVer::ForEachSubPath(*this, steps, [&](CVyList& path) {
            for (const ShownPoint& p : Shown(path, chain))
                all.AddPoint(p.point);
            all.Last()->pathEnd = 1;
            return ++built < pathCount;
        });
        const bool complete = built == pathCount;
        if (!complete)
            return;
        if (CDispShape* shape = DispAddPolyline(*list, this, all, filled, border); shape && constantWidth)
            shape->width = constWidth;
        return;
    }
    const bool wide = widths && !(plineFlags & kPlineConstWidth);
    const double shapeWidth = constantWidth ? constWidth : 0;
    std::vector<CGePoint>& points = list->pathPoints;
    // Straight segments need no drawn path built point by point: most polylines are drawn this way.
    if (!wide && KxGenVer::BuildStraight(*this, points, steps)) {
        AddPathShape(*list, this, points, chain, filled, border, shapeWidth);
        return;
    }
    CVyList path;
    KxGenVer::Build(*this, path, steps);
    if (wide) {
        const std::vector<ShownPoint> shown = Shown(path, chain);
        if (!shown.empty())
            AddWideSegments(*list, this, shown, KxGenVer::IsClosedPath(path));
        return;
    }
    points.clear();
    for (const KxGenVer* p = KxGenVer::First(path); p; p = p->NextPoint())
        points.push_back(p->point);
    if (!points.empty())
        AddPathShape(*list, this, points, chain, filled, border, shapeWidth);
}

} // namespace kx
