/*
 * Keeps one editor function and calls it to edit a road plan; a later registration replaces the
 * earlier one.
 */
#include "commands/vertex_params_hook.h"

namespace kx {

namespace vertex_params_hook_detail {

KxVertexParamsEditor& Registered()
{
    static KxVertexParamsEditor editor = nullptr;
    return editor;
}

} // namespace vertex_params_hook_detail

void RegisterVertexParamsDialog(KxVertexParamsEditor editor)
{
    vertex_params_hook_detail::Registered() = editor;
}

bool AskVertexParams(platform::Window* parent, KxDbRPlan& plan)
{
    KxVertexParamsEditor edit = vertex_params_hook_detail::Registered();
    // Without a registered editor the answer is false, the same as for an unconfirmed edit.
    return edit && edit(parent, plan);
}

} // namespace kx
