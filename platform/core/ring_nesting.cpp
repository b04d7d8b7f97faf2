#include "platform/core/ring_nesting.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace platform {

namespace ring_nesting_detail {

constexpr size_t kNodeSize = 16;

bool Holds(const RingBox& outer, const RingBox& inner)
{
    return outer.minX <= inner.minX && outer.minY <= inner.minY && outer.maxX >= inner.maxX && outer.maxY >= inner.maxY;
}

bool Meets(const RingBox& a, const RingBox& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

RingBox Union(const RingBox& a, const RingBox& b)
{
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

RingBox BoxOf(const std::vector<RingPoint>& ring)
{
    RingBox box{ring[0].x, ring[0].y, ring[0].x, ring[0].y};
    for (const RingPoint& p : ring)
        box = Union(box, {p.x, p.y, p.x, p.y});
    return box;
}

double AbsoluteArea(const std::vector<RingPoint>& ring)
{
    double sum = 0;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
    return std::fabs(sum) / 2;
}

// A tree packed by sorting: the boxes in slices along x, each slice along y, then nodes of up to
// kNodeSize children, level over level. Each node counts the rings under it not yet inside another.
class LooseRingTree {
public:
    explicit LooseRingTree(const std::vector<RingBox>& boxes) : leafOfRing(boxes.size())
    {
        std::vector<size_t> order(boxes.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        const auto centreX = [&](size_t i) { return boxes[i].minX + boxes[i].maxX; };
        const auto centreY = [&](size_t i) { return boxes[i].minY + boxes[i].maxY; };
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return centreX(a) < centreX(b); });
        const size_t leaves = (order.size() + kNodeSize - 1) / kNodeSize;
        const size_t sliceSize = kNodeSize * static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(leaves))));
        for (size_t start = 0; start < order.size(); start += sliceSize) {
            const auto end = order.begin() + static_cast<std::ptrdiff_t>(std::min(order.size(), start + sliceSize));
            std::sort(order.begin() + static_cast<std::ptrdiff_t>(start), end,
                      [&](size_t a, size_t b) { return centreY(a) < centreY(b); });
        }
        // Level 0 holds the rings themselves; the node k of a level has the children from k * kNodeSize.
        std::vector<Node> level;
        for (size_t i : order) {
            leafOfRing[i] = level.size();
            level.push_back({boxes[i], i});
        }
        levels.push_back(level);
        while (levels.back().size() > 1) {
            const std::vector<Node>& below = levels.back();
            std::vector<Node> above;
            for (size_t start = 0; start < below.size(); start += kNodeSize) {
                Node node{below[start].box, start};
                for (size_t k = start + 1; k < std::min(below.size(), start + kNodeSize); ++k)
                    node.box = Union(node.box, below[k].box);
                above.push_back(node);
            }
            levels.push_back(std::move(above));
        }
    }

    // Counts the ring in or out of the loose ones.
    void SetLoose(size_t ring, bool loose)
    {
        for (size_t level = 0, k = leafOfRing[ring]; level < levels.size(); ++level, k /= kNodeSize)
            loose ? ++levels[level][k].loose : --levels[level][k].loose;
    }

    // The loose rings whose box lies within `box`.
    void LooseWithin(const RingBox& box, std::vector<size_t>& found) const
    {
        found.clear();
        Visit(levels.size() - 1, 0, box, found);
    }

private:
    struct Node {
        RingBox box;
        // Level 0: the ring; above: the first child on the level below.
        size_t first = 0;
        size_t loose = 0;
    };

    void Visit(size_t level, size_t node, const RingBox& box, std::vector<size_t>& found) const
    {
        const std::vector<Node>& nodes = levels[level];
        for (size_t k = node; k < std::min(nodes.size(), node + kNodeSize); ++k) {
            if (nodes[k].loose == 0 || !Meets(nodes[k].box, box))
                continue;
            if (level == 0) {
                if (Holds(box, nodes[k].box))
                    found.push_back(nodes[k].first);
            } else {
                Visit(level - 1, nodes[k].first, box, found);
            }
        }
    }

    std::vector<std::vector<Node>> levels;
    std::vector<size_t> leafOfRing;
};

bool LiesInside(const std::vector<RingPoint>& ring, const RingEdgeIndex& other)
{
    bool strictly = false;
    for (const RingPoint& p : ring) {
        const RingSide side = other.Side(p);
        if (side == RingSide::outside)
            return false;
        strictly = strictly || side == RingSide::inside;
    }
    return strictly;
}

} // namespace ring_nesting_detail

using namespace ring_nesting_detail;

RingEdgeIndex::RingEdgeIndex(const std::vector<RingPoint>& points, double outlineTolerance)
    : ring(points),
      tolerance(outlineTolerance)
{
    std::vector<Edge> edges(ring.size());
    for (size_t i = 0; i < ring.size(); ++i) {
        const RingPoint& a = ring[i];
        const RingPoint& b = ring[(i + 1) % ring.size()];
        edges[i] = {std::min(a.y, b.y), std::max(a.y, b.y), i};
    }
    byLow.reserve(edges.size());
    byHigh.reserve(edges.size());
    std::vector<double> ends;
    root = Build(edges, 0, edges.size(), ends);
}

