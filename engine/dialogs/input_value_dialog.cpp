/*
 * Shows a single edit under the caller's title and prompt and returns the typed text
 * uninterpreted. InputValueDialog registers the template and runs the dialog; on opening, its
 * lambda fills the controls and has Place set the position, and on OK it cuts the text to the
 * caller's capacity and stores it straight into the caller's string. No other branch writes that
 * string, so Cancel leaves it unchanged.
 */
#include "dialogs/input_value_dialog.h"

#include "dialogs/dialog_conventions.h"
#include "platform/core/utf.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

namespace kx {

namespace input_value_dialog_detail {

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Input";
    t.width = 200;
    t.height = 62;
    t.controls = {
        {control_class::Static, u"", input_value_id::Prompt, 7, 6, 186, 10, 0},
        {control_class::Edit, u"", input_value_id::Value, 7, 18, 186, 12,
         style::TabStop | style::Border | edit_style::AutoHScroll},
        {control_class::Button, u"OK", kIdOk, 89, 40, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 143, 40, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kInputValueTemplate, t);
}

void Place(platform::Window* dialog, int x, int y, platform::Window* owner)
{
    const platform::Rect window = platform::GetWindowRect(dialog);
    // Only a pair of negatives asks for centring, such as (-1, -1); without an owner the screen is
    // used instead.
    if (x < 0 && y < 0) {
        if (owner)
            CentreDialog(dialog, platform::GetWindowRect(owner));
        else
            CentreDialogOnScreen(dialog);
        return;
    }
    // Taken as a screen point unless both values are 0 or more and there is an owner to convert
    // from. So (20, 30) is 20 right and 30 down in the owner's client area, while (-1, 40) is used
    // on the screen as it stands.
    platform::Point corner{x, y};
    if (x >= 0 && y >= 0 && owner)
        corner = platform::ClientToScreen(owner, corner);
    // MoveWindow sets the size as well, so the dialog's present width and height are passed back
    // to keep it.
    platform::MoveWindow(dialog, corner.x, corner.y, window.Width(), window.Height());
}

} // namespace input_value_dialog_detail

bool InputValueDialog(int x, int y, platform::Window* owner, const std::u16string& title, const std::u16string& prompt,
                      std::u16string& text, size_t capacity)
{
    using namespace input_value_dialog_detail;
    RegisterTemplate();
    const std::intptr_t result = platform::DialogBox(
        kInputValueTemplate, owner,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            if (kind == platform::Message::InitDialog) {
                platform::SetWindowText(dialog, title);
                platform::SetDialogItemText(dialog, input_value_id::Prompt, prompt);
                platform::SetDialogItemText(dialog, input_value_id::Value, text);
                // The buttons speak the user's language, as every other dialog's do.
                SetDialogItemTexts(dialog, {{platform::kIdOk, u"DG_OK"}, {platform::kIdCancel, u"DG_CANCEL"}});
                Place(dialog, x, y, owner);
                return 0;
            }
            if (kind != platform::Message::Command)
                return 0;
            if (platform::CommandId(w) == platform::kIdOk) {
                const std::u16string typed = platform::GetDialogItemText(dialog, input_value_id::Value);
                // The capacity leaves room for one terminating character: 5 keeps at most 4. The
                // test for 0 matters because size_t is unsigned, and 0 - 1 would wrap to a huge
                // length and keep the whole text.
                text = platform::Utf16Prefix(typed, capacity > 0 ? capacity - 1 : 0);
                platform::EndDialog(dialog, platform::kIdOk);
            } else if (platform::CommandId(w) == platform::kIdCancel) {
                platform::EndDialog(dialog, platform::kIdCancel);
            }
            return 1;
        });
    // Nothing is left to copy here, since the OK branch has already stored the text.
    return result == platform::kIdOk;
}

} // namespace kx
