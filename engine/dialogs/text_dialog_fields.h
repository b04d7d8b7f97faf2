#pragma once
// The fields the dialogs of the text-object family share (new text, arc text, attribute definition):
// check boxes and enabling by item, the eleven-entry alignment list and the text style list.
#include "dialogs/dialog_conventions.h"
#include "dialogs/kept_dialog_position.h"
#include "platform/ui/dialog.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;
class KxDbTableRecord;
class KxDbTextStyle;

// How many characters the family reads of its fields, and the decimals its numbers are shown with.
inline constexpr size_t kMaxTextFieldChars = 4095;
inline constexpr int kPointFieldChars = 16;
inline constexpr int kValueFieldChars = 10;
inline constexpr int kTextFieldDecimals = 5;

void EnableItem(platform::Window* dialog, int item, bool on);
void CheckItem(platform::Window* dialog, int item, bool on);
bool IsItemChecked(platform::Window* dialog, int item);

// Left Bottom to Right Top (codes 0-8), Aligned (11) and Fit (12), the entry of the code selected
// (none when no entry has it).
void FillTextAlignments(platform::Window* list, int code);
// The code of the list's selected entry; none without a selection.
std::optional<int> ChosenTextAlignment(platform::Window* list);

// Every text style of the drawing in list order, the current one selected (the first when it is not
// there).
void FillTextStyles(platform::Window* list, KxDbDrawing* drawing, const KxDbTableRecord* current);
// The style of the list's selected entry; null without a selection or a drawing.
KxDbTextStyle* ChosenTextStyle(platform::Window* list, KxDbDrawing* drawing);
// The "..." beside the list: the text styles manager on the drawing, then the list filled again with
// the current style selected. The style selected afterwards (the first when the current one is gone),
// null for an empty list.
KxDbTextStyle* ManageTextStyles(platform::Window* dialog, platform::Window* list, KxDbDrawing* drawing,
                                const KxDbTableRecord* current);

// Runs the dialog modally where it was last left: init fills it, command takes the user's commands
// (dialog, item, code) while the guard is clear, and the close box cancels. True when it ended with
// OK.
template <class Init, class Command>
bool RunFamilyDialog(const char16_t* templateName, platform::Window* owner, DialogScreenPosition& kept,
                     const DialogUpdateGuard& guard, Init init, Command command)
{
    KeptDialogPosition place(kept);
    const std::intptr_t result = platform::DialogBox(
        templateName, owner,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            if (kind == platform::Message::InitDialog) {
                place.Place(dialog);
                init(dialog);
                return 0;
            }
            if (kind == platform::Message::Move) {
                place.Track(dialog, kind);
                return 0;
            }
            return RouteCloseAndCommand(dialog, kind, w, guard, platform::kIdCancel, command) ? 1 : 0;
        });
    return result == platform::kIdOk;
}

} // namespace kx
