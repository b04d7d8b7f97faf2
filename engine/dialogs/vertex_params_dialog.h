#pragma once
// The vertex parameters dialog: the position, radius and clothoid lengths of a road plan's current
// vertex, applied through the plan so that its alignment is recomputed. A change the plan refuses is
// named in a message and leaves the vertex as it was.
namespace platform {
class Window;
}

namespace kx {

class KxDbRPlan;

inline constexpr char16_t kVertexParamsTemplate[] = u"124";
namespace vertex_params_id {
inline constexpr int Radius = 1037, Length1 = 1038, Length2 = 1039, X = 1040, Y = 1041, PositionGroup = 1042,
                     CurveGroup = 1043, RadiusLabel = 1044, Length2Label = 1045, Length1Label = 1046, XLabel = 1047,
                     YLabel = 1048;
}

// False without a current vertex, after Cancel or the close box, on a locked drawing (nothing is
// applied then), and when the plan refused a change.
bool VertexParamsDialog(platform::Window* parent, KxDbRPlan& plan);

} // namespace kx
