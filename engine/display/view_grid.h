#pragma once
// The grid of a view, drawn over its display: one black pixel per node inside the visible window,
// and a cross of four more round each bold node. Below 20 pixels between nodes only the bold nodes
// are drawn, and none below 20 pixels between those, so that the cost stays bounded at any zoom.
namespace platform {
class Canvas;
}

namespace kx {

class KxViewState;

void DrawGrid(const KxViewState& view, platform::Canvas& dc);

} // namespace kx
