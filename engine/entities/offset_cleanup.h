#pragma once
// The raw parallel of a polyline joins its offset segments wherever they meet: where the polyline is
// narrower than twice the distance, or touches itself, parts of it turn inside out and cross the
// rest. A true offset keeps only the pieces that lie the distance away from the polyline, chained
// again where they meet.
#include <vector>

namespace kx {

class KxDbPolyline;

// Rebuilds `raw`, the parallel of `source` by `distance` in the same block, from its pieces no nearer
// to the source than the distance: the first chain stays in `raw`, every further one becomes a new
// polyline of the block with raw's properties, listed in `more`. A closed source keeps closed chains
// only. False when no piece is left (raw is then left as it was).
bool KeepTrueOffset(const KxDbPolyline& source, KxDbPolyline& raw, double distance, std::vector<KxDbPolyline*>& more);

} // namespace kx
