#include "platform/core/ring_nesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace ring_nesting_test {

using platform::RingBox;

// Boxes stand for their rings here: a ring lies inside another when its box does.
bool BoxInside(const std::vector<RingBox>& boxes, size_t i, size_t j)
{
    return boxes[j].minX <= boxes[i].minX && boxes[j].minY <= boxes[i].minY && boxes[j].maxX >= boxes[i].maxX &&
        boxes[j].maxY >= boxes[i].maxY;
}

// An outer ring holding a hole that holds an island, and a ring apart: depths and direct parents.
TEST(RingNesting, EachRingKnowsItsDepthAndTheRingDirectlyHoldingIt)
{
    const std::vector<RingBox> boxes = {
        {20, 0, 30, 10}, // apart
        {0, 0, 10, 10},  // outer
        {2, 2, 8, 8},    // hole
        {4, 4, 6, 6},    // island in the hole
        {1, 1, 1.5, 1.5} // second hole of the outer ring
    };
    const auto nests = platform::NestRings(boxes, [&](size_t i, size_t j) { return BoxInside(boxes, i, j); });
    const int depths[] = {0, 0, 1, 2, 1};
    const int parents[] = {-1, -1, 1, 2, 1};
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(nests[i].depth, depths[i]) << i;
        EXPECT_EQ(nests[i].parent, parents[i]) << i;
    }
}

// A region of many separate rings, in a row and in a grid, inside one: the exact test runs only where
// a box holds the other (once per ring here), and the ring holding them all is found for each.
TEST(RingNesting, OnlyRingsWhoseBoxHoldsAnothersAreTested)
{
    for (const bool grid : {false, true}) {
        std::vector<RingBox> boxes = {{-1, -1, 1e6, 1e6}};
        for (int i = 0; i < 10000; ++i) {
            const double x = grid ? (i % 100) * 10.0 : i * 10.0, y = grid ? (i / 100) * 10.0 : 0;
            boxes.push_back({x, y, x + 5, y + 5});
        }
        size_t asked = 0;
        const auto nests = platform::NestRings(boxes, [&](size_t i, size_t j) {
            ++asked;
            return BoxInside(boxes, i, j);
        });
        EXPECT_EQ(asked, boxes.size() - 1) << grid;
        for (size_t i = 1; i < boxes.size(); ++i)
            ASSERT_EQ(nests[i].parent, 0) << i;
    }
}

} // namespace ring_nesting_test
