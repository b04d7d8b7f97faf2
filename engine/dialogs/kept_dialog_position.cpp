/*
 * Reopens a dialog where it was left: Place positions it once and passes the result through Track,
 * which then records each later Move.
 */
#include "dialogs/kept_dialog_position.h"

#include "dialogs/dialog_conventions.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace kx {

void KeptDialogPosition::Place(platform::Window* dialog)
{
    if (kept_.left < 0 || kept_.top < 0) {
        CentreDialogOnScreen(dialog);
    } else {
        const platform::Rect window = platform::GetWindowRect(dialog);
        platform::MoveWindow(dialog, kept_.left, kept_.top, window.Width(), window.Height());
    }
    // Must be set before the call below, since Track ignores every message until then.
    placed_ = true;
    Track(dialog, platform::Message::Move);
}

void KeptDialogPosition::Track(platform::Window* dialog, std::uint32_t message)
{
    if (!placed_ || message != platform::Message::Move)
        return;
    const platform::Rect at = platform::GetWindowRect(dialog);
    kept_ = {at.left, at.top};
}

} // namespace kx
