#pragma once
// Buttons of forms: a push button and a check box, each running OnClick when the user clicks it.
// Checking a box from code runs nothing.
#include "platform/forms/control.h"

#include <functional>

namespace platform::forms {

class Button : public Control {
public:
    Button(std::u16string_view name, Window* parent, std::u16string_view caption);
    // Clicks as the user does.
    void Click();

    std::function<void()> OnClick;

protected:
    Button(std::u16string_view name, Window* parent, std::u16string_view caption, std::uint32_t buttonStyle);
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override;
};

class CheckBox : public Button {
public:
    CheckBox(std::u16string_view name, Window* parent, std::u16string_view caption);
    bool Checked() const;
    void SetChecked(bool checked);
};

} // namespace platform::forms
