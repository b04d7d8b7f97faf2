/*
 * Shows a modal edit box and hands its contents back through the caller's string. The text is
 * first cut to the limit and kept in a working copy, which fills the box at start and takes its
 * contents at OK. The caller's string is assigned after the dialog has ended with OK, so any other
 * ending leaves it alone. The position object lives across the whole modal call and receives the
 * move messages.
 */
#include "dialogs/text_input_dialog.h"

#include "dialogs/dialog_conventions.h"
#include "dialogs/kept_dialog_position.h"
#include "foundation/engine_context.h"
#include "platform/core/utf.h"
#include "platform/gfx/font.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace kx {

namespace text_input_dialog_detail {

// Where the user last left the dialog in this run.
struct TextInputPlace {
    DialogScreenPosition position;
};

// The caption and button texts here are starting values; TextInputDialog replaces them when the
// dialog is initialised.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Text";
    t.width = 300;
    t.height = 160;
    t.controls = {
        {control_class::Edit, u"", text_input_id::Text, 7, 7, 286, 124,
         style::TabStop | style::Border | style::VScroll | edit_style::MultiLine | edit_style::AutoVScroll},
        {control_class::Button, u"OK", kIdOk, 189, 139, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 243, 139, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kTextInputTemplate, t);
}

} // namespace text_input_dialog_detail

bool TextInputDialog(size_t capacity, std::u16string_view caption, std::u16string& text, platform::Window* owner,
                     bool wantsReturn)
{
    using namespace text_input_dialog_detail;
    RegisterTemplate();
    // A capacity of 256 gives 255 characters. The test for 0 keeps the unsigned subtraction from
    // wrapping round to a huge limit.
    const size_t limit = capacity > 0 ? capacity - 1 : 0;
    // The incoming text is cut as well, so confirming an overlong text without editing it still
    // returns the shortened form.
    std::u16string work(platform::Utf16Prefix(text, limit));
    KeptDialogPosition place(EngineArea<TextInputPlace>().position);
    const std::intptr_t result = platform::DialogBox(
        kTextInputTemplate, owner,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            switch (kind) {
            case platform::Message::InitDialog: {
                place.Place(dialog);
                SetDialogIcons(dialog);
                platform::Window* edit = platform::GetDialogItem(dialog, text_input_id::Text);
                platform::SetWindowFont(edit, platform::Font::DefaultGui());
                platform::SetEditWantReturn(edit, wantsReturn);
                platform::SetWindowText(edit, work);
                platform::SetWindowText(dialog, caption);
                SetDialogItemTexts(dialog, {{platform::kIdOk, u"DG_OK"}, {platform::kIdCancel, u"DG_CANCEL"}});
                return 0;
            }
            case platform::Message::Move:
                place.Track(dialog, kind);
                return 0;
            case platform::Message::Command:
                if (platform::CommandId(w) == platform::kIdOk) {
                    // The box is read before EndDialog, while the dialog and its controls still
                    // exist, and cut again because the user may have typed past the limit.
                    work = platform::Utf16Prefix(platform::GetDialogItemText(dialog, text_input_id::Text), limit);
                    platform::EndDialog(dialog, platform::kIdOk);
                } else if (platform::CommandId(w) == platform::kIdCancel) {
                    platform::EndDialog(dialog, platform::kIdCancel);
                }
                // Commands from other controls, such as the edit box's notifications, are answered
                // as handled without any action.
                return 1;
            default:
                return 0;
            }
        });
    if (result != platform::kIdOk)
        return false;
    text = work;
    return true;
}

} // namespace kx
