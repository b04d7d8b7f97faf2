#include "platform/core/ring_nesting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <numeric>
#include <span>
#include <tuple>

namespace platform {

namespace ring_nesting_detail {

constexpr size_t kNodeSize = 16;
// Fewer rings of one box search one another at less cost than indexing their edges by height (two
// equal rings of 320,000 vertices took ten times as long).
constexpr size_t kSpanningEdgesFrom = 64;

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

RingBox BoxOf(std::span<const RingPoint> ring)
{
    RingBox box{ring[0].x, ring[0].y, ring[0].x, ring[0].y};
    for (const RingPoint& p : ring)
        box = Union(box, {p.x, p.y, p.x, p.y});
    return box;
}

double AbsoluteArea(std::span<const RingPoint> ring)
{
    double sum = 0;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
    return std::fabs(sum) / 2;
}

// One ring as the nesting takes it, all of its figures in one place: sorted from the smallest up,
// with the place of its leaf in the box tree.
struct RingEntry {
    RingBox box;
    double boxArea = 0, area = 0;
    uint32_t ring = 0, leaf = 0;
};

// A tree packed by sorting: the boxes in slices along x, each slice along y, then nodes of up to
// kNodeSize children, level over level. Each node counts the rings under it not yet inside another.
// Planted again for each region, in the levels of the last one.
class LooseRingTree {
public:
    // Sets each entry's leaf.
    void Plant(HugePageVector<RingEntry>& entries)
    {
        // Level 0 holds the rings themselves; the node k of a level has the children from k * kNodeSize.
        HugePageVector<Node>& leaves = Level(0, entries.size());
        for (size_t k = 0; k < entries.size(); ++k)
            leaves[k] = {entries[k].box, static_cast<uint32_t>(k)};
        const auto byCentreX = [](const Node& a, const Node& b) {
            return a.box.minX + a.box.maxX < b.box.minX + b.box.maxX;
        };
        const auto byCentreY = [](const Node& a, const Node& b) {
            return a.box.minY + a.box.maxY < b.box.minY + b.box.maxY;
        };
        std::sort(leaves.begin(), leaves.end(), byCentreX);
        const size_t leafNodes = (leaves.size() + kNodeSize - 1) / kNodeSize;
        const size_t sliceSize = kNodeSize * static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(leafNodes))));
        for (size_t start = 0; start < leaves.size(); start += sliceSize) {
            const auto end = leaves.begin() + static_cast<std::ptrdiff_t>(std::min(leaves.size(), start + sliceSize));
            std::sort(leaves.begin() + static_cast<std::ptrdiff_t>(start), end, byCentreY);
        }
        for (size_t k = 0; k < leaves.size(); ++k)
            entries[leaves[k].first].leaf = static_cast<uint32_t>(k);
        for (height = 1; levels[height - 1].size() > 1; ++height) {
            HugePageVector<Node>& above = Level(height, (levels[height - 1].size() + kNodeSize - 1) / kNodeSize);
            const HugePageVector<Node>& below = levels[height - 1];
            for (size_t start = 0; start < below.size(); start += kNodeSize) {
                Node& node = above[start / kNodeSize];
                node = {below[start].box, static_cast<uint32_t>(start)};
                for (size_t k = start + 1; k < std::min(below.size(), start + kNodeSize); ++k)
                    node.box = Union(node.box, below[k].box);
            }
        }
    }

    // Counts the ring of that leaf in or out of the loose ones.
    void SetLoose(size_t leaf, bool loose)
    {
        for (size_t level = 0, k = leaf; level < height; ++level, k /= kNodeSize)
            loose ? ++levels[level][k].loose : --levels[level][k].loose;
    }

    // The entries of the loose rings whose box lies within `box`.
    void LooseWithin(const RingBox& box, std::vector<size_t>& found) const
    {
        found.clear();
        Visit(height - 1, 0, box, found);
    }

private:
    struct Node {
        RingBox box;
        // Level 0: the ring's entry; above: the first child on the level below.
        uint32_t first = 0;
        uint32_t loose = 0;
    };

    // The level of that many nodes, in the room of the last tree's.
    HugePageVector<Node>& Level(size_t level, size_t size)
    {
        if (levels.size() <= level)
            levels.resize(level + 1);
        levels[level].resize(size);
        return levels[level];
    }

    void Visit(size_t level, size_t node, const RingBox& box, std::vector<size_t>& found) const
    {
        const HugePageVector<Node>& nodes = levels[level];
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

    std::vector<HugePageVector<Node>> levels;
    size_t height = 0;
};

