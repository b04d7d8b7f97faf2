/*
 * Checks a spatial index over terrain triangles against plain scans of the same triangles. One
 * test compares candidate lists with each triangle's own box test; the other compares SurfGetZ
 * answers before and after a section is made. A candidate list may hold extra triangles, but it
 * must be sorted and must not lack one whose box matches. The second test works on the surface in
 * the engine context, so it resets that context at both ends.
 */
#include "terrain/surface_index.h"

#include "foundation/engine_context.h"
#include "terrain/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using kx::CGePoint3;
using kx::SurfTriangle;

// Random overlapping triangles on a coarse lattice, so that points and rectangles often fall exactly
// on box sides, corners and cell borders.
std::vector<SurfTriangle> RandomTriangles(std::mt19937& random, int count)
{
    std::uniform_int_distribution<int> coordinate(0, 40);
    std::vector<SurfTriangle> triangles;
    while (int(triangles.size()) < count) {
        CGePoint3 p[3];
        for (CGePoint3& c : p)
            c = {coordinate(random) * 2.5, coordinate(random) * 2.5, double(coordinate(random))};
        // Three corners at one plan position are drawn again, because SurfAddTriangle refuses such
        // a triangle and the second test asserts that it takes each one.
        if (p[0].x == p[1].x && p[0].x == p[2].x && p[0].y == p[1].y && p[0].y == p[2].y)
            continue;
        triangles.emplace_back(p[0], p[1], p[2]);
    }
    return triangles;
}

TEST(SurfaceIndex, CandidatesHoldEveryTriangleTheWalkWouldMatch)
{
    std::mt19937 random(7);
    const std::vector<SurfTriangle> triangles = RandomTriangles(random, 400);
    kx::SurfaceIndex index;
    index.Build(triangles);
    // Times 2.5 this gives -10 to 110, while the triangles lie within 0 to 100, so some queries
    // start outside the surface. A size of 0 makes the rectangle a line or a point.
    std::uniform_int_distribution<int> coordinate(-4, 44);
    std::uniform_int_distribution<int> size(0, 5);
    std::vector<uint32_t> candidates;
    for (int trial = 0; trial < 2000; ++trial) {
        const double x1 = coordinate(random) * 2.5, y1 = coordinate(random) * 2.5;
        const double x2 = x1 + size(random) * 2.5, y2 = y1 + size(random) * 2.5;
        index.RectCandidates(x1, y1, x2, y2, candidates);
        ASSERT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
        for (uint32_t i = 0; i < triangles.size(); ++i) {
            if (triangles[i].BoxOverlaps(x1, y1, x2, y2)) {
                ASSERT_TRUE(std::binary_search(candidates.begin(), candidates.end(), i)) << trial << " " << i;
            }
        }
        index.PointCandidates(x1, y1, candidates);
        for (uint32_t i = 0; i < triangles.size(); ++i) {
            if (triangles[i].BoxHolds(x1, y1)) {
                ASSERT_TRUE(std::binary_search(candidates.begin(), candidates.end(), i)) << trial << " " << i;
            }
        }
    }
}

TEST(SurfaceIndex, HeightsAreTheSameBeforeAndAfterASectionBuildsTheIndex)
{
    kx::ResetEngineContext();
    std::mt19937 random(3);
    for (const SurfTriangle& t : RandomTriangles(random, 300))
        ASSERT_TRUE(kx::SurfAddTriangle(t.corner[0], t.corner[1], t.corner[2]));
    // Steps of 1.25 are half the lattice spacing, so queries fall both on lattice lines and midway
    // between them.
    std::uniform_int_distribution<int> coordinate(-8, 88);
    std::vector<CGePoint3> queries;
    for (int i = 0; i < 3000; ++i)
        queries.push_back({coordinate(random) * 1.25, coordinate(random) * 1.25, 0});
    std::vector<std::pair<double, CGePoint3>> walked;
    for (const CGePoint3& q : queries) {
        double z = 0;
        CGePoint3 corners[3];
        kx::SurfGetZ(q.x, q.y, z, corners);
        walked.emplace_back(z, corners[0]);
    }
    ASSERT_TRUE(kx::SurfInitialize(10, 2.0));
    ASSERT_TRUE(kx::SurfAddPlanVer(0, 0, 0));
    kx::SurfMakeSection();
    for (size_t i = 0; i < queries.size(); ++i) {
        double z = 0;
        CGePoint3 corners[3];
        kx::SurfGetZ(queries[i].x, queries[i].y, z, corners);
        // Exact equality is meant: the triangles overlap, so the same triangle has to answer both
        // times, not merely one nearby.
        ASSERT_EQ(z, walked[i].first) << i;
        ASSERT_EQ(corners[0].x, walked[i].second.x) << i;
        ASSERT_EQ(corners[0].y, walked[i].second.y) << i;
    }
    kx::ResetEngineContext();
}

} // namespace
