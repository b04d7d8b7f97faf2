#pragma once
// The rings of a region as GIS files take them: which are outer rings and which holes, by how they
// nest (a ring inside an odd number of others is a hole, a ring that only overlaps another stays
// outer), whatever their vertex order; and the polygons they make, each outer ring with the holes
// directly inside it.
#include "platform/core/ring_nesting.h"

#include <vector>

namespace region_rings {

template <class Point>
std::vector<platform::RingNest> NestRings(const std::vector<std::vector<Point>>& rings)
{
    platform::RingSet set;
    size_t count = 0;
    for (const std::vector<Point>& ring : rings)
        count += ring.size();
    set.points.reserve(count);
    set.ends.reserve(rings.size());
    for (const std::vector<Point>& ring : rings) {
        for (const Point& p : ring)
            set.points.push_back({p.x, p.y});
        set.EndRing();
    }
    return platform::NestRings(set, 0);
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
