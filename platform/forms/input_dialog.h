#pragma once
// The input task dialogs: a title, a content text, one edit (or one drop-down list) and two
// buttons. Stand-in for the component pack's input task dialog with a plain edit or a combo list.
// Headless, tests drive them with ScriptDialog on kInputDialogTemplate (edit kInputDialogEditId) or
// kChoiceDialogTemplate (list kChoiceDialogListId), buttons kIdOk and kIdCancel.
//
// With a custom input control, the input dialog shows that control in place of the edit (template
// kCustomInputDialogTemplate): the control is lent to the dialog while it runs and goes back to its
// own parent, as it was, however the dialog ends.
#include "platform/ui/message.h"

#include <string>
#include <vector>

namespace platform::forms {

class Control;

inline constexpr char16_t kInputDialogTemplate[] = u"InputTask";
inline constexpr char16_t kChoiceDialogTemplate[] = u"ChoiceTask";
inline constexpr char16_t kCustomInputDialogTemplate[] = u"InputTaskCustom";
inline constexpr int kInputDialogContentId = 101, kInputDialogEditId = 102, kChoiceDialogListId = 103;
// The dialog's own buttons, left of OK, have the ids kTaskButtonFirstId, kTaskButtonFirstId + 1...
inline constexpr int kTaskButtonFirstId = 110;

// A button of the dialog's own: clicking it ends the dialog with its result (above 2).
struct TaskButton {
    std::u16string caption;
    int result;
};

struct InputDialog {
    std::u16string title;
    std::u16string content;
    std::u16string text; // shown in the edit; the typed text after a confirmation
    Control* custom = nullptr;
    std::vector<TaskButton> buttons{};

    // 1 confirmed, 2 cancelled (Escape and the close box too), or the result of a button of its own.
    int Run(Window* owner);
};

struct ChoiceDialog {
    std::u16string title;
    std::u16string content;
    std::vector<std::u16string> items;
    int index = -1; // the item shown selected; the chosen one after a confirmation
    std::vector<TaskButton> buttons{};

    // 1 confirmed, 2 cancelled (Escape and the close box too), or the result of a button of its own.
    int Run(Window* owner);
};

} // namespace platform::forms
