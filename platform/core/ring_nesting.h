#pragma once
// How the rings of one region nest: which rings each lies inside. A ring can lie only inside rings
// whose box holds its box, so the boxes are searched through a packed tree first and the caller's
// exact test runs only on those candidates: about n log n for the many separate rings of real regions
// (islands, parcels) instead of testing every pair.
#include <cstddef>
#include <functional>
#include <vector>

namespace platform {

struct RingBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct RingNest {
    // The number of rings it lies inside: even for an outer ring, odd for a hole.
    int depth = 0;
    // The ring it lies directly inside (the deepest of those holding it), -1 for none.
    int parent = -1;
};

// `inside(i, j)` answers whether ring i lies inside ring j; it is asked only when j's box holds i's.
std::vector<RingNest> NestRings(const std::vector<RingBox>& boxes, const std::function<bool(size_t, size_t)>& inside);

} // namespace platform
