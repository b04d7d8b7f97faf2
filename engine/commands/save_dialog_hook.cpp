/*
 * Keeps one chooser function for the drawing's save name; registering replaces it, and until one
 * is registered asking returns false and leaves the name as it was.
 */
#include "commands/save_dialog_hook.h"

namespace kx {

namespace save_dialog_hook_detail {

KxDrawingSaveChooser& Chooser()
{
    static KxDrawingSaveChooser chooser = nullptr;
    return chooser;
}

} // namespace save_dialog_hook_detail

void RegisterDrawingSaveChooser(KxDrawingSaveChooser choose)
{
    save_dialog_hook_detail::Chooser() = choose;
}

bool AskDrawingSaveName(std::u16string& name, platform::Window* owner)
{
    KxDrawingSaveChooser choose = save_dialog_hook_detail::Chooser();
    return choose && choose(name, owner);
}

} // namespace kx