int RingEdgeIndex::Build(std::vector<Edge>& edges, size_t begin, size_t end, std::vector<double>& ends)
{
    if (begin == end)
        return -1;
    // The middle of the ends' levels: at most half the edges lie wholly on either side.
    ends.clear();
    for (size_t k = begin; k < end; ++k) {
        ends.push_back(edges[k].low);
        ends.push_back(edges[k].high);
    }
    std::nth_element(ends.begin(), ends.begin() + static_cast<std::ptrdiff_t>(ends.size() / 2), ends.end());
    const double centre = ends[ends.size() / 2];
    const auto first = edges.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = edges.begin() + static_cast<std::ptrdiff_t>(end);
    const auto crossing = std::partition(first, last, [&](const Edge& e) { return e.high < centre; });
    const auto above = std::partition(crossing, last, [&](const Edge& e) { return e.low <= centre; });
    const size_t node = nodes.size();
    nodes.push_back({centre, byLow.size(), byLow.size() + static_cast<size_t>(above - crossing)});
    std::sort(crossing, above, [](const Edge& a, const Edge& b) { return a.low < b.low; });
    byLow.insert(byLow.end(), crossing, above);
    std::sort(crossing, above, [](const Edge& a, const Edge& b) { return a.high > b.high; });
    byHigh.insert(byHigh.end(), crossing, above);
    const int belowNode = Build(edges, begin, static_cast<size_t>(crossing - edges.begin()), ends);
    const int aboveNode = Build(edges, static_cast<size_t>(above - edges.begin()), end, ends);
    nodes[node].below = belowNode;
    nodes[node].above = aboveNode;
    return static_cast<int>(node);
}

// One edge's part in placing the point: on it, or crossed by the ray going right from it (an edge
// counts when one end lies at or below the ray and the other above, so that a peak or a trough on
// the ray counts twice or not at all).
RingSide RingEdgeIndex::SideOfEdge(const RingPoint& p, size_t from, bool& inside) const
{
    const RingPoint& a = ring[from];
    const RingPoint& b = ring[(from + 1) % ring.size()];
    if (p.x > std::max(a.x, b.x) + tolerance)
        return RingSide::outside;
    if (a.y == b.y)
        return a.y == p.y && p.x >= std::min(a.x, b.x) - tolerance ? RingSide::outline : RingSide::outside;
    const double crossX = a.x == b.x ? a.x : a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
    if (std::fabs(crossX - p.x) <= tolerance)
        return RingSide::outline;
    if ((a.y <= p.y) != (b.y <= p.y) && p.x < crossX)
        inside = !inside;
    return RingSide::outside;
}

RingSide RingEdgeIndex::Side(const RingPoint& p) const
{
    bool inside = false;
    const auto place = [&](size_t begin, size_t end, const std::vector<Edge>& edges, auto reaches) {
        for (size_t k = begin; k < end && reaches(edges[k]); ++k)
            if (SideOfEdge(p, edges[k].from, inside) == RingSide::outline)
                return true;
        return false;
    };
    for (int n = root; n >= 0;) {
        const Node& node = nodes[static_cast<size_t>(n)];
        const bool onOutline = p.y < node.centre
            ? place(node.begin, node.end, byLow, [&](const Edge& e) { return e.low <= p.y; })
            : place(node.begin, node.end, byHigh, [&](const Edge& e) { return e.high >= p.y; });
        if (onOutline)
            return RingSide::outline;
        n = p.y < node.centre ? node.below : p.y > node.centre ? node.above : -1;
    }
    return inside ? RingSide::inside : RingSide::outside;
}

std::vector<RingNest> NestRings(const std::vector<std::vector<RingPoint>>& rings, double tolerance)
{
    std::vector<RingNest> nests(rings.size());
    if (rings.size() < 2)
        return nests;
    std::vector<RingBox> boxes(rings.size());
    std::vector<std::tuple<double, double, size_t>> order(rings.size());
    for (size_t i = 0; i < rings.size(); ++i) {
        boxes[i] = rings[i].empty() ? RingBox{} : BoxOf(rings[i]);
        const double width = boxes[i].maxX - boxes[i].minX, height = boxes[i].maxY - boxes[i].minY;
        order[i] = {width * height, rings[i].size() < 3 ? 0 : AbsoluteArea(rings[i]), i};
    }
    // A ring can lie inside only a larger one: the smallest holding it is taken first.
    std::sort(order.begin(), order.end());
    LooseRingTree tree(boxes);
    std::vector<size_t> loose;
    for (const auto& [boxArea, area, j] : order) {
        if (area > 0)
            tree.LooseWithin(boxes[j], loose);
        else
            loose.clear(); // a ring without area holds nothing
        if (!loose.empty()) {
            const RingEdgeIndex edges(rings[j], tolerance);
            for (size_t i : loose)
                if (LiesInside(rings[i], edges)) {
                    nests[i].parent = static_cast<int>(j);
                    tree.SetLoose(i, false);
                }
        }
        if (!rings[j].empty())
            tree.SetLoose(j, true);
    }
    // A parent comes after its rings: from the last down, its depth is known before theirs.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        RingNest& nest = nests[std::get<2>(*it)];
        if (nest.parent >= 0)
            nest.depth = nests[static_cast<size_t>(nest.parent)].depth + 1;
    }
    return nests;
}

} // namespace platform
