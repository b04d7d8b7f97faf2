/*
 * Asks a question with four possible answers in a modal dialog and returns the answer as a control
 * id. YesNoAllDialog registers the template, and its handler fills in the texts at initialisation
 * and ends the dialog with the id of the button pressed.
 */
#include "dialogs/yes_no_all_dialog.h"

#include "dialogs/dialog_conventions.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace kx {

namespace yes_no_all_dialog_detail {

namespace id = yes_no_all_id;

// The message is left empty here because the handler supplies it for each call. Must run before
// DialogBox, which finds the layout by name.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.width = 240;
    t.height = 70;
    t.controls = {
        {control_class::Static, u"", id::Message, 7, 7, 226, 30, 0},
        {control_class::Button, u"Yes", id::Yes, 7, 48, 52, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Yes to All", id::YesToAll, 64, 48, 52, 14, style::TabStop},
        {control_class::Button, u"No", id::No, 124, 48, 52, 14, style::TabStop},
        {control_class::Button, u"No to All", id::NoToAll, 181, 48, 52, 14, style::TabStop},
    };
    RegisterDialogTemplate(kYesNoAllTemplate, t);
}

} // namespace yes_no_all_dialog_detail

int YesNoAllDialog(platform::Window* owner, const std::u16string& title, const std::u16string& message,
                   const platform::Rect& centreOn)
{
    using namespace yes_no_all_dialog_detail;
    RegisterTemplate();
    // The value given to EndDialog comes back as the result, so pressing No yields 904.
    return int(platform::DialogBox(
        kYesNoAllTemplate, owner,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            if (kind == platform::Message::InitDialog) {
                CentreDialog(dialog, centreOn);
                SetDialogIcons(dialog);
                platform::SetWindowText(dialog, title);
                platform::SetDialogItemText(dialog, id::Message, message);
                SetDialogItemTexts(dialog,
                                   {{id::Yes, u"DG_YES"},
                                    {id::YesToAll, u"DG_YESTOALL"},
                                    {id::No, u"DG_NO"},
                                    {id::NoToAll, u"DG_NOTOALL"}});
                return 0;
            }
            if (kind != platform::Message::Command)
                return 0;
            const int button = platform::CommandId(w);
            // Other commands leave the dialog open. Cancel has no button here and is turned into
            // Closed, which lets the caller tell a dismissal from a No.
            if (button == id::Yes || button == id::YesToAll || button == id::No || button == id::NoToAll)
                platform::EndDialog(dialog, button);
            else if (button == platform::kIdCancel)
                platform::EndDialog(dialog, id::Closed);
            return 1;
        }));
}

} // namespace kx
