/*
 * Sends message box requests to the installed implementation, or to the console one when none is
 * installed, and counts the error boxes on the way. Two pure functions tell which answers a set of
 * buttons allows and which one stands for dismissal.
 */
#include "platform/core/message_box.h"

#include "platform/core/service_slot.h"
#include "platform/core/unanswered_input.h"

namespace platform {

namespace message_box_detail {
ConsoleMessageBoxes headless;
ServiceSlot<MessageBoxes> slot(headless);
std::uint64_t errorBoxes = 0;
} // namespace message_box_detail

MessageBoxes& CurrentMessageBoxes()
{
    return message_box_detail::slot.Current();
}

MessageBoxes* InstallService(MessageBoxes* messageBoxes)
{
    return message_box_detail::slot.Install(messageBoxes);
}

MessageAnswer ShowMessageBox(const MessageBoxRequest& request)
{
    // Counted before Show, so the count already includes this box while it is open. A box shown
    // directly through CurrentMessageBoxes() is not counted.
    if (request.icon == MessageIcon::Error)
        ++message_box_detail::errorBoxes;
    return CurrentMessageBoxes().Show(request);
}

std::uint64_t ErrorBoxesShown()
{
    return message_box_detail::errorBoxes;
}

bool OffersAnswer(MessageButtons buttons, MessageAnswer answer)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return answer == MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        return answer == MessageAnswer::Ok || answer == MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        return answer == MessageAnswer::Yes || answer == MessageAnswer::No || answer == MessageAnswer::Cancel;
    case MessageButtons::YesNoToAll:
        return answer == MessageAnswer::Yes || answer == MessageAnswer::YesToAll || answer == MessageAnswer::No ||
            answer == MessageAnswer::NoToAll;
    }
    return false;
}

// Each answer chosen here is one that OffersAnswer accepts for the same buttons: YesNo has no
// Cancel, so it gives No. A new set of buttons needs a case in both functions.
MessageAnswer DismissAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoToAll:
        return MessageAnswer::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

} // namespace platform
