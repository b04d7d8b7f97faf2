#pragma once
// What the engine's dialogs share: their texts come from language keys (never from the template),
// fixed-size dialogs are centred when they open, they carry the engine's icons, and a dialog that
// writes its own controls ignores the notifications this causes.
#include "platform/gfx/geometry.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {
class Window;
}

namespace kx {

inline constexpr int kHelpButton = 9;
// The result of a dialog its close box ends, told apart from Cancel.
inline constexpr int kClosedResult = 16;

// The text shown for a language key, copied out of the tables.
std::u16string DialogText(std::u16string_view key);

struct DialogItemKey {
    int id;
    std::u16string_view key;
};
// The texts of the items from their keys.
void SetDialogItemTexts(platform::Window* dialog, std::initializer_list<DialogItemKey> items);
// The caption and the texts of the items from their keys.
void SetDialogTexts(platform::Window* dialog, std::u16string_view captionKey,
                    std::initializer_list<DialogItemKey> items);

// The item's first maxChars characters read as a number; text that does not scan, or scans to no
// finite number, reads as 0.
double ReadDialogNumber(platform::Window* dialog, int item, int maxChars);

// Moves the dialog so that its middle is the middle of the rectangle (integer halves).
void CentreDialog(platform::Window* dialog, const platform::Rect& on);
void CentreDialogOnScreen(platform::Window* dialog);

// The key's text in a warning box with the engine's caption (the application name).
void ShowDialogWarning(platform::Window* owner, std::u16string_view key);
// A text already made up from keys, in the same warning box.
void ShowDialogWarningText(platform::Window* owner, std::u16string_view text);
// A record a list item names that cannot be found: the text in a warning box captioned "ERROR" in
// the loaded language.
void ShowRecordLostError(platform::Window* owner, std::u16string_view text);
// The key's text as a Yes/No warning with the engine's caption; true for Yes.
bool AskDialogYesNo(platform::Window* owner, std::u16string_view key);

// The buttons every dialog has: okId ends it with kIdOk, then HandleCancelAndHelp with kIdCancel.
bool HandleClosingButtons(platform::Window* dialog, int control, int okId, void* helpContext, int helpTopic);

// Gives the dialog the engine's small and big icons, each when the engine has one.
void SetDialogIcons(platform::Window* dialog);

// Set while a dialog refreshes its own controls; the notifications that arrive meanwhile are not
// the user's and are ignored. Holds nest.
class DialogUpdateGuard {
public:
    bool IsSet() const { return holds_ > 0; }

    class Hold {
    public:
        explicit Hold(DialogUpdateGuard& guard) : guard_(guard) { ++guard_.holds_; }
        ~Hold() { --guard_.holds_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        DialogUpdateGuard& guard_;
    };

private:
    int holds_ = 0;
};

// The close box ends the dialog with the result, and a command the user gave (not one the dialog's
// own filling caused) goes to the handler (dialog, item, code). True for either message.
template <class Handler>
bool RouteCloseAndCommand(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w,
                          const DialogUpdateGuard& guard, std::intptr_t closedResult, Handler handler)
{
    if (kind == platform::Message::Close) {
        platform::EndDialog(dialog, closedResult);
        return true;
    }
    if (kind != platform::Message::Command)
        return false;
    if (!guard.IsSet())
        handler(dialog, platform::CommandId(w), platform::CommandCode(w));
    return true;
}

// Cancel (2) ends the dialog with the result and Help (9) raises the host's Help event with the
// drawing and topic; true for either.
bool HandleCancelAndHelp(platform::Window* dialog, int item, std::intptr_t cancelResult, void* drawing, int helpTopic);

} // namespace kx
