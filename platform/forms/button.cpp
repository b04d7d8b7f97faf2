/*
 * Wraps native button windows: a command notification reaches Notified through the parent's window
 * procedure and ends in OnClick, while a box's check state lives in the native window and is read
 * and set there.
 */
#include "platform/forms/button.h"

#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

namespace platform::forms {

Button::Button(std::u16string_view name, Window* parent, std::u16string_view caption)
    : Button(name, parent, caption, button_style::PushButton)
{
}

Button::Button(std::u16string_view name, Window* parent, std::u16string_view caption, std::uint32_t buttonStyle)
    : Control(name, control_class::Button, style::Child | style::Visible | style::TabStop | buttonStyle, parent,
              caption)
{
    MoveWindow(Handle(), 0, 0, 75, 24);
}

void Button::Click()
{
    ClickButton(Handle());
}

void Button::Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t)
{
    // A check box inherits this test, so its OnClick needs the clicked code too; other
    // notifications have no effect.
    if (kind == Message::Command && CommandCode(wparam) == notify::Clicked && OnClick)
        OnClick();
}

CheckBox::CheckBox(std::u16string_view name, Window* parent, std::u16string_view caption)
    : Button(name, parent, caption, button_style::AutoCheckBox)
{
}

bool CheckBox::Checked() const
{
    // Any state but 1 reads as unchecked.
    return GetButtonCheck(Handle()) == 1;
}

void CheckBox::SetChecked(bool checked)
{
    SetButtonCheck(Handle(), checked ? 1 : 0);
}

} // namespace platform::forms
