// The IMAGE command opens the "Image Manager" through its registration.
#include "commands/image_dialog_hooks.h"
#include "dialogs/images_dialog.h"

namespace kx {

namespace images_dialog_registration_detail {

bool RunImageManager(platform::Window* parent, KxDbDrawing& drawing, int& result)
{
    result = ImagesDialog(parent, drawing);
    return true;
}

const bool kImagesDialogRegistered = [] {
    KxDialogSlot<KxImagesDialog>::Register(RunImageManager);
    return true;
}();

} // namespace images_dialog_registration_detail

} // namespace kx
