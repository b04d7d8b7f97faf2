#include "platform/ui/message_box_dialog.h"

#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace message_box_dialog_detail {

struct ButtonChoice {
    int id;
    const char16_t* caption;
};

std::vector<ButtonChoice> ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return {{kIdOk, u"OK"}};
    case MessageButtons::OkCancel:
        return {{kIdOk, u"OK"}, {kIdCancel, u"Annuler"}};
    case MessageButtons::YesNo:
        return {{kIdYes, u"Oui"}, {kIdNo, u"Non"}};
    case MessageButtons::YesNoCancel:
        return {{kIdYes, u"Oui"}, {kIdNo, u"Non"}, {kIdCancel, u"Annuler"}};
    case MessageButtons::YesNoToAll:
        return {{kIdYes, u"Oui"},
                {static_cast<int>(MessageAnswer::YesToAll), u"Oui pour tout"},
                {kIdNo, u"Non"},
                {static_cast<int>(MessageAnswer::NoToAll), u"Non pour tout"}};
    }
    return {{kIdOk, u"OK"}};
}

const char16_t* IconMark(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return u"(i)";
    case MessageIcon::Warning:
        return u"(!)";
    case MessageIcon::Error:
        return u"(X)";
    case MessageIcon::Question:
        return u"(?)";
    default:
        return u"";
    }
}

} // namespace message_box_dialog_detail

MessageAnswer DialogMessageBoxes::Show(const MessageBoxRequest& request)
{
    using namespace message_box_dialog_detail;
    const auto buttons = ButtonsOf(request.buttons);
    int lines = 1, longest = 0, current = 0;
    for (char16_t c : request.text) {
        if (c == u'\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    const int textWidth = std::clamp(longest * 4 + 8, 120, 400); // dialog units: 4 per average character
    const int textHeight = lines * 8 + 4;
    const int buttonsWidth = static_cast<int>(buttons.size()) * 56;
    DialogTemplate t;
    t.caption = request.caption;
    t.width = std::max(textWidth + 40, buttonsWidth + 20);
    t.height = textHeight + 40;
    t.style = dialog_style::Center;
    t.controls.push_back({control_class::Static, IconMark(request.icon), 99, 8, 8, 20, 10, 0});
    t.controls.push_back({control_class::Static, request.text, kMessageBoxTextId, 32, 8, textWidth, textHeight, 0});
    int x = (t.width - buttonsWidth) / 2 + 3;
    for (std::size_t i = 0; i < buttons.size(); ++i, x += 56)
        t.controls.push_back({control_class::Button, buttons[i].caption, buttons[i].id, x, textHeight + 16, 50, 14,
                              style::TabStop | (i == 0 ? button_style::DefPushButton : button_style::PushButton)});
    RegisterDialogTemplate(kMessageBoxTemplate, t);
    const std::intptr_t result =
        DialogBox(kMessageBoxTemplate, request.owner,
                  [&](Window* box, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
                      if (kind != Message::Command)
                          return 0;
                      const int id = CommandId(w);
                      // Escape and the close box end an OK box with OK; a Yes/No box has no way out but its buttons.
                      if (id == kIdCancel && !OffersAnswer(request.buttons, MessageAnswer::Cancel)) {
                          if (request.buttons == MessageButtons::Ok)
                              EndDialog(box, kIdOk);
                      } else if (OffersAnswer(request.buttons, static_cast<MessageAnswer>(id))) {
                          EndDialog(box, id);
                      }
                      return 1;
                  });
    const auto answer = static_cast<MessageAnswer>(result);
    return OffersAnswer(request.buttons, answer) ? answer : DismissAnswer(request.buttons);
}

} // namespace platform
