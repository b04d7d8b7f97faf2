/*
 * Shows a modal dialog for a flag and two corner points and hands back what was typed.
 * LimitsDialog registers the template, fills the fields from the caller's values and, when OK or
 * Zoom Limits is pressed, reads them into local copies. The caller's variables are written only
 * after the dialog has ended with one of those two answers. The zoom itself is not done here: the
 * result tells the caller that it was asked for.
 */
#include "dialogs/limits_dialog.h"

#include "dialogs/dialog_conventions.h"
#include "foundation/host_events.h"
#include "foundation/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"

namespace kx {

namespace limits_dialog_detail {

namespace id = limits_id;

constexpr int kNumberChars = 12;
constexpr int kHelpTopic = 1;
// Has to run before DialogBox names the template. The check box and buttons get translated
// captions when the dialog opens, while the four coordinate labels keep the texts given here.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Drawing Limits";
    t.width = 200;
    t.height = 112;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    t.controls = {
        {control_class::Button, u"Do not view outside limits", id::UseLimits, 8, 6, 184, 10,
         style::TabStop | button_style::AutoCheckBox},
        {control_class::Static, u"Xmin :", 103, 8, 24, 30, 10, 0},
        {control_class::Edit, u"", id::XMin, 40, 22, 56, 12, edit},
        {control_class::Static, u"Ymin :", 105, 104, 24, 30, 10, 0},
        {control_class::Edit, u"", id::YMin, 136, 22, 56, 12, edit},
        {control_class::Static, u"Xmax :", 109, 8, 42, 30, 10, 0},
        {control_class::Edit, u"", id::XMax, 40, 40, 56, 12, edit},
        {control_class::Static, u"Ymax :", 111, 104, 42, 30, 10, 0},
        {control_class::Edit, u"", id::YMax, 136, 40, 56, 12, edit},
        {control_class::Button, u"Zoom Limits", id::Zoom, 8, 62, 80, 14, style::TabStop},
        {control_class::Button, u"OK", kIdOk, 30, 90, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 84, 90, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 138, 90, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kLimitsTemplate, t);
}

} // namespace limits_dialog_detail

// With corners (0, 0) and (12, 9), typing 420 for Xmax and pressing OK returns 1 and sets upper to
// (420, 9); pressing Cancel returns 0 and leaves 12 in place.
int LimitsDialog(bool& useLimits, CGePoint& lower, CGePoint& upper, platform::Window* parent, KxDbDrawing* drawing)
{
    using namespace limits_dialog_detail;
    RegisterTemplate();
    // The handler captures these copies by reference, so they must outlive the DialogBox call and
    // carry the input past the end of the dialog.
    bool use = useLimits;
    CGePoint typedLower = lower;
    CGePoint typedUpper = upper;
    const std::intptr_t result = platform::DialogBox(
        kLimitsTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            if (kind == platform::Message::InitDialog) {
                CentreDialogOnScreen(dialog);
                SetDialogIcons(dialog);
                SetDialogTexts(dialog, u"DG_LIMITS",
                               {{id::UseLimits, u"DG_LIM_ON"},
                                {id::Zoom, u"DG_LIM_ZOOM"},
                                {platform::kIdOk, u"DG_OK"},
                                {platform::kIdCancel, u"DG_CANCEL"},
                                {id::Help, u"DG_HELP"}});
                // The first element names std::pair so that the type of the braced list can be
                // deduced; the others follow it.
                for (auto [item, value] :
                     {std::pair{id::XMin, lower.x}, {id::YMin, lower.y}, {id::XMax, upper.x}, {id::YMax, upper.y}})
                    platform::SetDialogItemText(dialog, item, FormatReal(value, kFieldDecimals));
                platform::CheckDialogButton(dialog, id::UseLimits, use ? 1 : 0);
                return 0;
            }
            if (kind != platform::Message::Command)
                return 0;
            const int item = platform::CommandId(w);
            // Zoom Limits reads the fields exactly as OK does and differs only in the result it
            // ends with.
            if (item == platform::kIdOk || item == id::Zoom) {
                use = platform::IsDialogButtonChecked(dialog, id::UseLimits) != 0;
                typedLower = CGePoint(ReadDialogNumber(dialog, id::XMin, kNumberChars),
                                      ReadDialogNumber(dialog, id::YMin, kNumberChars));
                typedUpper = CGePoint(ReadDialogNumber(dialog, id::XMax, kNumberChars),
                                      ReadDialogNumber(dialog, id::YMax, kNumberChars));
                platform::EndDialog(dialog, item == platform::kIdOk ? 1 : kLimitsZoomResult);
            } else if (item == platform::kIdCancel) {
                platform::EndDialog(dialog, 0);
            } else if (item == id::Help) {
                // Help does not end the dialog, so the typed values stay in the fields.
                FireHostEvent<HostEvent::Help>(static_cast<void*>(drawing), kHelpTopic);
            }
            return 1;
        });
    // Anything but the two confirming results is reported as cancelled, before the caller's values
    // are touched.
    if (result != 1 && result != kLimitsZoomResult)
        return 0;
    useLimits = use;
    lower = typedLower;
    upper = typedUpper;
    return int(result);
}

} // namespace kx
