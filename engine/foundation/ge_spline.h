#pragma once
// The natural cubic spline through the vertices of a chain (the smooth fit of polylines).
#include "foundation/ge_vertex_list.h"

namespace kx {

// Replaces `out` by the open chain through every vertex of `in`: x and y are natural cubic splines of
// the chord length, each span sampled in `steps` equal parts (1 + (vertices − 1)·steps points). With
// steps ≤ 1 the vertices are copied; a chain of fewer than two vertices is copied as it is.
void SplineThroughVertices(CGeVertexList& out, const CGeVertexList& in, int steps);

} // namespace kx