// A ring's edges from that many on are sorted by digits rather than by comparisons, 11 bits a pass.
constexpr size_t kRadixSortFrom = 4096;
constexpr size_t kSortDigitBits = 11, kSortDigits = 6, kSortBuckets = size_t{1} << kSortDigitBits;

// Digit d of a level's bits, taken so that they sort as unsigned integers as the levels do.
size_t SortingDigit(double level, size_t d)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &level, sizeof bits);
    bits = bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
    return (bits >> (d * kSortDigitBits)) & (kSortBuckets - 1);
}

bool LiesInside(std::span<const RingPoint> ring, const RingEdgeIndex& other)
{
    bool strictly = false;
    size_t near = 0;
    for (const RingPoint& p : ring) {
        const RingSide side = other.Side(p, near);
        if (side == RingSide::outside)
            return false;
        strictly = strictly || side == RingSide::inside;
    }
    return strictly;
}

// Where a ring touches each side of its box (left, right, bottom, top): the span along the side of the
// vertices lying on it, and the span its outline reaches within the tolerance of it.
struct BoxContacts {
    struct Span {
        double low = std::numeric_limits<double>::infinity(), high = -std::numeric_limits<double>::infinity();
        void Take(double value)
        {
            low = std::min(low, value);
            high = std::max(high, value);
        }
        bool Within(const Span& outer) const { return low >= outer.low && high <= outer.high; }
    };
    Span onSide[4], reach[4];
    // A vertex off every side: a ring without one lies along the sides of its box, where no point lies
    // strictly inside a ring of that box, and no ring of that box holds it.
    bool offSides = false;
};

// Side k of a box: its place across (x for left and right, y for bottom and top), which way the ring
// lies from it, and a point's place along and across it.
double SideAt(const RingBox& box, int side)
{
    return side == 0 ? box.minX : side == 1 ? box.maxX : side == 2 ? box.minY : box.maxY;
}
double Along(const RingPoint& p, int side)
{
    return side < 2 ? p.y : p.x;
}
double Across(const RingPoint& p, int side)
{
    return side < 2 ? p.x : p.y;
}

// Exactly, as the vertices on a side are told: a vertex within the tolerance of a side may still lie
// inside a ring whose outline runs slanting by it.
bool OffSides(const RingPoint& p, const RingBox& box)
{
    return p.x != box.minX && p.x != box.maxX && p.y != box.minY && p.y != box.maxY;
}

BoxContacts ContactsOf(std::span<const RingPoint> ring, const RingBox& box, double tolerance)
{
    BoxContacts contacts;
    for (int side = 0; side < 4; ++side) {
        const double at = SideAt(box, side);
        const double inward = side % 2 == 0 ? 1 : -1;
        // How far into the box a point lies from the side.
        const auto depth = [&](const RingPoint& p) { return (Across(p, side) - at) * inward; };
        for (size_t i = 0; i < ring.size(); ++i) {
            const RingPoint& a = ring[i];
            const RingPoint& b = ring[(i + 1) % ring.size()];
            if (side == 0)
                contacts.offSides = contacts.offSides || OffSides(a, box);
            if (Across(a, side) == at)
                contacts.onSide[side].Take(Along(a, side));
            // The part of the edge within the tolerance of the side, widened by a rounding's worth.
            const double da = depth(a), db = depth(b);
            if (da > tolerance && db > tolerance)
                continue;
            const auto cut = [&](const RingPoint& in, double dIn, const RingPoint& out, double dOut) {
                return Along(in, side) + (Along(out, side) - Along(in, side)) * (tolerance - dIn) / (dOut - dIn);
            };
            const double from = da <= tolerance ? Along(a, side) : cut(b, db, a, da);
            const double to = db <= tolerance ? Along(b, side) : cut(a, da, b, db);
            const double slack = 1e-9 * (std::fabs(from) + std::fabs(to) + 1);
            contacts.reach[side].Take(std::min(from, to) - slack);
            contacts.reach[side].Take(std::max(from, to) + slack);
        }
    }
    return contacts;
}

// A ring can lie inside another of the same box only where its vertices on the box's sides lie on the
// other's outline: no point of a side lies strictly inside a ring of that box.
bool MayHold(const BoxContacts& holder, const BoxContacts& held)
{
    for (int side = 0; side < 4; ++side)
        if (held.onSide[side].low <= held.onSide[side].high && !held.onSide[side].Within(holder.reach[side]))
            return false;
    return true;
}

