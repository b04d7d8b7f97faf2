/*
 * Shows a modal dialog for paper size and orientation and reports how it ended.
 * ShowPrintSetupDialog registers the template, then runs it with a handler that fills the controls
 * from a copy of the settings and reads them back on OK. The control ids in the template tie the
 * two together. The caller's settings change only after the dialog has returned kIdOk.
 */
#include "platform/print/print_setup_dialog.h"

#include "platform/core/number_text.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"

#include <algorithm>

namespace platform {

namespace print_setup_dialog_detail {

// Must run before DialogBox, which finds the template by kPrintSetupTemplate. Labels that the
// handler does not address have id 0; the printer name starts blank and is filled in on
// InitDialog.
void RegisterTemplate()
{
    DialogTemplate t;
    t.caption = u"Configuration de l'impression";
    t.width = 200;
    t.height = 96;
    t.style = dialog_style::Center;
    t.controls = {
        {control_class::Static, u"Imprimante :", 0, 6, 6, 50, 10, 0},
        {control_class::Static, u"", print_setup_id::Printer, 60, 6, 134, 10, 0},
        {control_class::Static, u"Largeur (mm) :", 0, 6, 24, 60, 10, 0},
        {control_class::Edit, u"", print_setup_id::PaperWidth, 70, 22, 50, 12, style::TabStop | style::Border},
        {control_class::Static, u"Hauteur (mm) :", 0, 6, 40, 60, 10, 0},
        {control_class::Edit, u"", print_setup_id::PaperHeight, 70, 38, 50, 12, style::TabStop | style::Border},
        {control_class::Button, u"Paysage", print_setup_id::Landscape, 6, 56, 100, 12,
         style::TabStop | button_style::AutoCheckBox},
        {control_class::Button, u"OK", kIdOk, 90, 76, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Annuler", kIdCancel, 144, 76, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kPrintSetupTemplate, t);
}

} // namespace print_setup_dialog_detail

PrintSetupResult ShowPrintSetupDialog(Window* owner, PrinterSettings& settings)
{
    print_setup_dialog_detail::RegisterTemplate();
    // The handler edits this copy, so cancelling or failing leaves settings as they were.
    PrinterSettings chosen = settings;
    const std::intptr_t answer = DialogBox(
        kPrintSetupTemplate, owner,
        [&](Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            if (kind == Message::InitDialog) {
                SetDialogItemText(dialog, print_setup_id::Printer, chosen.name);
                // OK reads the size back from this text even when nobody has edited it, so the
                // stored size is the one shown.
                SetDialogItemText(dialog, print_setup_id::PaperWidth, FormatDoubleW(chosen.paperWidthMm, 'g', 6));
                SetDialogItemText(dialog, print_setup_id::PaperHeight, FormatDoubleW(chosen.paperHeightMm, 'g', 6));
                CheckDialogButton(dialog, print_setup_id::Landscape, chosen.landscape ? 1 : 0);
                return 0;
            }
            // Returning 0 marks a message as not handled here; the two buttons return 1.
            if (kind != Message::Command)
                return 0;
            const int id = CommandId(w);
            if (id == kIdOk) {
                const double a = ParseDouble(GetDialogItemText(dialog, print_setup_id::PaperWidth));
                const double b = ParseDouble(GetDialogItemText(dialog, print_setup_id::PaperHeight));
                // Paper is held in portrait; a size that is no paper keeps the old one.
                if (a >= 1 && b >= 1) {
                    // Typing 297 by 210 stores width 210 and height 297; orientation comes from
                    // the check box alone. If either number is below 1, both old sizes stay, yet
                    // the check box is still read and the dialog still closes as confirmed.
                    chosen.paperWidthMm = std::min(a, b);
                    chosen.paperHeightMm = std::max(a, b);
                }
                chosen.landscape = IsDialogButtonChecked(dialog, print_setup_id::Landscape) != 0;
                EndDialog(dialog, kIdOk);
                return 1;
            }
            if (id == kIdCancel) {
                EndDialog(dialog, kIdCancel);
                return 1;
            }
            return 0;
        });
    if (answer == kIdOk) {
        settings = chosen;
        return PrintSetupResult::Confirmed;
    }
    // The value given to EndDialog comes back as the answer, while -1 means that the dialog could
    // not be run. Any other answer than kIdOk counts as cancelled.
    return answer == -1 ? PrintSetupResult::Failed : PrintSetupResult::Cancelled;
}

} // namespace platform
