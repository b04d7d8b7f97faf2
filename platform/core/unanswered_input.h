#pragma once
// What becomes of a question that nobody can answer: a message box, dialog or menu in a process with
// no display and no script for it. By default the process writes it to standard error and takes the
// answer of a box dismissed or a dialog cancelled, so a host without a display carries on. Tests
// make such a question fail instead, so that none passes unseen.
#include "platform/core/message_box.h"

#include <string_view>

namespace platform {

enum class UnansweredInput { Dismiss, Fail };

UnansweredInput CurrentUnansweredInput();
void SetUnansweredInput(UnansweredInput policy);

// Writes a question dismissed for want of a user to standard error, one line.
void ReportDismissed(std::string_view what);

// The message boxes of a process without a display: each box goes to standard error and is
// answered as if dismissed (DismissAnswer).
class ConsoleMessageBoxes : public MessageBoxes {
public:
    MessageAnswer Show(const MessageBoxRequest& request) override;
};

} // namespace platform
