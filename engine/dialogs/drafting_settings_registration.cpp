// The drawing window's one-step commands SNAP, GRID, POLAR, OSNAP, DSET and DAID open the drafting
// settings through their registration, each on its page.
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "database/view.h"
#include "dialogs/drafting_settings_dialog.h"

namespace kx {

namespace drafting_settings_registration_detail {

struct PageOfCommand {
    int id;
    int page;
};
constexpr PageOfCommand kCommands[] = {
    {kCmdSnap, drafting_page::Grid},           {kCmdGridSettings, drafting_page::Grid},
    {kCmdPolarSettings, drafting_page::Polar}, {kCmdOsnap, drafting_page::ObjectSnap},
    {kCmdDset, drafting_page::Remembered},
};

int PageOf(int id)
{
    for (const PageOfCommand& command : kCommands)
        if (command.id == id)
            return command.page;
    return drafting_page::Remembered;
}

const bool kDraftingSettingsRegistered = [] {
    for (const PageOfCommand& command : kCommands)
        RegisterOneStepAction(command.id, [](KxWindow& window, int id) {
            if (KxDbView* view = window.View())
                DraftingSettingsDialog(window.Hwnd(), view->State(), PageOf(id));
        });
    return true;
}();

} // namespace drafting_settings_registration_detail

} // namespace kx
