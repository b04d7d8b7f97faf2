#pragma once
// The drawing window edits a road-plan vertex in the vertex parameters dialog, which lives with the
// dialogs above this folder; it registers itself as the engine loads.
namespace platform {
class Window;
}

namespace kx {

class KxDbRPlan;

// Edits the plan's current vertex; true when confirmed and every change was applied.
using KxVertexParamsEditor = bool (*)(platform::Window* parent, KxDbRPlan& plan);

// A later registration replaces an earlier one; null removes it.
void RegisterVertexParamsDialog(KxVertexParamsEditor editor);
// The registered dialog's answer; false when none is registered.
bool AskVertexParams(platform::Window* parent, KxDbRPlan& plan);

} // namespace kx