// The rings of one box. They enter the box tree only once the last of them has held what it can; until
// then they are found by where they touch the side of the box that sets them most apart, so that rings
// fanned in one box, none inside another, cost a search each instead of a test for each pair.
struct SameBoxRings {
    int side = 0;
    size_t remaining = 0;
    // The loose rings' entries by the low end of their vertices along that side.
    std::multimap<double, size_t> loose;
    // The loose rings the box's rings do not search for, which wait for larger rings: those no ring of
    // the box can hold (lying along its sides, or with a vertex outside all the others), and those only
    // one can, which that one tests.
    std::vector<size_t> unheld;
};

constexpr uint32_t kNoRing = std::numeric_limits<uint32_t>::max();

// How far the three rings reaching farthest go, each ring counted once: what a point is placed against
// once its own ring, and the one ring reaching farthest, are set aside.
struct FarthestRings {
    static constexpr size_t kKept = 3;
    double reach[kKept] = {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
    uint32_t ring[kKept] = {kNoRing, kNoRing, kNoRing};

    void Take(double value, uint32_t of)
    {
        size_t k = 0;
        while (k < kKept - 1 && ring[k] != of)
            ++k;
        if (value <= reach[k])
            return;
        reach[k] = value;
        ring[k] = of;
        for (; k > 0 && reach[k] > reach[k - 1]; --k) {
            std::swap(reach[k], reach[k - 1]);
            std::swap(ring[k], ring[k - 1]);
        }
    }
    double Beyond(uint32_t of, uint32_t also = kNoRing) const
    {
        size_t k = 0;
        while (k < kKept - 1 && (ring[k] == of || ring[k] == also))
            ++k;
        return ring[k] == of || ring[k] == also ? -std::numeric_limits<double>::infinity() : reach[k];
    }
};

// Where the line through an edge crosses a height, as a point is placed against the edge.
double CrossingX(const RingPoint& a, const RingPoint& b, double y)
{
    return a.x == b.x ? a.x : a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
}

// The farthest the edges reach at each of some heights, each edge over the heights strictly between
// its ends: a tree over the heights whose nodes each keep the edge reaching farthest at their middle,
// an edge beaten there going down to the half where it may still reach farther.
class FarthestEdge {
public:
    // `sign` 1 for the reach rightwards, -1 for leftwards (negated).
    void Reset(std::span<const double> heights, double sign)
    {
        levels = heights;
        direction = sign;
        edges.clear();
        kept.assign(4 * std::max<size_t>(levels.size(), 1), -1);
    }

    // The edge of that ring over the levels from..to.
    void Add(const RingPoint& a, const RingPoint& b, uint32_t ring, size_t from, size_t to)
    {
        edges.push_back({a, b, ring});
        Cover(1, 0, levels.size() - 1, from, to, static_cast<int>(edges.size() - 1));
    }

    struct Farthest {
        double reach = -std::numeric_limits<double>::infinity();
        uint32_t ring = kNoRing;
    };
    Farthest At(size_t level) const
    {
        Farthest farthest;
        for (size_t node = 1, low = 0, high = levels.size() - 1;;) {
            if (kept[node] >= 0 && Reach(kept[node], level) > farthest.reach)
                farthest = {Reach(kept[node], level), edges[static_cast<size_t>(kept[node])].ring};
            if (low == high)
                return farthest;
            const size_t middle = (low + high) / 2;
            if (level <= middle) {
                node = 2 * node;
                high = middle;
            } else {
                node = 2 * node + 1;
                low = middle + 1;
            }
        }
    }

private:
    struct Edge {
        RingPoint a, b;
        uint32_t ring = 0;
    };

    double Reach(int edge, size_t level) const
    {
        const Edge& e = edges[static_cast<size_t>(edge)];
        return direction * CrossingX(e.a, e.b, levels[level]);
    }

    void Cover(size_t node, size_t low, size_t high, size_t from, size_t to, int edge)
    {
        if (to < low || high < from)
            return;
        if (from <= low && high <= to)
            return Keep(node, low, high, edge);
        const size_t middle = (low + high) / 2;
        Cover(2 * node, low, middle, from, to, edge);
        Cover(2 * node + 1, middle + 1, high, from, to, edge);
    }

    // Lines cross once at most: the one beaten at the middle can reach farther on one half only.
    void Keep(size_t node, size_t low, size_t high, int edge)
    {
        for (;;) {
            if (kept[node] < 0) {
                kept[node] = edge;
                return;
            }
            const size_t middle = (low + high) / 2;
            if (Reach(edge, middle) > Reach(kept[node], middle))
                std::swap(edge, kept[node]);
            if (low == high)
                return;
            if (Reach(edge, low) > Reach(kept[node], low)) {
                node = 2 * node;
                high = middle;
            } else if (Reach(edge, high) > Reach(kept[node], high)) {
                node = 2 * node + 1;
                low = middle + 1;
            } else {
                return;
            }
        }
    }

