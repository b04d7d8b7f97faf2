#pragma once
// The end of a vertex chain a drawing command grows (a polyline, multiline or spline), as the next
// segment sets out from it.
namespace kx {

class KxCommand;
class KxVertex;

// The view's last segment ends at the vertex in the direction the chain arrives there (along the
// arc or chord of the segment ending there; a single vertex leaves the direction as it was); the
// rubber band starts there and the window is redrawn.
void FollowChainEnd(KxCommand& command, const KxVertex& last);

} // namespace kx
