#pragma once
// IMAGE picks the image in the "Image Manager" and sets its placement in the "Insert Image" dialog.
#include "commands/dialog_slot.h"

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;
struct KxImageInsertParams;

// True once the manager has run; result is 17 when the image table's active image is to be
// inserted.
struct KxImagesDialog {
    using Fn = bool (*)(platform::Window* parent, KxDbDrawing& drawing, int& result);
};

// True when the parameters were confirmed.
struct KxInsertImageDialog {
    using Fn = bool (*)(KxDbDrawing* drawing, platform::Window* parent, KxImageInsertParams& params);
};

} // namespace kx
