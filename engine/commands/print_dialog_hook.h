#pragma once
// PRINT asks how to print the view in the print dialog, and RASTERIZE how to export it in the raster
// export dialog.
#include "commands/dialog_slot.h"

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;
class KxDbView;
struct KxRasterSettings;

// What the print dialog asks for next.
enum KxPrintAnswer : int { kPrintCancelled = 0, kPrintNow = 1, kPrintPickWindow = 2, kPrintPreview = 3 };
// What the raster export dialog asks for next; anything else is cancelled.
enum KxRasterAnswer : int { kRasterExport = 1, kRasterPickRegion = 2 };

// Edits the view's print settings in place, whatever the answer; false when cancelled.
struct KxPrintDialog {
    using Fn = bool (*)(KxDbDrawing& drawing, KxDbView& view, platform::Window* parent, int& answer);
};

// Edits the raster settings in place, whatever the answer; false when cancelled.
struct KxRasterExportDialog {
    using Fn = bool (*)(KxDbDrawing& drawing, KxDbView& view, KxRasterSettings& settings, platform::Window* parent,
                        int& answer);
};

} // namespace kx