    std::span<const double> levels;
    double direction = 1;
    std::vector<Edge> edges;
    std::vector<int> kept;
};

// Of the rings that may hold a ring: none, any number, or the one given.
constexpr uint32_t kAnyRing = kNoRing - 1;

// An edge over the heights strictly between its ends, as levels from..to.
struct SpanningEdge {
    RingPoint a, b;
    uint32_t ring = 0;
    size_t from = 0, to = 0;
};

// How far the rings of one box reach one way at each height of their vertices (rightwards, or leftwards
// negated): their edges crossing that height, and their vertices at it. And at each height, the ring
// reaching farthest and how far the others do, so that a point only that ring reaches is told.
class ReachOneWay {
public:
    void Reset(std::span<const double> levels, double sign)
    {
        direction = sign;
        vertices.assign(levels.size(), {});
        edges.Reset(levels, sign);
        others.Reset(levels, sign);
        ranked = false;
    }

    void TakeVertex(size_t level, double x, uint32_t ring) { vertices[level].Take(direction * x, ring); }
    void TakeEdge(const SpanningEdge& e) { edges.Add(e.a, e.b, e.ring, e.from, e.to); }

    // Once every vertex and edge is taken, and only when asked, for it costs as much again. The edges
    // of the ring reaching farthest at a height are left out of the others' reach there, each edge cut
    // into pieces around those heights: given up when that makes more than a few pieces an edge, a
    // point's others then told only as none or any number.
    void Rank(std::span<const SpanningEdge> spans)
    {
        struct Run {
            uint32_t ring = 0;
            size_t from = 0, to = 0;
        };
        std::vector<Run> runs;
        best.resize(vertices.size());
        for (size_t level = 0; level < vertices.size(); ++level) {
            const FarthestEdge::Farthest edge = edges.At(level);
            best[level] = vertices[level].reach[0] >= edge.reach
                ? FarthestEdge::Farthest{vertices[level].reach[0], vertices[level].ring[0]}
                : edge;
            if (runs.empty() || runs.back().ring != best[level].ring)
                runs.push_back({best[level].ring, level, level});
            runs.back().to = level;
        }
        std::sort(runs.begin(), runs.end(),
                  [](const Run& a, const Run& b) { return std::tie(a.ring, a.from) < std::tie(b.ring, b.from); });
        size_t pieces = 0;
        const size_t budget = 4 * spans.size() + vertices.size();
        const auto add = [&](const SpanningEdge& e, size_t from, size_t to) {
            others.Add(e.a, e.b, e.ring, from, to);
            return ++pieces <= budget;
        };
        for (const SpanningEdge& e : spans) {
            auto run = std::lower_bound(runs.begin(), runs.end(), e, [](const Run& r, const SpanningEdge& edge) {
                return std::tie(r.ring, r.to) < std::tie(edge.ring, edge.from);
            });
            size_t from = e.from;
            for (; run != runs.end() && run->ring == e.ring && run->from <= e.to; ++run) {
                if (from < run->from && !add(e, from, run->from - 1))
                    return;
                from = run->to + 1;
            }
            if (from <= e.to && !add(e, from, e.to))
                return;
        }
        ranked = true;
    }

