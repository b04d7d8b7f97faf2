#include "platform/forms/input_dialog.h"

#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

#include <functional>

namespace platform::forms {

namespace input_dialog_detail {

// The task dialog around one input control: the content above it, OK and Cancel below. prepare
// fills the input as the dialog opens; confirm reads it on OK. Answers 1 after OK, 2 otherwise.
int RunTask(std::u16string_view templateName, Window* owner, const std::u16string& title, const std::u16string& content,
            ControlSpec input, const std::function<void(Window*)>& prepare, const std::function<void(Window*)>& confirm)
{
    DialogTemplate t;
    t.caption = title;
    t.width = 220;
    t.height = 76;
    t.style = dialog_style::Center;
    t.controls.push_back({control_class::Static, content, kInputDialogContentId, 8, 8, 204, 18, 0});
    t.controls.push_back(std::move(input));
    t.controls.push_back(
        {control_class::Button, u"OK", kIdOk, 100, 54, 50, 14, style::TabStop | button_style::DefPushButton});
    t.controls.push_back({control_class::Button, u"Annuler", kIdCancel, 160, 54, 50, 14, style::TabStop});
    RegisterDialogTemplate(templateName, t);
    const std::intptr_t result =
        DialogBox(templateName, owner, [&](Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) {
            if (kind == Message::InitDialog && prepare) {
                prepare(dialog);
                return std::intptr_t{0};
            }
            if (kind != Message::Command)
                return std::intptr_t{0};
            if (CommandId(w) == kIdOk) {
                confirm(dialog);
                EndDialog(dialog, 1);
            } else if (CommandId(w) == kIdCancel) {
                EndDialog(dialog, 2);
            } else {
                return std::intptr_t{0};
            }
            return std::intptr_t{1};
        });
    return result == 1 ? 1 : 2;
}

} // namespace input_dialog_detail

int InputDialog::Run(Window* owner)
{
    return input_dialog_detail::RunTask(
        kInputDialogTemplate, owner, title, content,
        {control_class::Edit, text, kInputDialogEditId, 8, 30, 204, 12, style::TabStop | style::Border}, nullptr,
        [this](Window* dialog) { text = GetDialogItemText(dialog, kInputDialogEditId); });
}

int ChoiceDialog::Run(Window* owner)
{
    return input_dialog_detail::RunTask(
        kChoiceDialogTemplate, owner, title, content,
        {control_class::ComboBox, u"", kChoiceDialogListId, 8, 30, 204, 120,
         style::TabStop | style::VScroll | combo_style::DropDownList},
        [this](Window* dialog) {
            Window* list = GetDialogItem(dialog, kChoiceDialogListId);
            for (const std::u16string& item : items)
                ComboAddString(list, item);
            ComboSetCurSel(list, index);
        },
        [this](Window* dialog) { index = ComboGetCurSel(GetDialogItem(dialog, kChoiceDialogListId)); });
}

} // namespace platform::forms
