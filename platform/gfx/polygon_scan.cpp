/*
 * Turns closed figures into horizontal pixel runs by sweeping the rows from top to bottom.
 * CollectEdges flattens the figures into one list of edges sorted by their top, and ScanFigures
 * walks that list once, keeping those that cross the current row. Each row's crossings are sorted
 * by x, and FirstPixelFrom turns neighbouring pairs into half-open runs.
 */
#include "platform/gfx/polygon_scan.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace polygon_scan_detail {

struct Edge {
    double yTop;    // smaller y
    double yBottom; // larger y
    double xAtTop;
    double slope; // dx / dy
    int winding;  // +1 downwards, -1 upwards
};

struct Crossing {
    double x;
    int winding;
};

std::vector<Edge> CollectEdges(const Figures& figures)
{
    std::vector<Edge> edges;
    for (const auto& fig : figures) {
        const size_t n = fig.size();
        if (n < 2)
            continue;
        for (size_t i = 0; i < n; ++i) {
            PointF p = fig[i];
            PointF q = fig[(i + 1) % n];
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y))
                continue;
            // A horizontal edge crosses no row centre, and its slope would divide by zero.
            if (p.y == q.y)
                continue;
            int winding = 1;
            if (p.y > q.y) {
                std::swap(p, q);
                winding = -1;
            }
            edges.push_back({p.y, q.y, p.x, (q.x - p.x) / (q.y - p.y), winding});
        }
    }
    // The order by top lets ScanFigures admit edges with one cursor that never goes back.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.yTop < b.yTop; });
    return edges;
}

// First pixel whose centre lies at or right of x.
int FirstPixelFrom(double x, int lo, int hi)
{
    // A centre exactly at x counts: x = 2.5 gives pixel 2, x = 2.6 gives pixel 3. Clamping comes
    // before the cast, since an int could not hold a far-off value.
    const double v = std::ceil(x - 0.5);
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return static_cast<int>(v);
}

} // namespace polygon_scan_detail

void ScanFigures(const Figures& figures, PolyFillMode mode, const Rect& bounds,
                 const std::function<void(int y, int x0, int x1)>& span)
{
    using namespace polygon_scan_detail;
    if (bounds.IsEmpty())
        return;
    const std::vector<Edge> edges = CollectEdges(figures);
    if (edges.empty())
        return;
    double yMax = edges.front().yBottom;
    for (const Edge& e : edges)
        yMax = std::max(yMax, e.yBottom);
    const int rowFirst = std::max(bounds.top, static_cast<int>(std::max(std::floor(edges.front().yTop - 0.5), -2e9)));
    const int rowLast = std::min(bounds.bottom - 1, static_cast<int>(std::min(std::ceil(yMax), 2e9)));

    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    size_t next = 0;
    for (int y = rowFirst; y <= rowLast; ++y) {
        const double yc = y + 0.5;
        while (next < edges.size() && edges[next].yTop <= yc)
            active.push_back(&edges[next++]);
        // An edge counts while yTop <= yc < yBottom, so a vertex on a row centre between two
        // descending edges is crossed once, not twice. An edge from 3.6 to 4.4 is added and
        // dropped within row 4.
        std::erase_if(active, [yc](const Edge* e) { return e->yBottom <= yc; });
        crossings.clear();
        for (const Edge* e : active) {
            if (e->yTop <= yc)
                crossings.push_back({e->xAtTop + (yc - e->yTop) * e->slope, e->winding});
        }
        if (crossings.size() < 2)
            continue;
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int inside = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            // Nested squares drawn in the same direction give windings +1, +1, -1, -1. Winding
            // counts 1, 2, 1 and fills all three gaps; Alternate counts 1, 2, 3 and leaves the
            // middle one open.
            inside += mode == PolyFillMode::Winding ? crossings[i].winding : 1;
            const bool covered = mode == PolyFillMode::Winding ? inside != 0 : (inside & 1) != 0;
            if (!covered)
                continue;
            const int x0 = FirstPixelFrom(crossings[i].x, bounds.left, bounds.right);
            const int x1 = FirstPixelFrom(crossings[i + 1].x, bounds.left, bounds.right);
            if (x1 > x0)
                span(y, x0, x1);
        }
    }
}

} // namespace platform
