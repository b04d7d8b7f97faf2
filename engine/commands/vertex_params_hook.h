#pragma once
// The drawing window edits a road-plan vertex in the vertex parameters dialog.
#include "commands/dialog_slot.h"

namespace platform {
class Window;
}

namespace kx {

class KxDbRPlan;

// Edits the plan's current vertex; true when confirmed and every change was applied.
struct KxVertexParamsDialog {
    using Fn = bool (*)(platform::Window* parent, KxDbRPlan& plan);
};

} // namespace kx