    // The rings other than `of` reaching a point at that level from this way: none, any number, or
    // the one given.
    uint32_t Reaching(size_t level, double x, uint32_t of, double slack) const
    {
        const double at = direction * x;
        if (std::max(vertices[level].Beyond(of), edges.At(level).reach) + slack < at)
            return kNoRing;
        if (!ranked)
            return kAnyRing;
        const uint32_t farthest = best[level].ring;
        if (farthest != of && std::max(vertices[level].Beyond(farthest, of), others.At(level).reach) + slack < at)
            return farthest;
        return kAnyRing;
    }

private:
    double direction = 1;
    // At each level, the three rings whose vertices there reach farthest.
    std::vector<FarthestRings> vertices;
    FarthestEdge edges, others;
    std::vector<FarthestEdge::Farthest> best;
    bool ranked = false;
};

// Which rings of one box may hold a ring of it. A point lies inside or on a ring only where an edge of
// the ring spanning its height reaches it from the right (an edge the ray going right crosses, or one
// it lies on) and one from the left (of the even number of edges the ray's height meets, one at least
// is not crossed): a vertex the others do not reach from one side lies outside all of them, and its
// ring inside none; one only a single ring reaches from one side lies inside that ring at most. The
// ring's own edges crossing that height count too, which only makes a vertex seem reached more often.
class SpanningEdges {
public:
    // The rings' entries and their places in `entries`; only rings of some area hold others. False,
    // and nothing indexed, for a point not a finite number, which no height could be sorted by.
    bool Index(const RingSet& rings, std::span<const RingEntry> entries, std::span<const size_t> group,
               double tolerance)
    {
        levels.clear();
        double largest = 0;
        for (const size_t entry : group)
            for (const RingPoint& p : rings.Ring(entries[entry].ring)) {
                if (!std::isfinite(p.x) || !std::isfinite(p.y))
                    return false;
                levels.push_back(p.y);
                largest = std::max(largest, std::fabs(p.x));
            }
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        // Far more than the rounding of where an edge crosses a height.
        slack = tolerance + 1e-9 * largest;
        right.Reset(levels, 1);
        left.Reset(levels, -1);
        spans.clear();
        for (const size_t entry : group) {
            if (entries[entry].area <= 0)
                continue;
            const std::span<const RingPoint> ring = rings.Ring(entries[entry].ring);
            const auto of = static_cast<uint32_t>(entry);
            for (size_t i = 0; i < ring.size(); ++i) {
                const RingPoint& a = ring[i];
                const RingPoint& b = ring[(i + 1) % ring.size()];
                const size_t level = Level(a.y);
                right.TakeVertex(level, a.x, of);
                left.TakeVertex(level, a.x, of);
                const size_t low = Level(std::min(a.y, b.y)), high = Level(std::max(a.y, b.y));
                if (high > low + 1)
                    spans.push_back({a, b, of, low + 1, high - 1});
            }
        }
        for (const SpanningEdge& e : spans) {
            right.TakeEdge(e);
            left.TakeEdge(e);
        }
        return true;
    }

    // Tells the rings only one other ring may hold from then on.
    void Rank()
    {
        right.Rank(spans);
        left.Rank(spans);
    }

    // The one other ring indexed that may hold the ring of that entry: kNoRing for none, kAnyRing when
    // more than one may, or before Rank() when one may.
    uint32_t Holder(std::span<const RingPoint> ring, size_t entry) const
    {
        const auto of = static_cast<uint32_t>(entry);
        uint32_t holder = kAnyRing;
        for (const RingPoint& p : ring)
            for (const ReachOneWay* way : {&right, &left}) {
                const uint32_t reaching = way->Reaching(Level(p.y), p.x, of, slack);
                if (reaching == kAnyRing)
                    continue;
                if (reaching == kNoRing || (holder != kAnyRing && holder != reaching))
                    return kNoRing;
                holder = reaching;
            }
        return holder;
    }

private:
    size_t Level(double y) const
    {
        return static_cast<size_t>(std::lower_bound(levels.begin(), levels.end(), y) - levels.begin());
    }

    std::vector<double> levels;
    double slack = 0;
    std::vector<SpanningEdge> spans;
    ReachOneWay right, left;
};

} // namespace ring_nesting_detail

using namespace ring_nesting_detail;

void RingEdgeIndex::Index(std::span<const RingPoint> points, double outlineTolerance)
{
    ring = points;
    tolerance = outlineTolerance;
    byLow.resize(ring.size());
    byHigh.resize(ring.size());
    // Each node holds one edge at least.
    nodes.clear();
    nodes.reserve(ring.size());
    for (size_t i = 0; i < ring.size(); ++i) {
        const RingPoint& a = ring[i];
        const RingPoint& b = ring[(i + 1) % ring.size()];
        byLow[i] = {std::min(a.y, b.y), std::max(a.y, b.y), static_cast<uint32_t>(i)};
    }
    // Sorted once: each node's range then stays sorted as it is split.
    SortByLow();
    root = Build(0, ring.size());
}

