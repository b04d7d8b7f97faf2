#pragma once
// Message boxes and questions. Stands in for the Windows MessageBox call and the class library's
// message dialogs. The installed implementation shows them; without one each box goes to standard
// error and takes the answer of a dismissed box, so a message box never waits on a user that is not
// there (tests install scripted boxes).
#include <cstdint>
#include <string>

namespace platform {

class Window;

enum class MessageIcon { None, Information, Warning, Error, Question };
// YesNoToAll: "Yes", "Yes to All", "No" and "No to All", for a question asked about each of several
// items, whose answer to all the caller keeps for the items that follow.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoToAll };
// The values are the Windows dialog results (IDOK, IDCANCEL, IDYES, IDNO) and the class library's
// results of the answers to all.
enum class MessageAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7, NoToAll = 9, YesToAll = 10 };

struct MessageBoxRequest {
    Window* owner = nullptr; // centred on this window; none: on the screen
    std::u16string text;
    std::u16string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box and returns the button chosen; waits for the user.
    virtual MessageAnswer Show(const MessageBoxRequest& request) = 0;
};

// The installed message boxes, or the console ones when none is installed.
MessageBoxes& CurrentMessageBoxes();
// Installs message boxes (none: back to the headless ones) and returns the ones they replace.
MessageBoxes* InstallService(MessageBoxes* messageBoxes);

// Shows a box through the current message boxes.
MessageAnswer ShowMessageBox(const MessageBoxRequest& request);
// How many boxes with the error icon have been shown so far: whoever starts work that may tell its
// own failure in such a box compares the count before and after, so that the failure is told once.
std::uint64_t ErrorBoxesShown();

// True when the answer is one of the buttons the box offers.
bool OffersAnswer(MessageButtons buttons, MessageAnswer answer);
// The answer a box gives when it is dismissed without a choice: Cancel, or No, or Ok.
MessageAnswer DismissAnswer(MessageButtons buttons);

} // namespace platform
