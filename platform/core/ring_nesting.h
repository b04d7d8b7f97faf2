#pragma once
// How the rings of one region nest: which ring each lies directly inside, and how deep. A ring lies
// inside another when none of its vertices lies outside it and one at least lies strictly inside: a
// hole may touch its outer ring, and a ring that only overlaps another stays an outer ring.
//
// The rings are taken from the smallest up (by box, then by area), and each one takes in the rings
// not yet inside any other whose boxes its box holds: a packed box tree finds those, an index of its
// edges by height tests their vertices. A nest of rings inside rings then costs one test per ring,
// not one per pair, and a ring's vertices are tested in about log n each: n log n in all. Rings of one
// same box are found by where they touch its sides instead (a vertex on a side of the box lies on the
// outline of any ring of that box holding it), so that rings fanned in one box, none inside another,
// cost a search each rather than a test for each pair; and a ring lying wholly along the sides of its
// box is searched for by larger rings only (no point of those sides lies strictly inside a ring of
// that box), so that rings of one box all touching its sides at the same points cost no pair either.
// So is a ring of such a box with a vertex that the other rings' edges at its height do not reach from
// the right or from the left, which lies outside all of them (a tree over the heights keeps the edge
// reaching farthest at each); and a ring with a vertex only one of the others reaches from one side is
// tested by that one alone, so that one ring of the box holding all the others costs no pair.
//
// The work arrays are few, sized once and reused from ring to ring, and the large ones sit in huge
// pages: a region of a million vertices would otherwise spend more time faulting in fresh pages than
// nesting its rings.
#include "platform/core/huge_page_memory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

struct RingBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct RingPoint {
    double x = 0, y = 0;
};

// The rings one after the other in one array: ring i holds the points from ends[i - 1] (from 0 for
// the first) to ends[i]; its first vertex repeated at the end or not.
struct RingSet {
    HugePageVector<RingPoint> points;
    HugePageVector<size_t> ends;

    size_t Count() const { return ends.size(); }
    std::span<const RingPoint> Ring(size_t i) const
    {
        const size_t begin = i ? ends[i - 1] : 0;
        return {points.data() + begin, ends[i] - begin};
    }
    // Ends the ring of the points added since the last one ended.
    void EndRing() { ends.push_back(points.size()); }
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
// only the edges its level crosses. One index serves ring after ring, keeping its arrays.
class RingEdgeIndex {
public:
    // Indexes the edges of `points`, which must outlive the queries. A vertex nearer than
    // `outlineTolerance` across to the outline lies on it.
    void Index(std::span<const RingPoint> points, double outlineTolerance);
    // `near`: an edge to try first, set to the edge the point lies on when it does. The vertices of
    // a ring laid along this one's outline are then placed each from the edge of the last, instead
    // of a search each.
    RingSide Side(const RingPoint& point, size_t& near) const;

private:
    struct Edge {
        double low = 0, high = 0;
        uint32_t from = 0;
    };
    // The edges crossing the level of `centre`; those wholly below and above go to the two sides.
    struct Node {
        double centre = 0;
        uint32_t begin = 0, end = 0;
        int below = -1, above = -1;
    };

    void SortByLow();
    // Builds the node of byLow[begin, end), reordering them.
    int Build(size_t begin, size_t end);
    RingSide SideOfEdge(const RingPoint& point, size_t from, bool& inside) const;
    // Whether the point lies on the edge from that vertex, its level within the edge's.
    bool OnEdge(const RingPoint& point, size_t from) const;

    std::span<const RingPoint> ring;
    double tolerance = 0;
    HugePageVector<Node> nodes;
    // Each node's edges by their low end rising, and at the same places their places in byLow by
    // their high end falling.
    HugePageVector<Edge> byLow;
    HugePageVector<uint32_t> byHigh;
    // The crossing edges of the node being built, while the others move; the edges half sorted.
    HugePageVector<Edge> spare;
    int root = -1;
};

// Nests the rings of region after region in the work arrays of the last one: a large region
// measured again and again (a vertex moved each time) then takes no fresh memory, which the system
// would clear before each use.
class RingNesting {
public:
    RingNesting();
    ~RingNesting();
    RingNesting(RingNesting&&) noexcept;
    RingNesting& operator=(RingNesting&&) noexcept;

    // The nest of each ring, kept until the next call.
    const std::vector<RingNest>& Nest(const RingSet& rings, double tolerance);
    // How many rings the last call tested against another: what its cost grows with, a few for each
    // ring however the rings lie.
    size_t Tests() const { return tests; }

private:
    struct Work;
    std::unique_ptr<Work> work;
    std::vector<RingNest> nests;
    size_t tests = 0;
};

// The nest of each ring of one region.
std::vector<RingNest> NestRings(const RingSet& rings, double tolerance);

} // namespace platform
