#pragma once
// How the rings of one region nest: which ring each lies directly inside, and how deep. A ring lies
// inside another when none of its vertices lies outside it and one at least lies strictly inside: a
// hole may touch its outer ring, and a ring that only overlaps another stays an outer ring.
//
// The rings are taken from the smallest up (by box, then by area), and each one takes in the rings
// not yet inside any other whose boxes its box holds: a packed box tree finds those, an index of its
// edges by height tests their vertices. A nest of rings inside rings then costs one test per ring,
// not one per pair, and a ring's vertices are tested in about log n each: n log n in all.
#include <cstddef>
#include <vector>

namespace platform {

struct RingBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct RingPoint {
    double x = 0, y = 0;
};

struct RingNest {
    // The number of rings it lies inside: even for an outer ring, odd for a hole.
    int depth = 0;
    // The ring it lies directly inside (the smallest of those holding it), -1 for none.
    int parent = -1;
};

// Where a point lies against one ring: outside, on its outline or inside.
enum class RingSide { outside, outline, inside };

// The edges of one ring by their span in height, so that a point is placed against the ring from
// only the edges its level crosses.
class RingEdgeIndex {
public:
    // A vertex nearer than `tolerance` across to the outline lies on it.
    RingEdgeIndex(const std::vector<RingPoint>& points, double outlineTolerance);

    RingSide Side(const RingPoint& point) const;

private:
    struct Edge {
        double low = 0, high = 0;
        size_t from = 0;
    };
    // The edges crossing the level of `centre`; those wholly below and above go to the two sides.
    struct Node {
        double centre = 0;
        size_t begin = 0, end = 0;
        int below = -1, above = -1;
    };

    // Builds the node of edges[begin, end), reordering them; `ends` is room to work in.
    int Build(std::vector<Edge>& edges, size_t begin, size_t end, std::vector<double>& ends);
    RingSide SideOfEdge(const RingPoint& point, size_t from, bool& inside) const;

    const std::vector<RingPoint>& ring;
    double tolerance;
    std::vector<Node> nodes;
    // Each node's edges, by their low end rising and by their high end falling.
    std::vector<Edge> byLow, byHigh;
    int root = -1;
};

// `rings`: the vertices of each ring, its first vertex repeated at the end or not.
std::vector<RingNest> NestRings(const std::vector<std::vector<RingPoint>>& rings, double tolerance);

} // namespace platform
