#include "platform/core/ring_nesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numeric>
#include <random>
#include <tuple>
#include <vector>

namespace ring_nesting_test {

using platform::RingPoint;
using Ring = std::vector<RingPoint>;

Ring Square(double x, double y, double size)
{
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

platform::RingSet SetOf(const std::vector<Ring>& rings)
{
    platform::RingSet set;
    for (const Ring& ring : rings) {
        set.points.insert(set.points.end(), ring.begin(), ring.end());
        set.EndRing();
    }
    return set;
}

std::vector<platform::RingNest> Nest(const std::vector<Ring>& rings)
{
    return platform::NestRings(SetOf(rings), 0);
}

// A wavy ring of many vertices about the origin, between radii 90 and 110.
Ring Wavy(int vertices)
{
    Ring ring;
    for (int k = 0; k < vertices; ++k) {
        const double a = 2 * 3.141592653589793 * k / vertices;
        const double r = 100 + 10 * std::sin(7 * a);
        ring.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return ring;
}

// An outer ring holding a hole that holds an island, a second hole touching the outer ring, and a
// ring apart: depths and direct parents, whatever the order and the turn of the rings.
TEST(RingNesting, EachRingKnowsItsDepthAndTheRingDirectlyHoldingIt)
{
    const Ring touching = {{0, 1}, {1.5, 1}, {1.5, 1.5}, {0, 1.5}};
    const std::vector<Ring> rings = {Square(20, 0, 10), Square(0, 0, 10), Square(2, 2, 6), Square(4, 4, 2), touching};
    const int depths[] = {0, 0, 1, 2, 1};
    const int parents[] = {-1, -1, 1, 2, 1};
    for (const bool reversed : {false, true}) {
        std::vector<Ring> turned = rings;
        if (reversed)
            for (Ring& ring : turned)
                std::reverse(ring.begin(), ring.end());
        const auto nests = Nest(turned);
        for (size_t i = 0; i < rings.size(); ++i) {
            EXPECT_EQ(nests[i].depth, depths[i]) << i << " " << reversed;
            EXPECT_EQ(nests[i].parent, parents[i]) << i << " " << reversed;
        }
    }
}

// A ring that only overlaps another stays an outer ring, even when its box lies in the other's and
// its first vertex inside it; so do equal rings, and rings of one or two vertices hold nothing.
TEST(RingNesting, OverlappingEqualAndFlatRingsStayOuter)
{
    const Ring u = {{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 3}, {3, 3}, {3, 10}, {0, 10}};
    const Ring acrossTheGap = {{1, 5}, {5, 5}, {5, 8}, {1, 8}};
    const Ring inTheArm = {{1, 5}, {2, 5}, {2, 8}, {1, 8}};
    const std::vector<Ring> rings = {u,         acrossTheGap,      inTheArm, Square(20, 0, 5), Square(20, 0, 5),
                                     {{21, 1}}, {{21, 1}, {22, 2}}};
    const auto nests = Nest(rings);
    const int depths[] = {0, 0, 1, 0, 0, 1, 1};
    for (size_t i = 0; i < rings.size(); ++i)
        EXPECT_EQ(nests[i].depth, depths[i]) << i;
    EXPECT_EQ(nests[2].parent, 0);
    EXPECT_GE(nests[5].parent, 3);
}

// Many rings, nested deep, side by side in a grid inside one, or all on one point: each finds the
// ring directly holding it.
TEST(RingNesting, DeepNestsGridsAndCoincidentRingsNestAsTheyLie)
{
    std::vector<Ring> nested;
    for (int i = 0; i < 3000; ++i)
        nested.push_back(Square(i, i, 2 * (3000 - i)));
    const auto deep = Nest(nested);
    for (size_t i = 0; i < nested.size(); ++i) {
        ASSERT_EQ(deep[i].depth, static_cast<int>(i)) << i;
        ASSERT_EQ(deep[i].parent, static_cast<int>(i) - 1) << i;
    }

    std::vector<Ring> grid = {Square(-1, -1, 1e4)};
    for (int i = 0; i < 10000; ++i)
        grid.push_back(Square((i % 100) * 10.0, (i / 100) * 10.0, 5));
    grid.push_back(std::vector<RingPoint>(5000, RingPoint{3, 3}));
    const auto cells = Nest(grid);
    for (size_t i = 1; i < grid.size() - 1; ++i)
        ASSERT_EQ(cells[i].parent, 0) << i;
    EXPECT_EQ(cells.back().parent, 1);
    EXPECT_EQ(cells.back().depth, 2);

    const std::vector<Ring> points(1000, Ring{{1, 1}});
    for (const platform::RingNest& nest : Nest(points))
        ASSERT_EQ(nest.parent, -1);
}

// Rings sharing one box without lying inside one another (a fan of triangles from a corner of a
// square, turning either way) nest in a search each, not a test for each pair: 16,000 took 5.7
// seconds. A larger square holds them all, and a triangle notched inwards lies inside its own.
TEST(RingNesting, RingsFannedInOneBoxNestAtOnceAsTheyLie)
{
    constexpr int kFan = 16000;
    std::vector<Ring> rings = {Square(-1, -1, 3)};
    for (int i = 1; i <= kFan; ++i) {
        const double a = double(i) / (kFan + 1);
        rings.push_back({{0, 0}, {1, a}, {a, 1}});
        if (i % 2)
            std::reverse(rings.back().begin(), rings.back().end());
    }
    const double a = double(kFan / 2) / (kFan + 1);
    rings.push_back({{0, 0}, {1, a}, {(1 + a) / 3, (1 + a) / 3}, {a, 1}});
    const std::clock_t start = std::clock();
    const auto nests = Nest(rings);
    EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 1.0);
    EXPECT_EQ(nests[0].parent, -1);
    for (int i = 1; i <= kFan; ++i) {
        ASSERT_EQ(nests[i].parent, 0) << i;
        ASSERT_EQ(nests[i].depth, 1) << i;
    }
    EXPECT_EQ(nests.back().parent, kFan / 2);
    EXPECT_EQ(nests.back().depth, 2);
}

// Rings of one box all touching its sides at the same points, none inside another, turning either way
// (32,000 took 44 seconds to nest): each is tested against a few rings, not against every other. A
// larger square holds them all, and a diamond notched inwards lies inside the first of them. So with
// rings each having a vertex outside all the others.
TEST(RingNesting, RingsOfOneBoxTouchingItsSidesAlikeAreNotTestedPairByPair)
{
    constexpr int kDiamonds = 4000;
    const Ring diamond = {{50, 0}, {100, 50}, {50, 100}, {0, 50}};
    std::vector<Ring> rings = {Square(-1, -1, 102)};
    for (int i = 0; i < kDiamonds; ++i)
        rings.push_back(i % 2 ? diamond : Ring(diamond.rbegin(), diamond.rend()));
    rings.push_back({{50, 0}, {100, 50}, {50, 100}, {0, 50}, {30, 30}});
    platform::RingNesting nesting;
    const std::vector<platform::RingNest>& nests = nesting.Nest(SetOf(rings), 0);
    EXPECT_LT(nesting.Tests(), 4 * rings.size());
    EXPECT_EQ(nests[0].parent, -1);
    for (int i = 1; i <= kDiamonds; ++i) {
        ASSERT_EQ(nests[i].parent, 0) << i;
        ASSERT_EQ(nests[i].depth, 1) << i;
    }
    EXPECT_EQ(nests.back().parent, 1);
    EXPECT_EQ(nests.back().depth, 2);

    // Each with a narrow spike out of its lower right side, at its own place, whose tip lies outside
    // all the others: 8,002,000 tests.
    std::vector<Ring> spiked = {Square(-1, -1, 102)};
    const auto along = [](double t) { return RingPoint{50 + 50 * t, 50 * t}; };
    for (int i = 0; i < kDiamonds; ++i) {
        const double from = 0.05 + 0.9 * i / kDiamonds, to = from + 0.45 / kDiamonds;
        const RingPoint middle = along((from + to) / 2);
        spiked.push_back(
            {{50, 0}, along(from), {middle.x + 0.01, middle.y - 0.01}, along(to), {100, 50}, {50, 100}, {0, 50}});
        if (i % 2)
            std::reverse(spiked.back().begin(), spiked.back().end());
    }
    const std::vector<platform::RingNest>& spikedNests = nesting.Nest(SetOf(spiked), 0);
    EXPECT_LT(nesting.Tests(), 4 * spiked.size());
    for (int i = 1; i <= kDiamonds; ++i) {
        ASSERT_EQ(spikedNests[i].parent, 0) << i;
        ASSERT_EQ(spikedNests[i].depth, 1) << i;
    }

    // One more ring of the box, filling its lower right corner, holds them all: every tip lies inside
    // it, so no tip lies outside all the others (8,002,001 tests), but it alone reaches each from the
    // right.
    spiked.push_back({{50, 0}, {100, 0}, {100, 50}, {50, 100}, {0, 50}});
    const std::vector<platform::RingNest>& coveredNests = nesting.Nest(SetOf(spiked), 0);
    EXPECT_LT(nesting.Tests(), 4 * spiked.size());
    EXPECT_EQ(coveredNests.back().parent, 0);
    for (int i = 1; i <= kDiamonds; ++i) {
        ASSERT_EQ(coveredNests[i].parent, kDiamonds + 1) << i;
        ASSERT_EQ(coveredNests[i].depth, 2) << i;
    }
}

double BoxArea(const Ring& ring)
{
    const auto [left, right] =
        std::minmax_element(ring.begin(), ring.end(), [](auto& a, auto& b) { return a.x < b.x; });
    const auto [low, high] = std::minmax_element(ring.begin(), ring.end(), [](auto& a, auto& b) { return a.y < b.y; });
    return (right->x - left->x) * (high->y - low->y);
}

double Area(const Ring& ring)
{
    double sum = 0;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
    return std::fabs(sum) / 2;
}

// The nest as testing every pair gives it: each ring lies directly inside the first ring holding it
// of those larger (by box, then by area).
std::vector<platform::RingNest> PairByPair(const std::vector<Ring>& rings, double tolerance)
{
    std::vector<size_t> order(rings.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::make_tuple(BoxArea(rings[a]), Area(rings[a]), a) <
            std::make_tuple(BoxArea(rings[b]), Area(rings[b]), b);
    });
    std::vector<platform::RingNest> nests(rings.size());
    platform::RingEdgeIndex holder;
    for (size_t k = 0; k < order.size(); ++k)
        for (size_t h = k + 1; h < order.size() && nests[order[k]].parent < 0; ++h) {
            holder.Index(rings[order[h]], tolerance);
            bool outside = false, strictly = false;
            size_t near = 0;
            for (const RingPoint& p : rings[order[k]]) {
                const platform::RingSide side = holder.Side(p, near);
                outside = outside || side == platform::RingSide::outside;
                strictly = strictly || side == platform::RingSide::inside;
            }
            if (!outside && strictly && Area(rings[order[h]]) > 0)
                nests[order[k]].parent = static_cast<int>(order[h]);
        }
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (nests[*it].parent >= 0)
            nests[*it].depth = nests[static_cast<size_t>(nests[*it].parent)].depth + 1;
    return nests;
}

// Diamonds of one box with bumps in and out at a few places of their sides, so that many touch, lie
// inside another, overlap or are equal, turning either way: nested as testing every pair nests them,
// on the outline exactly and within a tolerance.
TEST(RingNesting, RingsOfOneBoxNestAsTestingEveryPairWould)
{
    const RingPoint corners[] = {{50, 0}, {100, 50}, {50, 100}, {0, 50}};
    std::mt19937 random(110);
    std::vector<Ring> rings;
    for (int r = 0; r < 300; ++r) {
        if (r > 0 && random() % 8 == 0) {
            rings.push_back(rings[random() % rings.size()]);
            continue;
        }
        Ring ring;
        for (int side = 0; side < 4; ++side) {
            const RingPoint from = corners[side], to = corners[(side + 1) % 4];
            const auto along = [&](double t) {
                return RingPoint{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
            };
            ring.push_back(from);
            for (const double t : {0.15, 0.3, 0.45, 0.6, 0.75, 0.9}) {
                if (random() % 4)
                    continue;
                // Out of the diamond for a positive depth; some a little farther, within the tolerance.
                const double depth = std::vector<double>{-6, -3, 3, 6}[random() % 4] + (random() % 4 ? 0 : 5e-8);
                const double width = std::vector<double>{0.02, 0.04, 0.06}[random() % 3];
                const RingPoint tip = along(t);
                ring.push_back(along(t - width));
                ring.push_back({tip.x + depth * (to.y - from.y) / 50, tip.y - depth * (to.x - from.x) / 50});
                ring.push_back(along(t + width));
            }
        }
        if (random() % 2)
            std::reverse(ring.begin(), ring.end());
        rings.push_back(ring);
    }
    // Stars about the middle of the box, their points at the same bearings and at a few distances; most
    // of them the last one with a few points moved, out more often than in.
    std::vector<double> reach(16);
    for (int r = 0; r < 300; ++r) {
        for (size_t k = 0; k < reach.size(); ++k)
            if (k % 4 == 0)
                reach[k] = 50;
            else if (r % 4 == 0)
                reach[k] = std::vector<double>{20, 30, 40, 30 + (random() % 100) / 10.0}[random() % 4];
            else if (random() % 6 == 0)
                reach[k] = std::min(49.0, reach[k] + (random() % 3 ? 2.5 : -2.5));
        Ring ring;
        for (size_t k = 0; k < reach.size(); ++k) {
            const double a = 3.141592653589793 * static_cast<double>(k) / 8;
            ring.push_back({50 + reach[k] * std::cos(a), 50 + reach[k] * std::sin(a)});
        }
        if (random() % 2)
            std::reverse(ring.begin(), ring.end());
        rings.push_back(ring);
    }
    // All of them in one region, and fewer at a time, where a ring is held by fewer others.
    std::vector<std::vector<Ring>> regions = {rings};
    for (size_t first = 0, count = 64; first + count <= rings.size(); first += count, count = 64 + random() % 16)
        regions.emplace_back(rings.begin() + static_cast<std::ptrdiff_t>(first),
                             rings.begin() + static_cast<std::ptrdiff_t>(first + count));
    // Diamonds with spikes out of their lower right side, at a few places and depths, under rings
    // filling that corner, some of them cut back so that a few tips stick out of them: a tip is often
    // reached from the right by one ring only.
    std::vector<Ring> spiked;
    const auto along = [](double t) { return RingPoint{50 + 50 * t, 50 * t}; };
    for (int r = 0; r < 160; ++r) {
        Ring ring = {{50, 0}};
        for (int place = 0; place < 8; ++place) {
            if (random() % 3)
                continue;
            const double from = 0.05 + 0.1 * place + (random() % 2) * 0.03, to = from + 0.03;
            const RingPoint middle = along((from + to) / 2);
            const double depth = std::vector<double>{-2, 1, 2, 4, 10}[random() % 5] + (random() % 4 ? 0 : 5e-8);
            ring.push_back(along(from));
            ring.push_back({middle.x + depth, middle.y - depth});
            ring.push_back(along(to));
        }
        for (const RingPoint& p : {RingPoint{100, 50}, RingPoint{50, 100}, RingPoint{0, 50}})
            ring.push_back(p);
        if (r % 16 == 0) {
            // Filling the corner, cut back along a line at a few places.
            ring = {{50, 0}, {100, 0}, {100, 50}, {50, 100}, {0, 50}};
            if (random() % 2)
                ring.insert(ring.begin() + 2, {{100 - 2.0 * (random() % 20), 2.0 * (random() % 20)}});
        } else if (r % 16 == 1) {
            ring = spiked[random() % spiked.size()];
        }
        if (random() % 2)
            std::reverse(ring.begin(), ring.end());
        spiked.push_back(ring);
    }
    // Rings of one U outline, with spikes into its notch from either wall, or back into the walls; some
    // fill the notch to a few heights.
    std::vector<Ring> notched;
    for (int r = 0; r < 160; ++r) {
        Ring ring = {{0, 0}, {100, 0}, {100, 100}, {60, 100}};
        const auto spikes = [&](double wall, double inward) {
            for (int place = 9; place >= 1; --place) {
                if (random() % 3)
                    continue;
                const double y = 40 + 6 * place * (inward > 0 ? 1 : -1) + (inward > 0 ? 0 : 60);
                const double depth = std::vector<double>{-3, 2, 5, 10, 20}[random() % 5];
                // Down the wall on the right of the notch, up the one on its left.
                ring.push_back({wall, y + inward});
                ring.push_back({wall - inward * depth, y});
                ring.push_back({wall, y - inward});
            }
        };
        spikes(60, 1);
        ring.push_back({60, 40});
        if (r % 12 == 0)
            ring.push_back({50, 40 + 10.0 * (random() % 7)});
        ring.push_back({40, 40});
        spikes(40, -1);
        ring.push_back({40, 100});
        ring.push_back({0, 100});
        if (random() % 2)
            std::reverse(ring.begin(), ring.end());
        notched.push_back(ring);
    }
    regions.push_back(spiked);
    regions.push_back(notched);
    for (const double tolerance : {0.0, 1e-7}) {
        size_t held = 0;
        for (size_t r = 0; r < regions.size(); ++r) {
            const std::vector<platform::RingNest> expected = PairByPair(regions[r], tolerance);
            const std::vector<platform::RingNest> nests = platform::NestRings(SetOf(regions[r]), tolerance);
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(nests[i].parent, expected[i].parent) << r << " " << i << " " << tolerance;
                ASSERT_EQ(nests[i].depth, expected[i].depth) << r << " " << i << " " << tolerance;
                held += r > 0 && expected[i].parent >= 0;
            }
        }
        EXPECT_GT(held, 50u);
    }
}

// Rings laid along another's outline, from another vertex and the other way round: one vertex
// moved in makes a hole, one moved out makes the ring holding the first. Rings of that many
// vertices, on both sides of the axes, have their edges sorted digit by digit.
TEST(RingNesting, RingsAlongAnotherOutlineNestByTheirOneVertexOffIt)
{
    const Ring wavy = Wavy(5000);
    Ring in(wavy.rbegin(), wavy.rend());
    std::rotate(in.begin(), in.begin() + 100, in.end());
    in[50] = {in[50].x / 2, in[50].y / 2};
    Ring out = wavy;
    std::rotate(out.begin(), out.begin() + 250, out.end());
    out[30] = {out[30].x * 1.5, out[30].y * 1.5};
    const auto nests = Nest({in, wavy, out});
    const int depths[] = {2, 1, 0};
    const int parents[] = {1, 2, -1};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(nests[i].depth, depths[i]) << i;
        EXPECT_EQ(nests[i].parent, parents[i]) << i;
    }
}

