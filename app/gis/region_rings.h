#pragma once
// The rings of a region as GIS files take them: which are outer rings and which holes, by how they
// nest (a ring inside an odd number of others is a hole), whatever their vertex order; and the
// polygons they make, each outer ring with the holes directly inside it.
#include "platform/core/ring_nesting.h"

#include <algorithm>
#include <vector>

namespace region_rings {

// Whether the point lies inside the ring (by crossings; a ring need not repeat its first point).
template <class Point>
bool RingContains(const std::vector<Point>& ring, const Point& point)
{
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Point& a = ring[i];
        const Point& b = ring[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

template <class Point>
std::vector<platform::RingNest> NestRings(const std::vector<std::vector<Point>>& rings)
{
    std::vector<platform::RingBox> boxes(rings.size());
    for (size_t i = 0; i < rings.size(); ++i) {
        platform::RingBox& box = boxes[i];
        for (size_t k = 0; k < rings[i].size(); ++k) {
            const Point& p = rings[i][k];
            box = k == 0 ? platform::RingBox{p.x, p.y, p.x, p.y}
                         : platform::RingBox{std::min(box.minX, p.x), std::min(box.minY, p.y),
                                             std::max(box.maxX, p.x), std::max(box.maxY, p.y)};
        }
    }
    return platform::NestRings(boxes, [&](size_t i, size_t j) {
        return !rings[i].empty() && rings[j].size() > 2 && RingContains(rings[j], rings[i].front());
    });
}

// The polygons of the rings, as ring indices: an outer ring first, then its holes.
template <class Point>
std::vector<std::vector<size_t>> PolygonsOfRings(const std::vector<std::vector<Point>>& rings)
{
    const std::vector<platform::RingNest> nests = NestRings(rings);
    std::vector<std::vector<size_t>> polygons;
    std::vector<size_t> polygonOfRing(rings.size());
    for (size_t i = 0; i < rings.size(); ++i)
        if (nests[i].depth % 2 == 0) {
            polygonOfRing[i] = polygons.size();
            polygons.push_back({i});
        }
    // Rings that overlap rather than nest may leave a hole without an outer ring: it stands alone.
    for (size_t i = 0; i < rings.size(); ++i) {
        if (nests[i].depth % 2 == 0)
            continue;
        const int parent = nests[i].parent;
        if (parent >= 0 && nests[static_cast<size_t>(parent)].depth % 2 == 0)
            polygons[polygonOfRing[static_cast<size_t>(parent)]].push_back(i);
        else
            polygons.push_back({i});
    }
    return polygons;
}

} // namespace region_rings
