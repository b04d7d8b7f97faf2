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
    {105, drafting_page::Grid},       {107, drafting_page::Grid},       {108, drafting_page::Polar},
    {109, drafting_page::ObjectSnap}, {106, drafting_page::Remembered},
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
