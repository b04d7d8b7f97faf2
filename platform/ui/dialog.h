#pragma once
// Dialogs from templates of our own: our stand-in for the Windows dialog manager. A template is a
// registered list of control specs in dialog units (4 to a character's average width, 8 to its
// height in the default GUI font). Modal dialogs nest; Enter presses the default button (or sends
// kIdOk), Escape sends kIdCancel, Tab moves between controls; a dialog's result is any integer.
//
// Headless, a dialog is driven by control id from a script registered for its template
// (ScriptDialog): one step runs each time the dialog waits for input. A script that runs dry while
// its dialog is still open throws NoInputError, so a test fails instead of hanging. A dialog that
// opens with no script and no display is closed unanswered (see unanswered_input.h), or throws
// NoInputError where unanswered input fails.
#include "platform/ui/message.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ControlSpec {
    std::u16string className;
    std::u16string text;
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0; // dialog units
    std::uint32_t style = 0;                 // Child is added, and Visible unless hidden
    std::uint32_t exStyle = 0;
    bool hidden = false;
};

namespace dialog_style {
inline constexpr std::uint32_t Center = 0x800; // centred on the owner (on the screen without one)
}

struct DialogTemplate {
    std::u16string caption;
    int x = 0, y = 0, width = 0, height = 0; // dialog units; x, y from the owner's client origin
    std::uint32_t style = 0;                 // window styles and dialog_style
    std::vector<ControlSpec> controls;
};

// Registers (or replaces) a template under a name.
void RegisterDialogTemplate(std::u16string_view name, DialogTemplate dialogTemplate);
const DialogTemplate* FindDialogTemplate(std::u16string_view name);

// The dialog's own handling of its messages. A non-zero answer is the message's answer and ends
// its handling; 0 lets the dialog manager do the default (for InitDialog: focus the first control).
using DialogProc =
    std::function<std::intptr_t(Window* dialog, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)>;

// Runs a modal dialog and answers what EndDialog was given; -1 for an unknown template. The owner's
// top-level window is disabled meanwhile. A Quit arriving ends the dialog with 0 (and is posted
// again for the loops outside).
std::intptr_t DialogBox(std::u16string_view templateName, Window* owner, DialogProc procedure, std::intptr_t param = 0);
// A modeless dialog, or a child dialog inside parent (a property sheet's page) when child is set.
Window* CreateDialog(std::u16string_view templateName, Window* parent, DialogProc procedure, std::intptr_t param,
                     bool child);
// Ends a modal dialog (after the message being handled); false for a window that is no dialog.
bool EndDialog(Window* dialog, std::intptr_t result);
std::u16string GetDialogTemplateName(Window* dialog);

// Dialog units to pixels, through the default GUI font.
Rect DialogUnitsToPixels(const Rect& units);

// Keyboard navigation of a dialog (Enter, Escape, Tab); true when the message was used.
bool IsDialogMessage(Window* dialog, const Message& message);

void SetDialogItemText(Window* dialog, int id, std::u16string_view text);
std::u16string GetDialogItemText(Window* dialog, int id);
void CheckDialogButton(Window* dialog, int id, int state);
int IsDialogButtonChecked(Window* dialog, int id);

// Drives a dialog by control id, as a user would (through the input paths, so the usual
// notifications follow). A missing, hidden or disabled control throws NoInputError.
class DialogDriver {
public:
    explicit DialogDriver(Window* dialog) : dialog_(dialog) {}
    Window* Dialog() const { return dialog_; }
    Window* Item(int id) const;
    // Focuses an edit (or an editable combo), selects all its text and types the text.
    void Type(int id, std::u16string_view text);
    void Click(int id);                   // a mouse click in the middle of the control
    void Press(std::uint32_t virtualKey); // a key press and release on the focus
    void Check(int id, bool on);          // clicks the box when its state differs
    // Chooses an entry: list box, combo box, list view row, tab.
    void Choose(int id, int index);
    void ChooseText(int id, std::u16string_view text); // the entry with this text (list or combo)
    void Close();                                      // the close box of the title bar

private:
    Window* dialog_;
};

using DialogScriptStep = std::function<void(DialogDriver&)>;
// Queues a script for the next opening of the template (each opening takes one script).
void ScriptDialog(std::u16string_view templateName, std::vector<DialogScriptStep> steps);
int PendingDialogScripts();
void ResetDialogScripts();

} // namespace platform