void RingEdgeIndex::SortByLow()
{
    if (byLow.size() < kRadixSortFrom) {
        std::sort(byLow.begin(), byLow.end(), [](const Edge& a, const Edge& b) { return a.low < b.low; });
        return;
    }
    // Digit by digit from the lowest, each pass keeping the order of the last: linear in the
    // edges. A digit all the edges share is skipped.
    std::vector<uint32_t> counts(kSortDigits * kSortBuckets);
    for (const Edge& e : byLow)
        for (size_t d = 0; d < kSortDigits; ++d)
            ++counts[d * kSortBuckets + SortingDigit(e.low, d)];
    spare.resize(byLow.size());
    for (size_t d = 0; d < kSortDigits; ++d) {
        const auto digit = counts.begin() + static_cast<std::ptrdiff_t>(d * kSortBuckets);
        if (std::find(digit, digit + kSortBuckets, byLow.size()) != digit + kSortBuckets)
            continue;
        std::exclusive_scan(digit, digit + kSortBuckets, digit, 0u);
        for (const Edge& e : byLow)
            spare[digit[static_cast<std::ptrdiff_t>(SortingDigit(e.low, d))]++] = e;
        byLow.swap(spare);
    }
}

int RingEdgeIndex::Build(size_t begin, size_t end)
{
    if (begin == end)
        return -1;
    // The middle of the low ends: at most half the edges start below it, at most half above, and
    // the edge starting on it crosses it. Those starting above it are the end of the range; the
    // others are split into those ending below it and the crossing ones, each keeping its order.
    const auto first = byLow.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = byLow.begin() + static_cast<std::ptrdiff_t>(end);
    const auto middle = first + (last - first) / 2;
    const double centre = middle->low;
    const auto above =
        std::upper_bound(middle, last, centre, [](double level, const Edge& e) { return level < e.low; });
    spare.clear();
    auto below = first;
    for (auto e = first; e != above; ++e)
        if (e->high < centre)
            *below++ = *e;
        else
            spare.push_back(*e);
    const auto crossing = below;
    std::copy(spare.begin(), spare.end(), crossing);
    const auto crossingBegin = static_cast<size_t>(crossing - byLow.begin());
    const auto crossingEnd = static_cast<size_t>(above - byLow.begin());
    const size_t node = nodes.size();
    nodes.push_back({centre, static_cast<uint32_t>(crossingBegin), static_cast<uint32_t>(crossingEnd)});
    // The crossing edges stay where they are, by their low end; at the same places, byHigh gives
    // their places by their high end. The recursion below moves only the edges on either side.
    const auto highFirst = byHigh.begin() + static_cast<std::ptrdiff_t>(crossingBegin);
    const auto highLast = byHigh.begin() + static_cast<std::ptrdiff_t>(crossingEnd);
    std::iota(highFirst, highLast, static_cast<uint32_t>(crossingBegin));
    std::sort(highFirst, highLast, [&](uint32_t a, uint32_t b) { return byLow[a].high > byLow[b].high; });
    const int belowNode = Build(begin, crossingBegin);
    const int aboveNode = Build(crossingEnd, end);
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
    const double crossX = CrossingX(a, b, p.y);
    if (std::fabs(crossX - p.x) <= tolerance)
        return RingSide::outline;
    if ((a.y <= p.y) != (b.y <= p.y) && p.x < crossX)
        inside = !inside;
    return RingSide::outside;
}

bool RingEdgeIndex::OnEdge(const RingPoint& p, size_t from) const
{
    const double a = ring[from].y, b = ring[(from + 1) % ring.size()].y;
    bool crossed = false;
    return std::min(a, b) <= p.y && p.y <= std::max(a, b) && SideOfEdge(p, from, crossed) == RingSide::outline;
}

RingSide RingEdgeIndex::Side(const RingPoint& p, size_t& near) const
{
    // The edge tried first and the two beside it: a point on any edge spanning its level lies on
    // the outline, whichever edge the search would have met first.
    for (const size_t from : {near, near + 1, near + ring.size() - 1})
        if (!ring.empty() && OnEdge(p, from % ring.size())) {
            near = from % ring.size();
            return RingSide::outline;
        }
    bool inside = false;
    // The node's edges in one order, as long as they reach the point's level.
    const auto place = [&](const Node& node, auto edgeAt, auto reaches) {
        for (size_t k = node.begin; k < node.end; ++k) {
            const Edge& edge = edgeAt(k);
            if (!reaches(edge))
                break;
            if (SideOfEdge(p, edge.from, inside) == RingSide::outline) {
                near = edge.from;
                return true;
            }
        }
        return false;
    };
    const auto lowAt = [&](size_t k) -> const Edge& { return byLow[k]; };
    const auto highAt = [&](size_t k) -> const Edge& { return byLow[byHigh[k]]; };
    for (int n = root; n >= 0;) {
        const Node& node = nodes[static_cast<size_t>(n)];
        const bool onOutline = p.y < node.centre ? place(node, lowAt, [&](const Edge& e) { return e.low <= p.y; })
                                                 : place(node, highAt, [&](const Edge& e) { return e.high >= p.y; });
        if (onOutline)
            return RingSide::outline;
        n = p.y < node.centre ? node.below : p.y > node.centre ? node.above : -1;
    }
    return inside ? RingSide::inside : RingSide::outside;
}

