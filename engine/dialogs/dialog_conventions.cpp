/*
 * Gives the dialogs one way to look up texts, read numbers, centre themselves, warn the user and
 * close. Texts pass from a language key through DialogText to a control, a caption or a message
 * box. The warning and Yes/No functions meet in ShowWarning, while ShowRecordLostError builds its
 * own request because its caption differs. The button handlers return true when they have dealt
 * with a control, so a dialog can try them first and go on to its own controls on false.
 */
#include "dialogs/dialog_conventions.h"

#include "foundation/app_name.h"
#include "foundation/dialog_item_format.h"
#include "foundation/engine_icons.h"
#include "foundation/host_events.h"
#include "foundation/lang_tables.h"
#include "platform/core/message_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/icon.h"
#include "platform/ui/window.h"

#include <cmath>

namespace kx {

std::u16string DialogText(std::u16string_view key)
{
    return std::u16string(GetLangText(key));
}

void SetDialogItemTexts(platform::Window* dialog, std::initializer_list<DialogItemKey> items)
{
    for (const DialogItemKey& item : items)
        platform::SetDialogItemText(dialog, item.id, DialogText(item.key));
}

void SetDialogTexts(platform::Window* dialog, std::u16string_view captionKey,
                    std::initializer_list<DialogItemKey> items)
{
    platform::SetWindowText(dialog, DialogText(captionKey));
    SetDialogItemTexts(dialog, items);
}

double ReadDialogNumber(platform::Window* dialog, int item, int maxChars)
{
    // Starts at 0 so that a scan which stores nothing still gives 0. The test below turns an
    // infinity or a NaN into 0 as well, so callers can calculate with the result.
    double value = 0;
    GetDlgItemFormat(value, maxChars, dialog, item);
    return std::isfinite(value) ? value : 0;
}

void CentreDialog(platform::Window* dialog, const platform::Rect& on)
{
    // The size is passed back unchanged, so only the position moves. On a rectangle 1000 wide, a
    // dialog 300 wide starts 350 from its left edge; one 1200 wide starts 100 to the left of it.
    const platform::Rect window = platform::GetWindowRect(dialog);
    platform::MoveWindow(dialog, on.left + (on.Width() - window.Width()) / 2,
                         on.top + (on.Height() - window.Height()) / 2, window.Width(), window.Height());
}

void CentreDialogOnScreen(platform::Window* dialog)
{
    const platform::Size screen = platform::GetScreenSize();
    CentreDialog(dialog, {0, 0, screen.width, screen.height});
}

namespace dialog_conventions_detail {

platform::MessageAnswer ShowWarning(platform::Window* owner, std::u16string text, platform::MessageButtons buttons)
{
    platform::MessageBoxRequest request;
    request.owner = owner;
    request.text = std::move(text);
    request.caption = GetAppNames().appName;
    request.icon = platform::MessageIcon::Warning;
    request.buttons = buttons;
    return platform::ShowMessageBox(request);
}

} // namespace dialog_conventions_detail

void ShowDialogWarning(platform::Window* owner, std::u16string_view key)
{
    ShowDialogWarningText(owner, DialogText(key));
}

void ShowDialogWarningText(platform::Window* owner, std::u16string_view text)
{
    dialog_conventions_detail::ShowWarning(owner, std::u16string(text), platform::MessageButtons::Ok);
}

void ShowRecordLostError(platform::Window* owner, std::u16string_view text)
{
    // The buttons stay at the request's default, and the answer is dropped because there is
    // nothing to choose.
    platform::MessageBoxRequest request;
    request.owner = owner;
    request.text = std::u16string(text);
    request.caption = DialogText(u"DG_LOST_CAPTION");
    request.icon = platform::MessageIcon::Warning;
    platform::ShowMessageBox(request);
}

bool AskDialogYesNo(platform::Window* owner, std::u16string_view key)
{
    // Any answer other than Yes counts as a refusal.
    return dialog_conventions_detail::ShowWarning(owner, DialogText(key), platform::MessageButtons::YesNo) ==
        platform::MessageAnswer::Yes;
}

bool HandleClosingButtons(platform::Window* dialog, int control, int okId, void* helpContext, int helpTopic)
{
    // The OK button may carry an id of its own, yet the dialog still ends with kIdOk, so the
    // caller tests one value whatever okId is.
    if (control != okId)
        return HandleCancelAndHelp(dialog, control, platform::kIdCancel, helpContext, helpTopic);
    platform::EndDialog(dialog, platform::kIdOk);
    return true;
}

void SetDialogIcons(platform::Window* dialog)
{
    for (const platform::IconSize size : {platform::IconSize::Small, platform::IconSize::Big}) {
        const platform::Icon icon = EngineIcon(size);
        // A missing icon is skipped, not set, so the window keeps what it has for that size.
        if (icon != platform::Icon::None)
            platform::SetWindowIcon(dialog, size, icon);
    }
}

bool HandleCancelAndHelp(platform::Window* dialog, int item, std::intptr_t cancelResult, void* drawing, int helpTopic)
{
    if (item == platform::kIdCancel) {
        platform::EndDialog(dialog, cancelResult);
        return true;
    }
    if (item != kHelpButton)
        return false;
    // Help leaves the dialog open; Cancel is the one button here that ends it.
    FireHostEvent<HostEvent::Help>(drawing, helpTopic);
    return true;
}

} // namespace kx
