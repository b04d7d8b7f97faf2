/*
 * Wraps a native edit window as a one-line control and turns its change notifications into the
 * OnChange callback.
 */
#include "platform/forms/edit_field.h"

#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

namespace platform::forms {

EditField::EditField(std::u16string_view name, Window* parent, std::u16string_view text, bool numeric)
    : Control(name, control_class::Edit,
              style::Child | style::Visible | style::TabStop | style::Border | (numeric ? edit_style::Number : 0),
              parent, text)
{
    MoveWindow(Handle(), 0, 0, 120, 22);
}

void EditField::Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t)
{
    // Notify arrives here too, with another meaning in wparam, so kind is tested before the code
    // is read.
    if (kind == Message::Command && CommandCode(wparam) == notify::EditChange && OnChange)
        OnChange();
}

} // namespace platform::forms
