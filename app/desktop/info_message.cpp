/*
 * Shows notices after draining the message queue; handlers run inside that loop, so a caller's
 * state may have changed when the box returns.
 */
#include "app/desktop/info_message.h"

#include "platform/core/message_box.h"
#include "platform/ui/message_queue.h"

void ProcessMessages()
{
    platform::Message message;
    while (platform::PeekMessage(message))
        platform::DispatchMessage(message);
}

void ShowInfoMessage(const std::u16string& text, const std::u16string&)
{
    ProcessMessages();
    platform::ShowMessageBox(
        {nullptr, text, kProgramTitle, platform::MessageIcon::Information, platform::MessageButtons::Ok});
}
