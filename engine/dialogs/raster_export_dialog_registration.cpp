// RASTERIZE opens the raster export dialog through its registration.
#include "commands/print_dialog_hook.h"
#include "dialogs/raster_export_dialog.h"

namespace kx {

namespace raster_export_dialog_registration_detail {

const bool kRasterExportDialogRegistered = [] {
    KxDialogSlot<KxRasterExportDialog>::Register(RasterExportDialog);
    return true;
}();

} // namespace raster_export_dialog_registration_detail

} // namespace kx
