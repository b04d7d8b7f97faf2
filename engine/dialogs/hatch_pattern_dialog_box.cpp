/*
 * Runs a hatch pattern dialog from the parts its caller fills in, answering each window message
 * through one handler. The handler borrows the caller's box by reference, so the box, its preview
 * and its guard must stay alive until the dialog has closed. Messages it has no use for are
 * answered with 0, while a command is always answered with 1.
 */
#include "dialogs/hatch_pattern_dialog_box.h"

#include "dialogs/dialog_conventions.h"
#include "dialogs/hatch_pattern_preview.h"
#include "foundation/host_events.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

namespace kx {

namespace hatch_pattern_dialog_box_detail {

constexpr int kHelpItem = 9;
constexpr int kHelpTopic = 34;

} // namespace hatch_pattern_dialog_box_detail

std::intptr_t RunHatchPatternDialog(platform::Window* parent, const HatchPatternDialogBox& box)
{
    using namespace hatch_pattern_dialog_box_detail;
    return platform::DialogBox(
        box.templateName, parent,
        [&box](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
            if (kind == platform::Message::InitDialog) {
                box.init(dialog);
                return 0;
            }
            if (kind == platform::Message::DrawItem && int(w) == box.previewItem) {
                box.preview.Paint(*reinterpret_cast<const platform::DrawItemInfo*>(l));
                return 1;
            }
            if (kind != platform::Message::Command)
                return 0;
            const int item = platform::CommandId(w);
            // The guard is tested first: while it is set, a command is swallowed before the
            // caller's handler, Cancel or Help can see it. Otherwise the caller's handler goes
            // first, and answering true there keeps Cancel and Help from acting.
            if (box.guard.IsSet() || box.command(dialog, item, platform::CommandCode(w)))
                return 1;
            if (item == platform::kIdCancel)
                platform::EndDialog(dialog, platform::kIdCancel);
            else if (item == kHelpItem)
                FireHostEvent<HostEvent::Help>(static_cast<void*>(box.drawing), kHelpTopic);
            return 1;
        });
}

} // namespace kx
