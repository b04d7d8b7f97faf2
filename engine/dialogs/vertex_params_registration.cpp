// The drawing window opens the vertex parameters dialog through its registration.
#include "commands/vertex_params_hook.h"
#include "dialogs/vertex_params_dialog.h"

namespace kx {

namespace vertex_params_registration_detail {

const bool kVertexParamsRegistered = [] {
    KxDialogSlot<KxVertexParamsDialog>::Register(VertexParamsDialog);
    return true;
}();

} // namespace vertex_params_registration_detail

} // namespace kx
