#include "platform/core/ring_nesting.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace ring_nesting_detail {

constexpr size_t kNodeSize = 16;

bool Holds(const RingBox& outer, const RingBox& inner)
{
    return outer.minX <= inner.minX && outer.minY <= inner.minY && outer.maxX >= inner.maxX &&
        outer.maxY >= inner.maxY;
}

RingBox Union(const RingBox& a, const RingBox& b)
{
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

// A tree packed by sorting: the boxes in slices along x, each slice along y, then nodes of up to
// kNodeSize children, level over level.
class BoxTree {
public:
    explicit BoxTree(const std::vector<RingBox>& boxes)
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
        // Level 0 holds the rings themselves.
        std::vector<Node> level;
        for (size_t i : order)
            level.push_back({boxes[i], i, 0});
        levels.push_back(level);
        while (levels.back().size() > 1) {
            const std::vector<Node>& below = levels.back();
            std::vector<Node> above;
            for (size_t start = 0; start < below.size(); start += kNodeSize) {
                const size_t end = std::min(below.size(), start + kNodeSize);
                Node node{below[start].box, start, end - start};
                for (size_t k = start + 1; k < end; ++k)
                    node.box = Union(node.box, below[k].box);
                above.push_back(node);
            }
            levels.push_back(std::move(above));
        }
    }

    // Calls found(j) for every ring whose box holds `box`.
    template <class Found>
    void ForEachHolding(const RingBox& box, Found found) const
    {
        if (!levels.empty() && !levels[0].empty())
            Visit(levels.size() - 1, 0, levels.back().size(), box, found);
    }

private:
    struct Node {
        RingBox box;
        // Level 0: the ring; above: the first child and the child count on the level below.
        size_t first = 0;
        size_t count = 0;
    };

    template <class Found>
    void Visit(size_t level, size_t first, size_t count, const RingBox& box, Found& found) const
    {
        for (size_t k = first; k < first + count; ++k) {
            const Node& node = levels[level][k];
            if (!Holds(node.box, box))
                continue;
            if (level == 0)
                found(node.first);
            else
                Visit(level - 1, node.first, node.count, box, found);
        }
    }

    std::vector<std::vector<Node>> levels;
};

} // namespace ring_nesting_detail

using namespace ring_nesting_detail;

std::vector<RingNest> NestRings(const std::vector<RingBox>& boxes, const std::function<bool(size_t, size_t)>& inside)
{
    std::vector<RingNest> nests(boxes.size());
    if (boxes.size() < 2)
        return nests;
    const BoxTree tree(boxes);
    std::vector<size_t> holders;
    for (size_t i = 0; i < boxes.size(); ++i) {
        holders.clear();
        tree.ForEachHolding(boxes[i], [&](size_t j) {
            if (j != i && inside(i, j))
                holders.push_back(j);
        });
        nests[i].depth = static_cast<int>(holders.size());
        // The rings holding this one nest in each other: the one held by all the others holds it
        // directly, and its own depth is one less.
        for (size_t j : holders)
            if (nests[i].parent < 0 || Holds(boxes[nests[i].parent], boxes[j]))
                nests[i].parent = static_cast<int>(j);
    }
    return nests;
}

} // namespace platform
