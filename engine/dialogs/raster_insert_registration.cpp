// The drawing window's one-step commands ECW and TIN open their file dialogs through this
// registration.
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "dialogs/raster_insert_dialogs.h"

namespace kx {

namespace raster_insert_registration_detail {

const bool kRasterInsertRegistered = [] {
    RegisterOneStepAction(kCmdEcw, [](KxWindow& window, int) { InsertEcwDialog(window); });
    RegisterOneStepAction(kCmdTin, [](KxWindow& window, int) { InsertTinDialog(window); });
    return true;
}();

} // namespace raster_insert_registration_detail

} // namespace kx