struct RingNesting::Work {
    HugePageVector<RingEntry> entries;
    LooseRingTree tree;
    RingEdgeIndex edges;
    std::vector<size_t> loose;
    // For each entry, its rings of the same box (none: -1), and where each of those touches its box.
    std::vector<int> sameBoxOf;
    std::vector<SameBoxRings> sameBoxes;
    std::vector<BoxContacts> contacts;
    // For each entry of a box's group, whether it may lie inside another ring of the box, and of
    // those the one ring that may hold it, when only one may (else kAnyRing).
    std::vector<char> searched;
    std::vector<uint32_t> holderOf;
    // The entries only one later ring of their box may hold, with that ring's entry, by that entry.
    std::vector<std::pair<size_t, size_t>> awaited;
    SpanningEdges spanning;

    void GroupSameBoxes(const RingSet& rings, double tolerance);
};

void RingNesting::Work::GroupSameBoxes(const RingSet& rings, double tolerance)
{
    sameBoxOf.assign(entries.size(), -1);
    searched.assign(entries.size(), 0);
    holderOf.assign(entries.size(), kAnyRing);
    awaited.clear();
    sameBoxes.clear();
    contacts.resize(entries.size());
    // Rings without a vertex touch no box.
    std::vector<size_t> order;
    for (size_t k = 0; k < entries.size(); ++k)
        if (!rings.Ring(entries[k].ring).empty())
            order.push_back(k);
    const auto key = [&](size_t k) {
        const RingBox& b = entries[k].box;
        return std::make_tuple(b.minX, b.minY, b.maxX, b.maxY);
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    for (size_t first = 0, last = 0; first < order.size(); first = last) {
        for (last = first + 1; last < order.size() && key(order[last]) == key(order[first]);)
            ++last;
        if (last - first < 2)
            continue;
        SameBoxRings group;
        group.remaining = last - first;
        size_t spread[4] = {};
        for (int side = 0; side < 4; ++side) {
            std::vector<double> lows;
            for (size_t k = first; k < last; ++k) {
                const size_t entry = order[k];
                if (side == 0)
                    contacts[entry] = ContactsOf(rings.Ring(entries[entry].ring), entries[entry].box, tolerance);
                lows.push_back(contacts[entry].onSide[side].low);
            }
            std::sort(lows.begin(), lows.end());
            spread[side] = static_cast<size_t>(std::unique(lows.begin(), lows.end()) - lows.begin());
        }
        group.side = static_cast<int>(std::max_element(spread, spread + 4) - spread);
        const std::span<const size_t> members(order.data() + first, last - first);
        const bool spanned = members.size() >= kSpanningEdgesFrom &&
            std::any_of(members.begin(), members.end(), [&](size_t entry) { return contacts[entry].offSides; }) &&
            spanning.Index(rings, entries, members, tolerance);
        const auto mayBeHeld = [&](size_t entry) { return contacts[entry].offSides && holderOf[entry] == kAnyRing; };
        for (const size_t entry : members)
            if (spanned && contacts[entry].offSides)
                holderOf[entry] = spanning.Holder(rings.Ring(entries[entry].ring), entry);
        // Which one ring may hold a ring costs as much again to tell: asked only when some ring has no
        // vertex outside all the others.
        if (spanned && std::any_of(members.begin(), members.end(), mayBeHeld)) {
            spanning.Rank();
            for (const size_t entry : members)
                if (mayBeHeld(entry))
                    holderOf[entry] = spanning.Holder(rings.Ring(entries[entry].ring), entry);
        }
        for (const size_t entry : members) {
            sameBoxOf[entry] = static_cast<int>(sameBoxes.size());
            // A ring taken before this one is no larger, and cannot hold it.
            searched[entry] = contacts[entry].offSides && holderOf[entry] != kNoRing &&
                (holderOf[entry] == kAnyRing || holderOf[entry] > entry);
            if (searched[entry] && holderOf[entry] != kAnyRing)
                awaited.emplace_back(holderOf[entry], entry);
        }
        sameBoxes.push_back(std::move(group));
    }
    std::sort(awaited.begin(), awaited.end());
}

RingNesting::RingNesting() : work(std::make_unique<Work>()) {}
RingNesting::~RingNesting() = default;
RingNesting::RingNesting(RingNesting&&) noexcept = default;
RingNesting& RingNesting::operator=(RingNesting&&) noexcept = default;

const std::vector<RingNest>& RingNesting::Nest(const RingSet& rings, double tolerance)
{
    nests.assign(rings.Count(), RingNest{});
    tests = 0;
    if (rings.Count() < 2)
        return nests;
    HugePageVector<RingEntry>& entries = work->entries;
    entries.resize(rings.Count());
    for (size_t i = 0; i < rings.Count(); ++i) {
        const std::span<const RingPoint> ring = rings.Ring(i);
        RingEntry& entry = entries[i];
        entry.box = ring.empty() ? RingBox{} : BoxOf(ring);
        entry.boxArea = (entry.box.maxX - entry.box.minX) * (entry.box.maxY - entry.box.minY);
        entry.area = ring.size() < 3 ? 0 : AbsoluteArea(ring);
        entry.ring = static_cast<uint32_t>(i);
    }
    // A ring can lie inside only a larger one: the smallest holding it is taken first.
    std::sort(entries.begin(), entries.end(), [](const RingEntry& a, const RingEntry& b) {
        return std::tie(a.boxArea, a.area, a.ring) < std::tie(b.boxArea, b.area, b.ring);
    });
    LooseRingTree& tree = work->tree;
    tree.Plant(entries);
    work->GroupSameBoxes(rings, tolerance);
    std::vector<size_t>& loose = work->loose;
    auto awaited = work->awaited.begin();
    for (size_t h = 0; h < entries.size(); ++h) {
        const RingEntry& holder = entries[h];
        SameBoxRings* same =
            work->sameBoxOf[h] >= 0 ? &work->sameBoxes[static_cast<size_t>(work->sameBoxOf[h])] : nullptr;
        if (holder.area > 0)
            tree.LooseWithin(holder.box, loose);
        else
            loose.clear(); // a ring without area holds nothing
        // The loose rings of the same box that may lie inside it, by where they touch its side.
        const size_t fromTree = loose.size();
        if (same && holder.area > 0) {
            const BoxContacts::Span& reach = work->contacts[h].reach[same->side];
            for (auto it = same->loose.lower_bound(reach.low); it != same->loose.end() && it->first <= reach.high; ++it)
                if (MayHold(work->contacts[h], work->contacts[it->second]))
                    loose.push_back(it->second);
        }
        // Those only this ring of the box may hold, which are in no list.
        const size_t fromList = loose.size();
        for (; awaited != work->awaited.end() && awaited->first == h; ++awaited)
            if (holder.area > 0)
                loose.push_back(awaited->second);
        if (!loose.empty()) {
            work->edges.Index(rings.Ring(holder.ring), tolerance);
            tests += loose.size();
            for (size_t i = 0; i < loose.size(); ++i) {
                const RingEntry& held = entries[loose[i]];
                if (!LiesInside(rings.Ring(held.ring), work->edges))
                    continue;
                nests[held.ring].parent = static_cast<int>(holder.ring);
                if (i < fromTree) {
                    tree.SetLoose(held.leaf, false);
                    continue;
                }
                if (i >= fromList)
                    continue;
                const auto [first, last] = same->loose.equal_range(work->contacts[loose[i]].onSide[same->side].low);
                for (auto it = first; it != last; ++it)
                    if (it->second == loose[i]) {
                        same->loose.erase(it);
                        break;
                    }
            }
        }
        if (rings.Ring(holder.ring).empty())
            continue;
        if (!same) {
            tree.SetLoose(holder.leaf, true);
            continue;
        }
        if (work->searched[h] && work->holderOf[h] == kAnyRing)
            same->loose.emplace(work->contacts[h].onSide[same->side].low, h);
        else
            same->unheld.push_back(h);
        // The last ring of the box: those left loose now wait in the tree for larger rings.
        if (--same->remaining == 0) {
            for (const auto& [low, entry] : same->loose)
                tree.SetLoose(entries[entry].leaf, true);
            for (const size_t entry : same->unheld)
                if (nests[entries[entry].ring].parent < 0)
                    tree.SetLoose(entries[entry].leaf, true);
        }
    }
    // A parent comes after its rings: from the last down, its depth is known before theirs.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        RingNest& nest = nests[it->ring];
        if (nest.parent >= 0)
            nest.depth = nests[static_cast<size_t>(nest.parent)].depth + 1;
    }
    return nests;
}

std::vector<RingNest> NestRings(const RingSet& rings, double tolerance)
{
    return RingNesting().Nest(rings, tolerance);
}

} // namespace platform
