// The drawing window's one-step commands ECW and TIN open their file dialogs through this
// registration.
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "dialogs/raster_insert_dialogs.h"

namespace kx {

namespace raster_insert_registration_detail {

constexpr int kEcwCommand = 239;
constexpr int kTinCommand = 244;

const bool kRasterInsertRegistered = [] {
    RegisterOneStepAction(kEcwCommand, [](KxWindow& window, int) { InsertEcwDialog(window); });
    RegisterOneStepAction(kTinCommand, [](KxWindow& window, int) { InsertTinDialog(window); });
    return true;
}();

} // namespace raster_insert_registration_detail

} // namespace kx