// One nesting kept from region to region, larger and smaller in turn, answers each as a fresh one.
TEST(RingNesting, OneNestingServesRegionAfterRegionAsAFreshOne)
{
    std::vector<Ring> nested, grid = {Square(-1, -1, 100)}, points(300, Ring{{1, 1}});
    for (int i = 0; i < 200; ++i)
        nested.push_back(Square(i, i, 2 * (200 - i)));
    for (int i = 0; i < 100; ++i)
        grid.push_back(Square((i % 10) * 9.0, (i / 10) * 9.0, 5));
    grid.push_back({{2, 2}, {3, 2}, {3, 3}});
    const Ring wavy = Wavy(400);
    const std::vector<std::vector<Ring>> regions = {nested, grid, {wavy, wavy}, points, nested, {Square(0, 0, 1)},
                                                    grid};
    platform::RingNesting nesting;
    for (size_t r = 0; r < regions.size(); ++r) {
        const std::vector<platform::RingNest> fresh = Nest(regions[r]);
        const std::vector<platform::RingNest>& kept = nesting.Nest(SetOf(regions[r]), 0);
        ASSERT_EQ(kept.size(), fresh.size()) << r;
        for (size_t i = 0; i < fresh.size(); ++i) {
            ASSERT_EQ(kept[i].parent, fresh[i].parent) << r << " " << i;
            ASSERT_EQ(kept[i].depth, fresh[i].depth) << r << " " << i;
        }
    }
    EXPECT_EQ(nesting.Nest(SetOf(grid), 0).back().depth, 2);
}

} // namespace ring_nesting_test
