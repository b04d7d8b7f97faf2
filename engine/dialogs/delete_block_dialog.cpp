/*
 * Asks the question in a modal dialog and turns the button pressed and one check box into a
 * KxBlockDeletion. DeleteBlockDialog registers the template, then runs DialogBox with a handler
 * that fills in the texts at InitDialog and ends the dialog on OK or Cancel. The local allUnused
 * links the two: the handler writes it while the controls still exist, and the function reads it
 * after DialogBox returns.
 */
#include "dialogs/delete_block_dialog.h"

#include "dialogs/dialog_conventions.h"
#include "foundation/dialog_item_format.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace kx {

namespace delete_block_dialog_detail {

namespace id = delete_block_id;

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Delete Block";
    t.width = 220;
    t.height = 84;
    t.controls = {
        {control_class::Static, u"", id::Question, 7, 7, 206, 10, 0},
        {control_class::Static, u"", id::Name, 7, 20, 206, 10, 0},
        {control_class::Button, u"Delete all unused blocks", id::AllUnused, 7, 38, 206, 10,
         style::TabStop | button_style::AutoCheckBox},
        {control_class::Button, u"Delete", kIdOk, 108, 62, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 163, 62, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kDeleteBlockTemplate, t);
}

} // namespace delete_block_dialog_detail

KxBlockDeletion DeleteBlockDialog(platform::Window* parent, std::u16string_view name)
{
    using namespace delete_block_dialog_detail;
    RegisterTemplate();
    bool allUnused = false;
    const std::intptr_t result = platform::DialogBox(
        kDeleteBlockTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            if (kind == platform::Message::InitDialog) {
                // With no parent the dialog is centred on its own rectangle, which gives an offset
                // of 0 and leaves it where it is.
                CentreDialog(dialog, platform::GetWindowRect(parent ? parent : dialog));
                SetDialogIcons(dialog);
                SetDialogTexts(dialog, u"DG_DELBLOCK",
                               {{id::Question, u"DG_BLKS_ASKDELETE"},
                                {id::AllUnused, u"DG_BLKS_DELUNUSED"},
                                {platform::kIdOk, u"DG_DELETE"},
                                {platform::kIdCancel, u"DG_CANCEL"}});
                // A block named DOOR reads "DOOR" ? with the quotes included.
                SetDlgItemFormat(dialog, id::Name, u"%c%s%c ?", {int(u'"'), name, int(u'"')});
                return 1;
            }
            if (kind != platform::Message::Command)
                return 0;
            const int item = platform::CommandId(w);
            if (item == platform::kIdOk || item == platform::kIdCancel) {
                // Read before EndDialog, while the check box can still be queried. Cancel reads it
                // too, but the value is then ignored.
                allUnused = platform::GetButtonCheck(platform::GetDialogItem(dialog, id::AllUnused)) == 1;
                platform::EndDialog(dialog, item);
            }
            return 1;
        });
    // Any result other than OK deletes nothing, so the check box counts only together with OK.
    if (result != platform::kIdOk)
        return KxBlockDeletion::None;
    return allUnused ? KxBlockDeletion::AllUnused : KxBlockDeletion::TheBlock;
}

} // namespace kx
