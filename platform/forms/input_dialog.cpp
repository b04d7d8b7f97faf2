#include "platform/forms/input_dialog.h"

#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

namespace platform::forms {

int InputDialog::Run(Window* owner)
{
    DialogTemplate t;
    t.caption = title;
    t.width = 220;
    t.height = 76;
    t.style = dialog_style::Center;
    t.controls.push_back({control_class::Static, content, kInputDialogContentId, 8, 8, 204, 18, 0});
    t.controls.push_back(
        {control_class::Edit, text, kInputDialogEditId, 8, 30, 204, 12, style::TabStop | style::Border});
    t.controls.push_back(
        {control_class::Button, u"OK", kIdOk, 100, 54, 50, 14, style::TabStop | button_style::DefPushButton});
    t.controls.push_back({control_class::Button, u"Annuler", kIdCancel, 160, 54, 50, 14, style::TabStop});
    RegisterDialogTemplate(kInputDialogTemplate, t);
    const std::intptr_t result = DialogBox(kInputDialogTemplate, owner,
                                           [this](Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) {
                                               if (kind != Message::Command)
                                                   return std::intptr_t{0};
                                               if (CommandId(w) == kIdOk) {
                                                   text = GetDialogItemText(dialog, kInputDialogEditId);
                                                   EndDialog(dialog, 1);
                                               } else if (CommandId(w) == kIdCancel) {
                                                   EndDialog(dialog, 2);
                                               }
                                               return std::intptr_t{1};
                                           });
    return result == 1 ? 1 : 2;
}

} // namespace platform::forms
