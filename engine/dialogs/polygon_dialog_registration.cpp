// POLYGON opens the "Draw Polygon" dialog through its registration.
#include "commands/polygon_dialog_hook.h"
#include "dialogs/polygon_dialog.h"

namespace kx {

namespace polygon_dialog_registration_detail {

const bool kPolygonDialogRegistered = [] {
    KxDialogSlot<KxPolygonDialog>::Register(PolygonDialog);
    return true;
}();

} // namespace polygon_dialog_registration_detail

} // namespace kx
