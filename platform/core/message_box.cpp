#include "platform/core/message_box.h"

#include "platform/core/service_slot.h"
#include "platform/core/unanswered_input.h"

namespace platform {

namespace message_box_detail {
ConsoleMessageBoxes headless;
ServiceSlot<MessageBoxes> slot(headless);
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
    return CurrentMessageBoxes().Show(request);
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
