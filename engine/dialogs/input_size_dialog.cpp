/*
 * Asks for a width and a height in a modal dialog and hands them back only when the user confirms.
 * The dialog procedure is a lambda over InputSizeDialog's locals: it fills the fields from the
 * caller's values when the dialog opens, and on OK reads the fields into two local values. The
 * caller's variables are assigned after DialogBox has returned OK, so another outcome leaves them
 * as they were.
 */
#include "dialogs/input_size_dialog.h"

#include "dialogs/dialog_conventions.h"
#include "foundation/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

namespace kx {

namespace input_size_dialog_detail {

namespace id = input_size_id;

// The most characters read from either field.
constexpr int kFieldChars = 12;

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Input Size";
    t.width = 160;
    t.height = 86;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    t.controls = {
        {control_class::Static, u"Width :", id::WidthLabel, 7, 9, 50, 10, 0},
        {control_class::Edit, u"", id::Width, 60, 7, 93, 12, edit},
        {control_class::Static, u"Height :", id::HeightLabel, 7, 25, 50, 10, 0},
        {control_class::Edit, u"", id::Height, 60, 23, 93, 12, edit},
        {control_class::Static, u"", id::Previous, 7, 44, 146, 10, 0},
        {control_class::Button, u"OK", kIdOk, 26, 64, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 84, 64, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kInputSizeTemplate, t);
}

} // namespace input_size_dialog_detail

bool InputSizeDialog(double& width, double& height, double previousWidth, double previousHeight,
                     platform::Window* parent)
{
    using namespace input_size_dialog_detail;
    // Registered at each call, ahead of DialogBox, which finds the template by its name.
    RegisterTemplate();
    // What OK reads goes here first. If width is 4 and the user types 6 and then cancels, the
    // caller still has 4.
    double typedWidth = width;
    double typedHeight = height;
    const std::intptr_t result = platform::DialogBox(
        kInputSizeTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            if (kind == platform::Message::InitDialog) {
                CentreDialogOnScreen(dialog);
                SetDialogIcons(dialog);
                SetDialogTexts(dialog, u"DG_INPUTSIZE",
                               {{id::WidthLabel, u"DG_SIZE_W"},
                                {id::HeightLabel, u"DG_SIZE_H"},
                                {platform::kIdOk, u"DG_OK"},
                                {platform::kIdCancel, u"DG_CANCEL"}});
                platform::SetDialogItemText(dialog, id::Width, FormatReal(width, kFieldDecimals));
                platform::SetDialogItemText(dialog, id::Height, FormatReal(height, kFieldDecimals));
                // Shown for reference only: the previous size goes into a static control and is
                // never read back.
                platform::SetDialogItemText(dialog, id::Previous,
                                            DialogText(u"DG_SIZE_PREV") + u" : " +
                                                FormatReal(previousWidth, kFieldDecimals) + u" x " +
                                                FormatReal(previousHeight, kFieldDecimals));
                return 0;
            }
            if (kind != platform::Message::Command)
                return 0;
            // Only the two buttons act. Change notices from the edits, including those raised by
            // filling them above, fall through to the return, so no update guard is needed here.
            if (platform::CommandId(w) == platform::kIdOk) {
                // The fields must be read while the dialog still exists; once DialogBox returns
                // there are no controls left to ask.
                typedWidth = ReadDialogNumber(dialog, id::Width, kFieldChars);
                typedHeight = ReadDialogNumber(dialog, id::Height, kFieldChars);
                platform::EndDialog(dialog, platform::kIdOk);
            } else if (platform::CommandId(w) == platform::kIdCancel) {
                platform::EndDialog(dialog, platform::kIdCancel);
            }
            return 1;
        });
    // Anything but OK counts as cancelled.
    if (result != platform::kIdOk)
        return false;
    width = typedWidth;
    height = typedHeight;
    return true;
}

} // namespace kx
