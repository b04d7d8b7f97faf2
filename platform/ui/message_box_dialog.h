#pragma once
// Message boxes shown as dialogs of our own (template kMessageBoxTemplate): the windowed
// implementation of the platform's message boxes (platform/core/message_box.h), installed when a
// display shows windows. Buttons carry the answers' values as ids (kIdOk, kIdCancel, kIdYes, kIdNo, and
// the values of the answers to all).
#include "platform/core/message_box.h"

namespace platform {

inline constexpr char16_t kMessageBoxTemplate[] = u"MessageBox";
inline constexpr int kMessageBoxTextId = 100;

class DialogMessageBoxes : public MessageBoxes {
public:
    MessageAnswer Show(const MessageBoxRequest& request) override;
};

} // namespace platform
