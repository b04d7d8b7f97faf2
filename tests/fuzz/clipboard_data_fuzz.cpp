// Clipboard drawing data as a paste reads it: any bytes are read or refused, and what a readable
// image brings joins the receiving block selected, which then still writes.
#include "commands/clipboard_image.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/engine_context.h"
#include "platform/core/message_box.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The refusals of unreadable images, answered at once.
class SilentMessageBoxes : public platform::MessageBoxes {
public:
    platform::MessageAnswer Show(const platform::MessageBoxRequest&) override { return platform::MessageAnswer::Ok; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentMessageBoxes boxes;
    platform::InstallService(&boxes);
    kx::ResetEngineContext();
    kx::KxDbDrawing drawing;
    drawing.InitDefaults();
    kx::KxDbBlock& target = *drawing.Views().FirstView()->Block();
    const kx::KxClipboardPaste pasted = kx::PasteClipboardImage(data, size, target, 0, nullptr);
    if (pasted.count > 0 && target.Selection().Count() != pasted.count)
        std::abort();
    if (pasted.count > 0 && !pasted.readable)
        std::abort();
    drawing.FixUpAfterLoad();
    drawing.SaveMem(nullptr, 0);
    platform::InstallService(static_cast<platform::MessageBoxes*>(nullptr));
    return 0;
}
